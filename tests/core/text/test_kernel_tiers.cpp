// SPDX-License-Identifier: GPL-3.0-or-later
// Every vector tier of every text kernel against a plain reading of its rule: the processor's
// widest tier and each narrower one it holds, forced in turn; a tier the processor lacks is
// skipped.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "PlainKernels.h"
#include "core/engine/CaseMapping.h"
#include "core/text/CodePage.h"
#include "core/text/Find.h"
#include "core/text/Processor.h"
#include "core/text/Utf.h"

using namespace telvira;

namespace {

class KernelTier : public testing::TestWithParam<Tier> {
protected:
    void SetUp() override {
        if (processorTier() < GetParam())
            GTEST_SKIP() << "the processor lacks this tier";
        before_ = limitKernelTier(GetParam());
        ASSERT_EQ(kernelTier(), GetParam());
    }
    void TearDown() override {
        if (!IsSkipped())
            limitKernelTier(before_);
    }

    // Lengths around every step width (4, 8, 16, 32 units) and well past them.
    static constexpr size_t kLengths[] = {0,  1,  3,  4,  5,  7,  8,  9,  15,  16,
                                          17, 31, 32, 33, 47, 63, 64, 65, 100, 257};
    std::mt19937 rng_{20261221};

private:
    Tier before_ = Tier::Plain;
};

std::string tierName(const testing::TestParamInfo<Tier>& info) {
    switch (info.param) {
    case Tier::Plain:
        return "Plain";
    case Tier::Sse2:
        return "Sse2";
    case Tier::Ssse3:
        return "Ssse3";
    case Tier::Avx2:
        return "Avx2";
    }
    return "Unknown";
}

} // namespace

INSTANTIATE_TEST_SUITE_P(EveryTier, KernelTier,
                         testing::Values(Tier::Avx2, Tier::Ssse3, Tier::Sse2, Tier::Plain),
                         tierName);

// The unit at every place of every length, alone, twice and not at all, searched from every
// start by both entries; units with the high bit set too, which a signed compare or pack
// would get wrong.
TEST_P(KernelTier, UnitFinderAgreesWithFind) {
    for (const char16_t unit : {u'\r', u'\n', char16_t(0x8000), char16_t(0xFFFF), u'İ'}) {
        for (const size_t n : kLengths) {
            std::u16string text(n, u'a');
            for (char16_t& c : text)
                c = char16_t(u"ab\r\n\u8000\uFFFF\u0130\u00FF"[rng_() % 8]);
            for (char16_t& c : text)
                if (c == unit)
                    c = u'x';
            std::vector<std::u16string> texts{text};
            for (size_t at = 0; at < n; ++at) {
                texts.push_back(text);
                texts.back()[at] = unit;
                if (at + 5 < n)
                    texts.back()[at + 5] = unit;
            }
            for (const std::u16string& t : texts)
                for (size_t from = 0; from <= n + 1; from += 1 + from / 8) {
                    const size_t expected = plain::findUnit(t, unit, from);
                    ASSERT_EQ(findUnit(t, unit, from), expected)
                        << "length " << n << " from " << from;
                    ASSERT_EQ(findUnitNear(t, unit, from), expected)
                        << "length " << n << " from " << from;
                }
        }
    }
}

// Runs taken from the text itself over a small alphabet, so that the probes often agree where
// the run is not, at every pair of probe places.
TEST_P(KernelTier, RunFinderAgreesWithFind) {
    for (const size_t n : kLengths) {
        for (int round = 0; round < 20; ++round) {
            std::u16string text(n, u'a');
            for (char16_t& c : text)
                c = char16_t(u"aab\u015E\uFFFF"[rng_() % 5]);
            const size_t m = 1 + rng_() % 12;
            std::u16string run(m, u'a');
            if (n >= m && rng_() % 4 != 0)
                run = text.substr(rng_() % (n - m + 1), m);
            else
                for (char16_t& c : run)
                    c = char16_t(u"ab\u015E"[rng_() % 3]);
            for (size_t a = 0; a < m; ++a)
                for (size_t b = 0; b < m; b += 1 + m / 4) {
                    const size_t from = n == 0 ? 0 : rng_() % (n + 2);
                    ASSERT_EQ(findRun(text, from, run, a, b), plain::findRun(text, from, run))
                        << "length " << n << " run " << m << " probes " << a << "," << b;
                }
        }
    }
}

