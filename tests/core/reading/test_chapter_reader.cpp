// SPDX-License-Identifier: GPL-3.0-or-later
// Chapter loader and verse reader: verse mapping, the three views, the bar, next and previous.
#include <gtest/gtest.h>

#include "FormHarness.h"
#include "core/text/ChapterNumber.h"
#include "core/text/DataFolder.h"

using namespace telvira;
using test::FormHarness;

namespace {

// Keeps the bar's width at each change notification, so a test can compare the whole run of steps
// and not just the width the bar ends at.
struct WidthLog {
    std::vector<float> widths;
    // Call this before the form starts, since the start already builds the first view. The handler
    // holds references to both the log and the form, so both have to outlive the last change of
    // the bar.
    void attach(MainForm& f) {
        f.progressFill.changed.add([this, &f] { widths.push_back(f.progressFill.width()); });
    }
};

// Two chapters in the index; chapter 1 holds `first`, chapter 2 a small normal chapter.
void writeTwo(FormHarness& h, const std::vector<std::u16string>& first) {
    // The order of the index lines is the order of the selector: entry 0 is chapter 1, which the
    // start shows through the built view, and entry 1 is chapter 2, which is shown directly from
    // its file.
    h.data.writeIndex({u"1. Bir", u"2. İki"});
    h.data.writeChapter(1, first);
    h.writeChapter(2, 7);
}

} // namespace

// The bar starts from a width of 15 and has 1920 to grow. With five lines a step is 1920 / 5 =
// 384, so the first width is 15 + 384 = 399 and the fifth is 15 + 5 * 384 = 1935, exactly full.
TEST(ChapterReader, WorkedExampleShowsEveryLineWithTheBarInFiveSteps) {
    FormHarness h;
    writeTwo(h, {u"T", u"A", u"B", u"V1", u"V2"});
    WidthLog log;
    log.attach(h.form);
    h.start();
    MainForm& f = h.form;
    EXPECT_EQ(f.pane.text(), u"T\r\n\r\nA\r\n\r\nB\r\n\r\nV1\r\n\r\nV2");
    EXPECT_EQ(f.progressTotal.caption(), u"5");
    EXPECT_EQ(f.progressDone.caption(), u"5");
    EXPECT_EQ(log.widths, (std::vector<float>{399, 783, 1167, 1551, 1935}));
    EXPECT_EQ(f.progressFill.width(), 1935.0f);
    // The whole chapter is on show and no single verse has been chosen yet, so there is nothing
    // for the steppers to step from.
    EXPECT_FALSE(f.nextButton.enabled());
    EXPECT_FALSE(f.previousButton.enabled());
    EXPECT_TRUE(f.chapterSelector.enabled());
    EXPECT_TRUE(f.verseSelector.enabled());
}

// A placeholder is a line of exactly two blanks. It adds no text to the built view, but it still
// takes its step of the bar and its place in the counter.
TEST(ChapterReader, PlaceholderLinesAreLeftOutButStillCounted) {
    FormHarness h;
    writeTwo(h, {u"T", u"A", u"  ", u"V1", u" ", u"V2", u"   "});
    WidthLog log;
    log.attach(h.form);
    h.start();
    // The lines of one and of three blanks are ordinary text and stay in the pane; just the
    // two-blank line between A and V1 is gone. The counters below still say 7, not 6.
    EXPECT_EQ(h.form.pane.text(), u"T\r\n\r\nA\r\n\r\nV1\r\n\r\n \r\n\r\nV2\r\n\r\n   ");
    EXPECT_EQ(h.form.progressTotal.caption(), u"7");
    EXPECT_EQ(h.form.progressDone.caption(), u"7");
    EXPECT_EQ(log.widths.size(), 8u); // seven steps to 1933, then full
}

// The first line is written without the placeholder check, so the pane opens with a title even
// when that title is two blanks.
TEST(ChapterReader, APlaceholderTitleIsStillWrittenAsTheFirstText) {
    FormHarness h;
    writeTwo(h, {u"  ", u"A", u"B"});
    h.start();
    EXPECT_EQ(h.form.pane.text(), u"  \r\n\r\nA\r\n\r\nB");
}

