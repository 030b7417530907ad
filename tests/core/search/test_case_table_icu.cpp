// SPDX-License-Identifier: GPL-3.0-or-later
// The compiled-in case table against ICU's simple upper-case mapping, unit by unit, plus the
// two Turkish rules; the word units against its classes. The only test that loads ICU.
#include <gtest/gtest.h>

#include <unicode/uchar.h>

#include "core/engine/CaseMapping.h"
#include "core/engine/Words.h"

TEST(CaseMapping, EveryUnitIsIcusSimpleCapitalButTheTurkishIs) {
    int changed = 0;
    for (UChar32 c = 0; c < 0x10000; ++c) {
        UChar32 expected = c;
        if (c == u'i')
            expected = u'İ';
        else if (c == u'ı')
            expected = u'I';
        else if (c < 0xD800 || c > 0xDFFF) {
            const UChar32 upper = u_toupper(c);
            if (upper >= 0 && upper <= 0xFFFF)
                expected = upper;
        }
        ASSERT_EQ(int(telvira::upperUnit(char16_t(c))), int(expected)) << std::hex << c;
        ASSERT_EQ(int(telvira::upperTable()[c]), int(expected)) << std::hex << c;
        changed += expected != c;
    }
    // A table left empty by a broken generator would still map the Turkish i forms.
    EXPECT_GT(changed, 1000);
}

TEST(WordUnits, AreIcusLettersDigitsAndMarks) {
    int words = 0;
    for (UChar32 c = 0; c < 0x10000; ++c) {
        const bool expected = !(c >= 0xD800 && c <= 0xDFFF) &&
                              (u_isalnum(c) || (U_GET_GC_MASK(c) & U_GC_M_MASK) != 0);
        ASSERT_EQ(telvira::isWordUnit(char16_t(c)), expected) << std::hex << c;
        words += expected;
    }
    EXPECT_GT(words, 40000);
}
