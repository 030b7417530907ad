// SPDX-License-Identifier: GPL-3.0-or-later
// Line lists: 16-bit counts and positions, and what happens at the limit.
#include <gtest/gtest.h>

#include "core/text/LineList.h"
#include "core/text/LineLists.h"

using namespace telvira;

// Pins down the rules of a line list and of the set that holds sixteen of them. An entry is either
// a copy made by append or a place in a source string made by appendPlace, which reads through
// that string until adopt takes the text over. Position -1 means no current entry, and clear goes
// back to it. Each test builds its own lists, and the steps within a test depend on their order.
TEST(LineList, ClearEmptiesAndAppendKeepsThePosition) {
    LineList l;
    for (auto t : {u"a", u"b", u"c", u"d", u"e"})
        ASSERT_TRUE(l.append(t));
    ASSERT_TRUE(l.setPosition(3));
    ASSERT_TRUE(l.append(u"f"));
    EXPECT_EQ(l.position(), 3);
    EXPECT_EQ(l.currentText(), u"d");
    l.clear();
    EXPECT_EQ(l.count(), 0);
    EXPECT_EQ(l.position(), -1);
    EXPECT_EQ(l.currentText(), u"");
}

// With one entry only -1 and 0 are valid positions. A refused call leaves the position as it was,
// and reading outside the list gives an empty text.
TEST(LineList, PositionOutsideTheListIsRefused) {
    LineList l;
    ASSERT_TRUE(l.append(u"a"));
    EXPECT_TRUE(l.setPosition(-1));
    EXPECT_FALSE(l.setPosition(1));
    EXPECT_FALSE(l.setPosition(-2));
    EXPECT_EQ(l.position(), -1);
    EXPECT_EQ(l.at(5), u"");
}

// 32767 is the largest signed 16-bit value; one more entry would not fit the count. The last valid
// position is therefore 32766.
TEST(LineList, RefusesEntriesBeyond32767WithoutCorruptingTheCount) {
    LineList l;
    for (int i = 0; i < LineList::kMaxEntries; ++i)
        ASSERT_TRUE(l.append(u"x"));
    EXPECT_TRUE(l.full());
    EXPECT_FALSE(l.append(u"too many"));
    EXPECT_EQ(l.count(), 32767);
    EXPECT_TRUE(l.setPosition(32766));
    EXPECT_EQ(l.currentText(), u"x");
}

// Lists are numbered from 1, and the named ones are the same objects: list 1 is chapterLines.
TEST(LineLists, HoldsSixteenListsAndUnloadEmptiesThem) {
    LineLists lineLists;
    EXPECT_FALSE(lineLists.loaded());
    lineLists.load();
    ASSERT_TRUE(lineLists.hits().append(u"hit"));
    ASSERT_TRUE(lineLists.list(16).append(u"spare"));
    EXPECT_EQ(&lineLists.list(1), &lineLists.chapterLines());
    lineLists.unload();
    EXPECT_FALSE(lineLists.loaded());
    EXPECT_EQ(lineLists.hits().count(), 0);
    EXPECT_EQ(lineLists.list(16).count(), 0);
}

TEST(LineList, RefillingByCopyReusesClearedEntriesAndKeepsTheRules) {
    LineList l;
    const std::vector<std::u16string> first{u"uzun bir satır", u"", u"iki"};
    const std::vector<std::u16string> second{u"a", u"daha da uzun bir satır", u"", u"üç", u"dört"};
    for (const auto& t : first)
        ASSERT_TRUE(l.append(t));
    EXPECT_EQ(l.entries(), first);
    // Counted in UTF-16 units: 14 for the first text, 0 for the empty one and 3 for the last.
    EXPECT_EQ(l.units(), 17u);
    l.clear();
    EXPECT_EQ(l.units(), 0u); // the rooms kept hold no text: the hit list's limit counts text
    // These are longer and shorter than the texts they replace, so leftovers of an old entry would
    // show.
    for (const auto& t : second)
        ASSERT_TRUE(l.append(t));
    EXPECT_EQ(l.entries(), second);
    EXPECT_EQ(l.units(), 29u);
    l.clear();
    for (int i = 0; i < LineList::kMaxEntries; ++i)
        ASSERT_TRUE(l.append(u"x"));
    EXPECT_FALSE(l.append(u"too many"));
    EXPECT_EQ(l.count(), 32767);
    l.release();
    EXPECT_EQ(l.count(), 0);
    ASSERT_TRUE(l.append(u"yeni"));
    EXPECT_EQ(l.entries(), std::vector<std::u16string>{u"yeni"});
}

TEST(LineList, PlacesReadThroughTheirSourceUntilItIsHandedOver) {
    LineList list;
    std::u16string pane = u"\r\n\r\nbir";
    ASSERT_TRUE(list.appendPlace(pane, 4, 3));
    // The next place is taken before its text is in the source: it reads empty until then.
    ASSERT_TRUE(list.appendPlace(pane, 9, 3));
    EXPECT_EQ(list.at(1), u"");
    pane += u"\r\niki";
    EXPECT_EQ(list.entries(), (std::vector<std::u16string>{u"bir", u"iki"}));
    EXPECT_EQ(list.units(), 6u);
    EXPECT_TRUE(list.borrows(pane));
    list.adopt(pane);
    pane = u"başka";
    EXPECT_FALSE(list.borrows(pane));
    EXPECT_EQ(list.entries(), (std::vector<std::u16string>{u"bir", u"iki"}));
    // A copy after places, and a place after an adopted text, are entries like the others.
    ASSERT_TRUE(list.append(u"üç"));
    ASSERT_TRUE(list.appendPlace(pane, 0, 5));
    EXPECT_EQ(list.entries(), (std::vector<std::u16string>{u"bir", u"iki", u"üç", u"başka"}));
    // The units of copies and places add up alike: 3 + 3 + 2 + 5.
    EXPECT_EQ(list.units(), 13u);
    list.clear();
    EXPECT_EQ(list.count(), 0);
    EXPECT_EQ(list.units(), 0u);
}