// The division drops the remainder, so the last step can fall short of full and a final fill
// closes the gap. For 7 lines the step is 274 and the last one ends at 15 + 7 * 274 = 1933; for
// 286 lines it is 6, ending at 15 + 1716 = 1731. Above 1920 lines the step is 0.
TEST(ChapterReader, StepIs1920DividedByTheLineCount) {
    const struct {
        int lines;
        float lastStepWidth;
    } cases[] = {{7, 1933}, {1, 1935}, {286, 1731}, {1925, 15}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.lines);
        FormHarness h;
        std::vector<std::u16string> lines{u"Başlık"};
        // Starts at 1 because the title is already in the list, so the file has exactly c.lines
        // lines.
        for (int i = 1; i < c.lines; ++i)
            lines.push_back(u"satır");
        writeTwo(h, lines);
        std::vector<float> seen;
        h.form.progressFill.changed.add([&] { seen.push_back(h.form.progressFill.width()); });
        h.start();
        if (c.lines == 7) {
            EXPECT_EQ(seen, (std::vector<float>{289, 563, 837, 1111, 1385, 1659, 1933, 1935}));
        }
        if (c.lastStepWidth == 15) { // the step is 0: the bar waits at empty until it is filled
            EXPECT_EQ(seen, (std::vector<float>{1935}));
        } else if (c.lastStepWidth != 1935) {
            // The last entry is the final fill to 1935, so the width after the last step is the
            // one before it. The size check keeps the index from wrapping below zero.
            ASSERT_GE(seen.size(), 2u);
            EXPECT_EQ(seen[seen.size() - 2], c.lastStepWidth);
        }
        EXPECT_EQ(h.form.progressFill.width(), 1935.0f);
    }
}

// The number of yields is part of the behaviour: other tests hook code in at a given yield, and an
// added or dropped one would move their hooks into another phase.
TEST(ChapterReader, YieldsOnceForTheFirstLineAndTwiceForEveryOther) {
    FormHarness h;
    writeTwo(h, {u"T", u"A", u"B", u"V1"});
    // Replaces the two-line index that writeTwo made, so that reading the index costs one yield
    // and not two.
    h.data.writeIndex({u"1. Bir"});
    h.start();
    // One yield reads the index line, 4 the chapter file, then 1 + 2 * 3 build the view.
    EXPECT_EQ(h.platform.yields, 1 + 4 + 7);
}

// Empty lines are not retained, so a file of two of them leaves a line count of 0, which must
// never reach the division of 1920. The bar is filled all the same and the selectors are released.
TEST(ChapterReader, ChapterWithNoRetainedLinesEndsEmptyAndFullWithoutDividing) {
    FormHarness h;
    writeTwo(h, {u"", u""});
    h.start();
    MainForm& f = h.form;
    EXPECT_EQ(f.pane.text(), u"");
    EXPECT_EQ(f.progressTotal.caption(), u"0");
    EXPECT_EQ(f.progressFill.width(), 1935.0f);
    EXPECT_TRUE(f.chapterSelector.enabled());
    EXPECT_TRUE(f.verseSelector.enabled());
    EXPECT_EQ(f.verseSelector.count(), 1);
}

// The first three retained lines are the title and two preface lines, and each one after them is a
// verse. With n retained lines the selector has n - 3 verses plus "Tamamı", and never fewer than
// that one entry: ten lines give 8, three or fewer give 1.
TEST(ChapterReader, VerseEntriesFollowTheRetainedLines) {
    const struct {
        std::vector<std::u16string> lines;
        int entries;
    } cases[] = {
        {{u"T", u"P", u"Q", u"1", u"2", u"3", u"4", u"5", u"6", u"7"}, 8},
        {{u"T", u"", u"P", u"Q", u"", u"1", u"", u"", u"2"}, 3},
        {{u"T", u"P", u"Q", u"1"}, 2},
        {{u"T", u"P", u"Q"}, 1},
        {{u"T", u"P"}, 1},
        {{u"T"}, 1},
        {{}, 1},
        {{u"T", u"  ", u"Q", u"  ", u"2"}, 3},
    };
    for (const auto& c : cases) {
        FormHarness h;
        writeTwo(h, c.lines);
        h.start();
        const ComboBox& c2 = h.form.verseSelector;
        ASSERT_EQ(c2.count(), c.entries);
        EXPECT_EQ(c2.item(0), u"Tamamı");
        EXPECT_EQ(c2.selectedIndex(), 0);
        for (int k = 1; k < c.entries; ++k)
            EXPECT_EQ(c2.item(k), decimalText(k) + u". Ayet");
        // Empty lines are dropped while loading, not while numbering, so the list itself must hold
        // none.
        for (const auto& l : h.form.lineLists().chapterLines().entries())
            EXPECT_FALSE(l.empty());
    }
}

