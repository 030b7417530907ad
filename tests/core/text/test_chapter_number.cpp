// SPDX-License-Identifier: GPL-3.0-or-later
// A chapter number as the index line gives it, and the file name it stands for.
#include <gtest/gtest.h>

#include "core/text/ChapterNumber.h"

using namespace telvira;

// Checks how an index line becomes a chapter file stem and how a floating-point number becomes a
// 16-bit one. The stem is the leading number in its shortest form, so 007 gives 7 and 1.50 gives
// 1.5. A line that starts with other text gives 0.
TEST(ChapterNumber, StemIsTheShortestDecimalTextOfTheLeadingNumber) {
    const struct {
        std::u16string line;
        std::u16string stem;
    } cases[] = {
        {u"12. Ad", u"12"},  {u"007. Ad", u"7"},   {u"7. Ad", u"7"},  {u"  12 Ad", u"12"},
        {u"1 2 3x", u"123"}, {u"\t4\n5", u"45"},   {u"Ad 12", u"0"},  {u"", u"0"},
        {u".5", u"0.5"},     {u"1.50", u"1.5"},    {u"3.", u"3"},     {u"-4", u"-4"},
        {u"000", u"0"},      {u"12.3.4", u"12.3"}, {u"9/../x", u"9"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(chapterStem(c.line), c.stem) << std::string(c.line.begin(), c.line.end());
}

TEST(ChapterNumber, Int16ConversionRoundsHalfToEvenAndRefusesOverflow) {
    EXPECT_EQ(toInt16(16.84), 17);
    EXPECT_EQ(toInt16(2.5), 2);
    EXPECT_EQ(toInt16(3.5), 4);
    // Minus 2.5 lies midway between -3 and -2 and goes to the even -2.
    EXPECT_EQ(toInt16(-2.5), -2);
    EXPECT_EQ(toInt16(32767.0), 32767);
    EXPECT_FALSE(toInt16(32768.0).has_value());
    EXPECT_FALSE(toInt16(-32769.0).has_value());
}
