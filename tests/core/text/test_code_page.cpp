// SPDX-License-Identifier: GPL-3.0-or-later
// Windows-1254: every byte decodes to a character and back.
#include <gtest/gtest.h>

#include "core/text/CodePage.h"

using namespace telvira;

// Checks the Windows-1254 conversion in both directions. Chosen bytes are compared with their
// characters, and then all 256 byte values go through decoding and encoding together. The round
// trip holds only if no two bytes share a character.
TEST(CodePage, DecodesTurkishLettersTypographyAndKeepsUndefinedBytes) {
    const struct {
        unsigned char byte;
        char16_t unit;
    } cases[] = {
        {0x41, u'A'},   {0xD0, u'Ğ'},   {0xF0, u'ğ'},   {0xDD, u'İ'},   {0xFD, u'ı'},
        {0xDE, u'Ş'},   {0xFE, u'ş'},   {0xC7, u'Ç'},   {0xE7, u'ç'},   {0xD6, u'Ö'},
        {0xF6, u'ö'},   {0xDC, u'Ü'},   {0xFC, u'ü'},   {0xE2, u'â'},   {0xEE, u'î'},
        {0xFB, u'û'},   {0x92, u'’'},   {0x93, u'“'},   {0x94, u'”'},   {0x85, u'…'},
        {0x96, u'–'},   {0x97, u'—'},   {0x80, u'€'},   {0x81, 0x0081}, {0x8D, 0x008D},
        {0x8E, 0x008E}, {0x8F, 0x008F}, {0x90, 0x0090}, {0x9D, 0x009D}, {0x9E, 0x009E},
        {0x00, 0x0000}, {0xFF, u'ÿ'},
    };
    for (const auto& c : cases)
        EXPECT_EQ(decodeWindows1254Byte(c.byte), c.unit) << std::hex << int(c.byte);
}

TEST(CodePage, EveryByteSurvivesADecodeEncodeRoundTrip) {
    std::string all;
    // The counter is an int because an unsigned char would wrap from 255 to 0 and never end the
    // loop.
    for (int i = 0; i < 256; ++i)
        all.push_back(static_cast<char>(i));
    std::u16string decoded = decodeWindows1254(all);
    ASSERT_EQ(decoded.size(), 256u);
    EXPECT_EQ(encodeWindows1254(decoded), all);
}