// Verse k is the retained line at index k + 2, counted from 0. Here the retained lines are T, P,
// Q, 1. bir, 2. iki, the placeholder and 4. dört, so verse 2 is at index 4 and verse 4 at index 6.
TEST(ChapterReader, EmptyLinesDoNotMoveVersesAndPlaceholdersTakeANumber) {
    FormHarness h;
    writeTwo(h, {u"T", u"", u"P", u"Q", u"1. bir", u"", u"2. iki", u"  ", u"", u"4. dört"});
    h.start();
    MainForm& f = h.form;
    ASSERT_EQ(f.verseSelector.count(), 5);
    f.chooseVerse(2);
    EXPECT_EQ(f.pane.text(), u"T\r\n\r\n2. iki");
    f.chooseVerse(4);
    EXPECT_EQ(f.pane.text(), u"T\r\n\r\n4. dört");
    // Verse 3 is the placeholder. The view of a single verse shows its two blanks, where the built
    // view would leave them out.
    f.chooseVerse(3);
    EXPECT_EQ(f.pane.text(), u"T\r\n\r\n  ");
}

TEST(ChapterReader, EverySelectionReloadsAndSetsTheCounterFirst) {
    FormHarness h;
    writeTwo(h, {u"T", u"P", u"Q", u"1", u"2"});
    h.start();
    MainForm& f = h.form;
    f.chooseVerse(2);
    ASSERT_EQ(f.progressDone.caption(), u"5");
    std::u16string counterDuringLoad;
    // Hooks the first yield of the coming load. The counter still says 5 from the view before, so
    // reading 0 there shows that it is reset before the lines are read.
    h.platform.at(h.platform.yields + 1, [&] { counterDuringLoad = f.progressDone.caption(); });
    int opens = f.reader().openCount();
    f.chooseChapter(0); // the chapter already shown
    EXPECT_EQ(counterDuringLoad, u"0");
    // One open is enough for chapter 1: the built view takes its text from the lines just loaded.
    EXPECT_EQ(f.reader().openCount(), opens + 1);
    EXPECT_EQ(f.verseSelector.selectedIndex(), 0);
    EXPECT_EQ(f.pane.text(), u"T\r\n\r\nP\r\n\r\nQ\r\n\r\n1\r\n\r\n2");
}

// Blanks before the number and its leading zeros are skipped, so "  012." leads to 12.dos. An
// empty status line shows that the file was found.
TEST(ChapterReader, IndexLineWithBlanksAndLeadingZerosNamesItsFile) {
    FormHarness h;
    h.data.writeIndex({u"  012. On iki"});
    h.data.writeChapter(12, {u"On iki", u"P", u"Q", u"1. ayet"});
    h.start();
    EXPECT_EQ(h.form.verseSelector.count(), 2);
    EXPECT_EQ(h.form.statusLine.caption(), u"");
}

TEST(ChapterReader, ShowsTitleAndVerseAndEnablesTheSteppers) {
    FormHarness h;
    writeTwo(h, {u"T", u"A", u"B", u"V1", u"V2"});
    h.start();
    MainForm& f = h.form;
    f.chooseVerse(2);
    EXPECT_EQ(f.pane.text(), u"T\r\n\r\nV2");
    EXPECT_TRUE(f.nextButton.enabled());
    EXPECT_TRUE(f.previousButton.enabled());
    EXPECT_EQ(f.progressFill.width(), 1935.0f);
    EXPECT_EQ(f.progressTotal.caption(), u"5");
    EXPECT_EQ(f.progressDone.caption(), u"5");
    EXPECT_EQ(f.focus(), FocusTarget::SearchBox);
}

