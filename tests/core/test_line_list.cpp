// Line lists: 16-bit counts and positions, and what happens at the limit.
#include <gtest/gtest.h>

#include "store/LineList.h"
#include "store/Ram.h"

using namespace telvira;

// Exercises a text list that keeps a current position, and the holder of sixteen such lists. A
// position runs from -1, meaning no entry is current, to count - 1, and calls outside the limits
// return false or an empty text. Clearing resets both the count and the position.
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

TEST(LineList, PositionOutsideTheListIsRefused) {
    LineList l;
    ASSERT_TRUE(l.append(u"a"));
    EXPECT_TRUE(l.setPosition(-1));
    EXPECT_FALSE(l.setPosition(1));
    EXPECT_FALSE(l.setPosition(-2));
    EXPECT_EQ(l.position(), -1);
    EXPECT_EQ(l.at(5), u"");
}

TEST(LineList, RefusesEntriesBeyond32767WithoutCorruptingTheCount) {
    LineList l;
    // Fills to 32767, the largest signed 16-bit value, so one more entry could not be counted
    // without overflow.
    for (int i = 0; i < LineList::kMaxEntries; ++i)
        ASSERT_TRUE(l.append(u"x"));
    EXPECT_TRUE(l.full());
    EXPECT_FALSE(l.append(u"too many"));
    EXPECT_EQ(l.count(), 32767);
    EXPECT_TRUE(l.setPosition(32766));
    EXPECT_EQ(l.currentText(), u"x");
}

TEST(Ram, HoldsSixteenListsAndUnloadEmptiesThem) {
    Ram ram;
    EXPECT_FALSE(ram.loaded());
    ram.load();
    ASSERT_TRUE(ram.List3().append(u"hit"));
    ASSERT_TRUE(ram.list(16).append(u"spare"));
    // Lists are numbered from 1, and the named accessor returns the same object.
    EXPECT_EQ(&ram.list(1), &ram.List1());
    ram.unload();
    EXPECT_FALSE(ram.loaded());
    EXPECT_EQ(ram.List3().count(), 0);
    EXPECT_EQ(ram.list(16).count(), 0);
}
