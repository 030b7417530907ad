// SPDX-License-Identifier: GPL-3.0-or-later
// The search's upper-casing: Turkish i forms, the simple mapping elsewhere, one unit per unit.
#include <gtest/gtest.h>

#include <random>

#include "core/engine/CaseMapping.h"

using namespace telvira;

// Goes through `upperUnit` one unit at a time. Lone surrogates such as 0xD801 and the end values
// 0x0000 and 0xFFFF must come back unchanged.
TEST(CaseMapping, MapsEachUnitToItsSearchCapital) {
    const struct {
        char16_t in;
        char16_t out;
    } cases[] = {
        {u'i', u'İ'}, {u'ı', u'I'},     {u'İ', u'İ'},     {u'I', u'I'},     {u'ç', u'Ç'},
        {u'ğ', u'Ğ'}, {u'ö', u'Ö'},     {u'ş', u'Ş'},     {u'ü', u'Ü'},     {u'â', u'Â'},
        {u'î', u'Î'}, {u'û', u'Û'},     {u'a', u'A'},     {u'z', u'Z'},     {u'Ç', u'Ç'},
        {u'Ş', u'Ş'}, {u'ÿ', u'Ÿ'},     {u'0', u'0'},     {u'9', u'9'},     {u'.', u'.'},
        {u',', u','}, {u' ', u' '},     {u'*', u'*'},     {u'[', u'['},     {u'ß', u'ß'},
        {u'’', u'’'}, {u'“', u'“'},     {u'”', u'”'},     {u'…', u'…'},     {u'–', u'–'},
        {u'—', u'—'}, {0xD801, 0xD801}, {0xDC28, 0xDC28}, {0x0000, 0x0000}, {0xFFFF, 0xFFFF},
    };
    // The casts to int make a failure print numbers, and the streamed hex value names the input
    // unit.
    for (const auto& c : cases)
        EXPECT_EQ(int(upperUnit(c.in)), int(c.out)) << std::hex << int(c.in);
}

TEST(CaseMapping, WholeTextKeepsItsLengthAndMapsUnitByUnit) {
    EXPECT_EQ(toUpper(u"İstanbul’da ılık bir gün: “şükür”"), u"İSTANBUL’DA ILIK BİR GÜN: “ŞÜKÜR”");
    // A pair outside the 16-bit range stays as it is, even where it has a capital (𐐨 -> 𐐀).
    EXPECT_EQ(toUpper(u"a\U00010428b"), u"A\U00010428B");

    std::u16string every(0x10000, u'\0');
    // The counter is wider than char16_t, which would wrap from 0xFFFF to 0 and never end the
    // loop.
    for (uint32_t c = 0; c < 0x10000; ++c)
        every[c] = char16_t(c);
    const std::u16string upper = toUpper(every);
    // A fatal check, since the loop below indexes `upper` by the length of `every`.
    ASSERT_EQ(upper.size(), every.size());
    for (uint32_t c = 0; c < 0x10000; ++c)
        ASSERT_EQ(upper[c], upperUnit(char16_t(c))) << std::hex << c;

    std::mt19937 rng(7);
    for (int n = 0; n < 200; ++n) {
        std::u16string s(rng() % 40, u'\0');
        // Lengths run from 0 to 39, and about a third of the units are drawn from 0xD800 to
        // 0xDFFF, so paired and unpaired surrogates both turn up.
        for (char16_t& c : s)
            c = char16_t(rng() % 3 == 0 ? 0xD800 + rng() % 0x800 : rng() % 0x10000);
        std::u16string inPlace = s;
        toUpperInPlace(inPlace);
        EXPECT_EQ(inPlace.size(), s.size());
        EXPECT_EQ(inPlace, toUpper(s));
    }
}