// The steps stop at both ends without wrapping. Previous on verse 1 stays there and does not fall
// back to "Tamamı", while next on "Tamamı" goes to verse 1.
TEST(ChapterReader, NextAndPreviousMoveWithinTheVerses) {
    const struct {
        int from;
        bool next;
        int to;
    } cases[] = {
        {7, true, 7}, {6, true, 7}, {1, false, 1}, {2, false, 1}, {0, false, 0}, {0, true, 1},
    };
    for (const auto& c : cases) {
        FormHarness h;
        h.data.writeIndex({u"1. Bir", u"2. İki"});
        h.writeChapter(1, 7);
        h.writeChapter(2, 7);
        h.start();
        MainForm& f = h.form;
        f.chooseVerse(3);   // a single verse enables the steppers
        f.chooseChapter(1); // direct view of chapter 2 keeps them enabled
        // Several cases expect the selection to stay where it is, which would prove little if the
        // steppers were disabled.
        ASSERT_TRUE(f.nextButton.enabled());
        // For 0 nothing needs choosing, as the change of chapter has already put the verse
        // selector on "Tamamı".
        if (c.from != 0)
            f.chooseVerse(static_cast<int16_t>(c.from));
        f.click(c.next ? f.nextButton : f.previousButton);
        EXPECT_EQ(f.verseSelector.selectedIndex(), c.to)
            << c.from << (c.next ? " next" : " previous");
    }
}

// Chapter 2 has just its title and preface, so "Tamamı" is both the first and the last entry.
// Verse 1 of chapter 1 is chosen first to enable the button.
TEST(ChapterReader, NextOnTheOnlyEntryDoesNothing) {
    FormHarness h;
    h.data.writeIndex({u"1. Bir", u"2. İki"});
    h.writeChapter(1, 3);
    h.data.writeChapter(2, {u"T", u"P", u"Q"});
    h.start();
    h.form.chooseVerse(1);
    h.form.chooseChapter(1);
    h.form.click(h.form.nextButton);
    EXPECT_EQ(h.form.verseSelector.selectedIndex(), 0);
}

// The direct view puts the file's own text in the pane: the empty line and the placeholder stay,
// and no blank lines are added between the others.
TEST(ChapterReader, OtherChaptersShowTheirFileAsStoredAndTouchNothingElse) {
    FormHarness h;
    h.data.writeIndex({u"1. Bir", u"2. İki"});
    h.writeChapter(1, 3);
    h.data.writeChapter(2, {u"T", u"", u"P", u"  ", u"1. ayet"});
    h.start();
    MainForm& f = h.form;
    float width = f.progressFill.width();
    f.chooseChapter(1);
    EXPECT_EQ(f.pane.text(), u"T\r\n\r\nP\r\n  \r\n1. ayet");
    EXPECT_EQ(f.progressFill.width(), width);
    // Still the total of chapter 1, three verses after three opening lines; chapter 2 has four
    // retained lines, so a count of its own would say 4.
    EXPECT_EQ(f.progressTotal.caption(), u"6");
    EXPECT_EQ(f.progressDone.caption(), u"0"); // the load set it; the direct view leaves it
    EXPECT_FALSE(f.nextButton.enabled());
}

TEST(ChapterReader, MissingFileIsReportedAndLeavesAnEmptyChapter) {
    FormHarness h;
    h.data.writeIndex({u"1. Bir", u"Harfle başlayan", u"3. Üç"});
    h.writeChapter(1, 3);
    h.start();
    MainForm& f = h.form;
    f.chooseChapter(1);
    EXPECT_EQ(f.statusLine.caption().substr(0, 25), u"Sure dosyası bulunamadı: ");
    EXPECT_NE(f.statusLine.caption().find(u"0.dos"), std::u16string::npos);
    EXPECT_EQ(f.lineLists().chapterLines().count(), 0);
    EXPECT_EQ(f.verseSelector.count(), 1);
    EXPECT_EQ(f.pane.text(), u"");
    EXPECT_FALSE(f.reader().isOpen());
    // A good chapter afterwards clears the report and works as usual.
    f.chooseChapter(0);
    EXPECT_EQ(f.statusLine.caption(), u"");
    EXPECT_EQ(f.verseSelector.count(), 4);
}

TEST(ChapterReader, FileOverTheSizeLimitIsReportedAsTooLargeByEveryReader) {
    FormHarness h;
    h.data.writeIndex({u"1. Bir", u"2. İki"});
    h.writeChapter(1, 3);
    // One byte over the limit, the smallest size that is refused.
    h.data.writeBytes("2.dos", std::string(SharedReader::kMaxFileBytes + 1, 'a'));
    h.start();
    MainForm& f = h.form;
    const std::u16string report =
        u"Sure dosyası çok büyük: " + displayPath(h.data.dataFolder() / "2.dos");
    f.chooseChapter(1); // the loader, then the direct view of the whole file
    EXPECT_EQ(f.statusLine.caption(), report);
    EXPECT_EQ(f.pane.text(), u"");
    EXPECT_EQ(f.verseSelector.count(), 1);
    f.typeSearchWord(u"ayet");
    f.click(f.searchButton);
    // The search covers 114 chapters: chapter 1 gives the three hits, chapter 2 is too large, and
    // the 112 others have no file. Files too large are counted apart from those that could not be
    // read.
    EXPECT_EQ(f.statusLine.caption(), u"3 kayıt bulundu. 112 sure dosyası okunamadı. "
                                      u"1 sure dosyası çok büyük, aranmadı.");
    f.chooseScope(2);
    f.click(f.searchButton);
    EXPECT_EQ(f.statusLine.caption(), u"0 kayıt bulundu. 1 sure dosyası çok büyük, aranmadı.");
}