// Every byte in every place of a step: both units of each as the code page and the map give
// them, the bytes the steps leave to the table among the others.
TEST_P(KernelTier, Windows1254DecodingWithTheUpperCaseMapAgreesWithTheTable) {
    const char16_t* map = upperTable();
    for (const size_t n : kLengths) {
        for (int round = 0; round < 20; ++round) {
            std::string bytes(n, 'a');
            for (char& b : bytes)
                b = static_cast<char>(round % 2 == 0 ? rng_() % 256
                                                     : "iIa\xFD\xDD\xF0\x9F\xB5\xFF"[rng_() % 9]);
            std::u16string text(n + 1, u'#'), mapped(n + 1, u'#');
            decodeWindows1254Mapped(bytes, map, text.data(), mapped.data());
            for (size_t i = 0; i < n; ++i) {
                const char16_t unit = decodeWindows1254Byte(static_cast<unsigned char>(bytes[i]));
                ASSERT_EQ(text[i], unit) << "byte " << int(static_cast<unsigned char>(bytes[i]));
                ASSERT_EQ(mapped[i], map[unit])
                    << "byte " << int(static_cast<unsigned char>(bytes[i]));
            }
            ASSERT_EQ(text[n], u'#');
            ASSERT_EQ(mapped[n], u'#');
        }
    }
}

// Mixes of one-, two- and three-byte units and surrogates, long enough for the wide steps, and
// nothing written past the room the writer asks for.
TEST_P(KernelTier, Utf8WriterAgreesWithAPlainEncoder) {
    const char16_t pool[] = {u'a',  u'Z',  u'\r', 0x7F,   0x80,   u'ı',   u'İ',  u'ş',
                             0x7FF, 0x800, u'€',  0xFFFF, 0xD801, 0xDC28, 0x0000};
    for (int round = 0; round < 3000; ++round) {
        std::u16string text(kLengths[rng_() % std::size(kLengths)], u'a');
        const size_t spread = 1 + rng_() % std::size(pool); // how many of the pool may appear
        for (char16_t& c : text)
            c = rng_() % 4 == 0 ? pool[rng_() % spread] : pool[rng_() % 9];
        std::string out(utf8Room(text.size()) + 1, '#');
        const char* end = writeUtf8(text, out.data());
        ASSERT_EQ(std::string_view(out.data(), size_t(end - out.data())), plain::utf8(text))
            << "round " << round;
        ASSERT_EQ(out.back(), '#');
    }
}

// Every occurrence, overlapping ones too, found in steps of any size and resumed after each
// occurrence with the border of the whole word, as the matcher and the highlighter go on; read
// as it stands and through a fold of small letters to capitals.
TEST_P(KernelTier, LiteralFinderInStepsFindsEveryOccurrence) {
    const auto capital = [](char16_t c) { return c >= u'a' && c <= u'z' ? char16_t(c - 32) : c; };
    for (int round = 0; round < 400; ++round) {
        std::u16string text(kLengths[rng_() % std::size(kLengths)], u'A');
        for (char16_t& c : text)
            c = u"ABAaCb"[rng_() % (round % 2 == 0 ? 3 : 6)];
        std::u16string word(1 + rng_() % 5, u'A');
        for (char16_t& c : word)
            c = u"ABC"[rng_() % 3];
        const std::vector<uint32_t> border = literalBorders(word);
        for (const bool folded : {false, true}) {
            std::u16string read = text;
            if (folded)
                for (char16_t& c : read)
                    c = capital(c);
            std::vector<size_t> expected;
            for (size_t at = plain::findRun(read, 0, word); at != std::u16string::npos;
                 at = plain::findRun(read, at + 1, word))
                expected.push_back(at);

            std::vector<size_t> found;
            size_t at = 0;
            uint32_t matched = 0;
            while (at < text.size()) {
                const size_t end = std::min(text.size(), at + 1 + rng_() % 40);
                const LiteralStep step =
                    folded ? findLiteral(text, at, end, word, border.data(), matched, capital)
                           : findLiteral(text, at, end, word, border.data(), matched);
                if (step == LiteralStep::NoRoom)
                    break;
                if (step == LiteralStep::Found) {
                    found.push_back(at - word.size());
                    matched = border.back();
                }
            }
            ASSERT_EQ(found, expected) << "round " << round << (folded ? " folded" : "");
        }
    }
}
