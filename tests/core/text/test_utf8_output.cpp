// SPDX-License-Identifier: GPL-3.0-or-later
// UTF-8 output of UTF-16 text: one to four bytes per code point, U+FFFD for a lone surrogate.
#include <gtest/gtest.h>

#include "PlainKernels.h"
#include "core/text/Utf.h"

using namespace telvira;

TEST(Utf, EncodesEachCodePointAndReplacesLoneSurrogates) {
    const struct {
        std::u16string in;
        std::string out;
    } cases[] = {
        {u"", ""},
        {u"ayet", "ayet"},
        {u"\r\n\n", "\r\n\n"},
        {std::u16string(1, u'\0'), std::string(1, '\0')},
        {u"Işık İğne", "I\xC5\x9F\xC4\xB1k \xC4\xB0\xC4\x9Fne"},
        {u"\u07FF\u0800", "\xDF\xBF\xE0\xA0\x80"},
        {u"…€\uFFFF", "\xE2\x80\xA6\xE2\x82\xAC\xEF\xBF\xBF"},
        {u"a\U00010428b", "a\xF0\x90\x90\xA8"
                          "b"},
        {u"\U0010FFFF", "\xF4\x8F\xBF\xBF"},
        {std::u16string{0xD801, u'x'}, "\xEF\xBF\xBDx"}, // high half without its low half
        {std::u16string{u'x', 0xDC28}, "x\xEF\xBF\xBD"}, // low half alone
        {std::u16string{0xDC28, 0xD801}, "\xEF\xBF\xBD\xEF\xBF\xBD"}, // halves in the wrong order
        {std::u16string{u'a', 0xD801}, "a\xEF\xBF\xBD"},              // high half at the very end
    };
    // Long texts take the eight-units-a-step path: every case behind every length of ASCII run,
    // so that each of them starts at every place of a step.
    std::u16string longIn;
    std::string longOut;
    for (int pad = 0; pad < 17; ++pad)
        for (const auto& c : cases) {
            if (!c.in.empty() && c.in.back() >= 0xD800 && c.in.back() <= 0xDBFF)
                continue; // a high half at the end would pair with what follows
            longIn += std::u16string(size_t(pad), u'a') + c.in;
            longOut += std::string(size_t(pad), 'a') + c.out;
        }
    EXPECT_EQ(toUtf8(longIn), longOut);
    for (const auto& c : cases) {
        EXPECT_EQ(toUtf8(c.in), c.out);
        std::string buffer(utf8Room(c.in.size()) + 2, '#');
        char* end = writeUtf8(c.in, buffer.data() + 1);
        EXPECT_EQ(buffer.substr(1, size_t(end - buffer.data() - 1)), c.out);
        EXPECT_EQ(buffer[0], '#');
        EXPECT_EQ(buffer.back(), '#');
    }
}

// Every mix of one- and two-byte units in a step, with wider ones and surrogates between.
TEST(Utf, RandomMixesEqualAPlainEncoder) {
    const char16_t pool[] = {u'a', u'Z',  u' ',  u'\r', 0x7F,   0x80,   u'ı',   u'İ',
                             u'ş', 0x7FF, 0x800, u'€',  0xFFFF, 0xD801, 0xDC28, 0x0000};
    uint32_t seed = 12345;
    auto next = [&seed] { return (seed = seed * 1664525u + 1013904223u) >> 16; };
    for (int round = 0; round < 2000; ++round) {
        std::u16string text(next() % 80, u'a');
        const uint32_t spread = 1 + next() % 16; // how many of the pool's units may appear
        for (char16_t& c : text)
            c = pool[next() % spread];
        ASSERT_EQ(toUtf8(text), plain::utf8(text)) << "round " << round;
    }
}
