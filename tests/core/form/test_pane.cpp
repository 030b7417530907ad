// SPDX-License-Identifier: GPL-3.0-or-later
// Reading pane model: whole-text access, colouring, cheap appends and their notices.
#include <gtest/gtest.h>

#include "TempDataFolder.h"
#include "core/form/ReadingPane.h"
#include "core/text/FileEncoding.h"
#include "core/text/LineSplitter.h"

using namespace telvira;

// Drives a ReadingPane with no view around it and checks its text, its coloured spans and the
// notices it sends. Colouring takes three calls in order: the selection's start, its length, then
// the colour, which goes on the range selected at that moment. New or appended text drops the
// spans, and the notices tell a listener whether to add a tail, recolour a range or take the text
// again. Positions count UTF-16 units, so a CR LF pair takes two.
TEST(ReadingPane, TextReadsBackExactlyWithCrLfCountingTwo) {
    ReadingPane p;
    p.setText(u"A\r\n\r\nB");
    EXPECT_EQ(p.text(), u"A\r\n\r\nB");
    EXPECT_EQ(p.text()[3], u'\r');
    p.setText(u"");
    EXPECT_EQ(p.text(), u"");
}

TEST(ReadingPane, SettingOrAppendingRemovesColouring) {
    ReadingPane p;
    p.setText(u"kırmızı yazı");
    p.setSelectionStart(0);
    p.setSelectionLength(7);
    p.setSelectionColour(ReadingPane::kRed);
    ASSERT_EQ(p.spans().size(), 1u);
    EXPECT_EQ(p.spans()[0].length, 7u);
    p.append(u" ek");
    EXPECT_TRUE(p.spans().empty());
    EXPECT_EQ(p.text(), u"kırmızı yazı ek");
    p.setSelectionStart(0);
    p.setSelectionLength(3);
    p.setSelectionColour(ReadingPane::kRed);
    p.setText(u"yeni");
    EXPECT_TRUE(p.spans().empty());
}

TEST(ReadingPane, NoticesTellAViewWhatChanged) {
    ReadingPane p;
    std::vector<PaneChange> seen;
    p.changed.add([&](const PaneChange& c) { seen.push_back(c); });
    p.setText(u"ab");
    p.append(u"\r\n\r\ncd");
    p.setSelectionStart(1);
    p.setSelectionLength(99); // clamped to the text
    p.setSelectionColour(ReadingPane::kRed);
    p.append(u"e"); // colouring goes, so the view must take the text afresh
    // Six calls give four notices: moving the selection's start or length is silent.
    ASSERT_EQ(seen.size(), 4u);
    EXPECT_EQ(seen[0].kind, PaneChange::Kind::Replaced);
    EXPECT_EQ(seen[1].kind, PaneChange::Kind::Appended);
    EXPECT_EQ(seen[1].from, 2u);
    // Two line ends of two units each and "cd" make 6, starting at the old length 2.
    EXPECT_EQ(seen[1].length, 6u);
    EXPECT_EQ(seen[2].kind, PaneChange::Kind::Coloured);
    EXPECT_EQ(seen[2].from, 1u);
    // The text holds 2 + 6 = 8 units, so from 1 only 7 remain of the 99 asked for.
    EXPECT_EQ(seen[2].length, 7u);
    EXPECT_EQ(seen[3].kind, PaneChange::Kind::Replaced);
}

// The search empties the pane with an empty text: the old text's memory must go with it.
TEST(ReadingPane, AnEmptyTextGivesTheOldTextsMemoryBack) {
    ReadingPane p;
    p.setText(std::u16string(1 << 20, u'a'));
    p.setText(u"");
    // An emptied string can keep its old buffer, so the capacity is checked and not the size; 1000
    // leaves room for a small built-in buffer.
    EXPECT_LT(p.text().capacity(), 1000u);
}

TEST(ReadingPane, LoadFileShowsEveryLineAsStoredAndLeavesThePaneOnFailure) {
    test::TempDataFolder tmp;
    // The bytes are Windows-1254, where FE is ş and FD is ı.
    tmp.writeBytes("3.dos", "Ba\xfEl\xfD\r\n\r\n  \r\nson");
    ReadingPane p;
    p.setText(u"önceki");
    EXPECT_EQ(p.loadFile(tmp.dataFolder() / "3.dos"), OpenResult::Ok);
    EXPECT_EQ(p.text(), u"Başlı\r\n\r\n  \r\nson");
    EXPECT_EQ(p.loadFile(tmp.dataFolder() / "9.dos"), OpenResult::Missing);
    EXPECT_EQ(p.text(), u"Başlı\r\n\r\n  \r\nson");
}

// A file of many blocks, UTF-8 with LF line ends: the pane holds its lines joined by CR LF,
// as from the whole file's text.
TEST(ReadingPane, LoadFileOfManyBlocksShowsTheWholeFilesLines) {
    test::TempDataFolder tmp;
    std::string bytes;
    for (int k = 0; k < 30000; ++k)
        bytes += k % 3 ? "şükür ve\n" : "\n";
    tmp.writeBytes("1.dos", bytes + "son");
    const std::vector<std::u16string> lines = splitLines(decodeDataFile(bytes + "son"));
    std::u16string expected = lines.front();
    for (size_t i = 1; i < lines.size(); ++i)
        expected += u"\r\n" + lines[i];
    ReadingPane p;
    ASSERT_EQ(p.loadFile(tmp.dataFolder() / "1.dos"), OpenResult::Ok);
    EXPECT_EQ(p.text().size(), expected.size());
    EXPECT_EQ(p.text(), expected);
}

TEST(ReadingPane, SpansStayOrderedByStartWhateverOrderTheyAreColouredIn) {
    ReadingPane p;
    p.setText(u"0123456789");
    // Equal and overlapping ranges are kept apart, not merged; the last 5 must go in before the 8
    // already there.
    for (size_t start : {2, 5, 5, 1, 8, 0, 5}) {
        p.setSelectionStart(start);
        p.setSelectionLength(2);
        p.setSelectionColour(ReadingPane::kRed);
    }
    std::vector<size_t> starts;
    for (const auto& s : p.spans())
        starts.push_back(s.start);
    EXPECT_EQ(starts, (std::vector<size_t>{0, 1, 2, 5, 5, 5, 8}));
}