TEST(ChapterReader, MissingFirstChapterGivesAnEmptyFullBuiltView) {
    FormHarness h;
    h.data.writeIndex({u"1. Bir"});
    h.start();
    MainForm& f = h.form;
    EXPECT_NE(f.statusLine.caption().find(u"1.dos"), std::u16string::npos);
    EXPECT_EQ(f.pane.text(), u"");
    EXPECT_EQ(f.progressFill.width(), 1935.0f);
    EXPECT_TRUE(f.chapterSelector.enabled());
    EXPECT_EQ(f.scopeSelector.text(), u"Tamamı");
}

// The file has 3 + 32800 = 32803 lines, more than a 16-bit signed index can reach. The list stops
// at 32767, which leaves 32764 verses and, with "Tamamı", 32765 entries.
TEST(ChapterReader, ChapterLongerThanALineListKeepsTheFirst32767Lines) {
    FormHarness h;
    std::string bytes = "T\r\nP\r\nQ\r\n";
    for (int i = 0; i < 32800; ++i)
        bytes += "a\r\n";
    h.data.writeIndex({u"1. Bir", u"2. İki"});
    h.writeChapter(1, 3);
    h.data.writeBytes("2.dos", bytes);
    h.start();
    MainForm& f = h.form;
    f.chooseChapter(1);
    EXPECT_EQ(f.lineLists().chapterLines().count(), 32767);
    EXPECT_EQ(f.verseSelector.count(), 32765);
    EXPECT_EQ(f.statusLine.caption().substr(0, 20), u"Sure dosyası çok uzu");
    // The last verse is at index 32764 + 2 = 32766, the last line kept, so the largest choice
    // still stays within the list.
    f.chooseVerse(32764);
    EXPECT_EQ(f.pane.text(), u"T\r\n\r\na");
}

// The readers yield while they work, so the user's input can arrive in the middle of one. If a
// choice got through, it would start a second reader on the same line lists and pane.
TEST(MainForm, SelectorsAndSearchStartAreInertWhileAReaderRuns) {
    // A chapter choice, a verse choice and a search start inside a yield of the index reading,
    // of the chapter loader and of the built view: each is ignored, and the reader finishes.
    for (int atYield : {2, 5, 40}) { // index lines 1..3, chapter 1 lines, built view
        SCOPED_TRACE(atYield);
        FormHarness h;
        h.data.writeIndex({u"1. Bir", u"2. İki", u"3. Üç"});
        h.writeChapter(1, 20);
        h.writeChapter(2, 3);
        h.writeChapter(3, 3);
        MainForm& f = h.form;
        // Reading the index takes yields 1 to 3, the 23 lines of chapter 1 take 4 to 26, and the
        // built view takes 1 + 2 * 22 = 45 more, up to 71. The three values each fall within a
        // different phase.
        h.platform.at(atYield, [&] {
            f.chooseChapter(2);
            f.chooseVerse(1);
            f.typeSearchWord(u"ayet");
            f.click(f.searchButton);
            f.click(f.nextButton);
        });
        h.start();
        EXPECT_EQ(f.chapterSelector.selectedIndex(), 0);
        EXPECT_EQ(f.verseSelector.selectedIndex(), 0);
        EXPECT_EQ(f.verseSelector.count(), 21);
        EXPECT_EQ(f.lineLists().chapterLines().count(), 23);
        EXPECT_EQ(f.searchButton.caption(), u"Ara");
        EXPECT_EQ(f.lineLists().hits().count(), 0);
        EXPECT_EQ(f.pane.text().substr(0, 17), u"1. Sure 1 başlığı");
        EXPECT_EQ(f.scopeSelector.text(), u"Tamamı");
    }
}
