// SPDX-License-Identifier: GPL-3.0-or-later
// Verse search: the start/stop protocol, both scopes, what each path leaves behind, bad input.
#include <gtest/gtest.h>

#include <functional>

#include "FormHarness.h"
#include "core/text/ChapterNumber.h"

using namespace telvira;
using test::FormHarness;

namespace {

// Lines of chapter n in the small corpus: title, two prefaces, 3 + n % 5 verses.
int linesOf(int n) {
    return 6 + n % 5;
}

struct VerseSearchTest : ::testing::Test {
    FormHarness h;
    MainForm& f = h.form;

    void SetUp() override {
        h.writeSmallCorpus();
        h.start();
    }
    void search(std::u16string word, int16_t scope = 0) {
        f.chooseScope(scope);
        f.typeSearchWord(std::move(word));
        f.click(f.searchButton);
    }
    std::vector<std::u16string> hits() { return f.lineLists().hits().entries(); }
    // The pane a list of hits gives.
    static std::u16string paneOf(const std::vector<std::u16string>& hits) {
        std::u16string s;
        for (const auto& hit : hits)
            s += u"\r\n\r\n" + hit;
        return s;
    }
};

} // namespace

TEST_F(VerseSearchTest, EmptyOrOneBlankWordChangesNothing) {
    search(u"ayet 2");
    const auto pane = f.pane.text();
    const auto status = f.statusLine.caption();
    const int opens = f.reader().openCount();
    for (std::u16string word : {u"", u" "}) {
        search(word);
        EXPECT_EQ(f.pane.text(), pane);
        EXPECT_EQ(f.statusLine.caption(), status);
        EXPECT_EQ(f.searchButton.caption(), u"Ara");
        EXPECT_FALSE(f.busyPanel.visible());
        EXPECT_EQ(f.reader().openCount(), opens);
    }
    search(u"  "); // two blanks are a word like any other
    EXPECT_EQ(f.statusLine.caption(), u"0 kayıt bulundu.");
}

TEST_F(VerseSearchTest, OneChapterListsTheLinesThemselvesAndTouchesNoCounter) {
    const auto bar = f.progressFill.width();
    const auto counters = f.progressTotal.caption() + u"|" + f.progressDone.caption() + u"|" +
                          f.progressCounter.caption();
    const int before = h.platform.yields;
    search(u"AYET 1", 7); // chapter 7: verses 1..5, so only "1. ayet 1 metni"
    EXPECT_EQ(hits(), (std::vector<std::u16string>{u"1. ayet 1 metni"}));
    EXPECT_EQ(f.pane.text(), u"\r\n\r\n1. ayet 1 metni");
    EXPECT_EQ(f.statusLine.caption(), u"1 kayıt bulundu.");
    EXPECT_EQ(f.stopRequest(), u"Ara");
    EXPECT_EQ(f.searchButton.caption(), u"Ara");
    EXPECT_FALSE(f.busyPanel.visible());
    EXPECT_FALSE(f.reader().isOpen());
    EXPECT_EQ(f.progressFill.width(), bar);
    EXPECT_EQ(f.progressTotal.caption() + u"|" + f.progressDone.caption() + u"|" +
                  f.progressCounter.caption(),
              counters);
    EXPECT_EQ(f.lineLists().searchLines().count(), linesOf(7));
    // A yield per line read and per line stepped through, then one per coloured occurrence.
    EXPECT_EQ(h.platform.yields - before, 2 * linesOf(7) + 1);
}

TEST_F(VerseSearchTest, StarMatchesEveryLineButTheTitleEmptyLinesIncluded) {
    h.data.writeChapter(3, {u"Başlık", u"", u"P", u"Q", u"1. bir"});
    search(u"*", 3);
    EXPECT_EQ(hits(), (std::vector<std::u16string>{u"", u"P", u"Q", u"1. bir"}));
    EXPECT_EQ(f.pane.text(), u"\r\n\r\n\r\n\r\nP\r\n\r\nQ\r\n\r\n1. bir");
}

TEST_F(VerseSearchTest, AllChaptersPrefixesTheTitleAndLeavesTheBarAt1953) {
    search(u"ayet 8");
    std::vector<std::u16string> expected;
    for (int n = 1; n <= 114; ++n)
        if (3 + n % 5 >= 8)
            expected.push_back(decimalText(n) + u". Sure " + decimalText(n) +
                               u" başlığı - 8. ayet 8 metni");
    EXPECT_EQ(hits(), expected);
    EXPECT_EQ(f.pane.text(), paneOf(expected));
    EXPECT_EQ(f.statusLine.caption(),
              decimalText(static_cast<long long>(expected.size())) + u" kayıt bulundu.");
    EXPECT_EQ(f.progressFill.width(), 1953.0f);
    EXPECT_EQ(f.progressCounter.caption(), u"114 / 114");
    EXPECT_EQ(f.progressDone.caption(), u"114");
    EXPECT_EQ(f.progressTotal.caption(), u"114");
    EXPECT_EQ(f.stopRequest(), u"Ara");
}

TEST(VerseSearch, AllChaptersReadsFiles1To114WhateverTheIndexHolds) {
    FormHarness h;
    h.writeSmallCorpus();
    h.data.writeIndex({u"1. Bir", u"2. İki"});
    h.start();
    h.form.typeSearchWord(u"başlığı");
    h.form.click(h.form.searchButton);
    EXPECT_EQ(h.form.lineLists().hits().count(), 0); // only title lines hold the word
    EXPECT_EQ(h.form.progressCounter.caption(), u"114 / 114");
}

TEST_F(VerseSearchTest, CaseDoesNotMatterTurkishLettersIncluded) {
    h.data.writeChapter(2, {u"Başlık", u"P", u"Q", u"1. İLK IŞIK", u"2. ilk ışık", u"3. Ilk isik"});
    search(u"ilk ışık", 2);
    EXPECT_EQ(hits(), (std::vector<std::u16string>{u"1. İLK IŞIK", u"2. ilk ışık"}));
    search(u"İLK IŞIK", 2);
    EXPECT_EQ(hits().size(), 2u);
}

TEST_F(VerseSearchTest, TheWordIsUsedAsTypedTrailingBlankIncluded) {
    h.data.writeChapter(2, {u"Başlık", u"P", u"Q", u"1. gel", u"2. gel ve git"});
    search(u"gel ", 2);
    EXPECT_EQ(hits(), (std::vector<std::u16string>{u"2. gel ve git"}));
}

TEST_F(VerseSearchTest, WildcardHitsAreListedButOnlyLiteralOccurrencesColoured) {
    h.data.writeChapter(2, {u"Başlık", u"P", u"Q", u"1. ab1", u"2. ab#", u"3. abc"});
    search(u"ab#", 2);
    EXPECT_EQ(hits(), (std::vector<std::u16string>{u"1. ab1"}));
    EXPECT_TRUE(f.pane.spans().empty());
    search(u"ab[#]", 2);
    EXPECT_EQ(hits(), (std::vector<std::u16string>{u"2. ab#"}));
}

TEST_F(VerseSearchTest, TitleWordIsColouredInsideTheHitPrefix) {
    search(u"Sure 3 ");
    // Every hit of chapter 3... none: the word is in the title only.
    EXPECT_EQ(hits().size(), 0u);
    h.data.writeChapter(3, {u"Gökyüzü Suresi", u"P", u"Q", u"1. gökyüzü ve yer"});
    search(u"gökyüzü");
    ASSERT_EQ(hits().size(), 1u);
    EXPECT_EQ(hits()[0], u"Gökyüzü Suresi - 1. gökyüzü ve yer");
    ASSERT_EQ(f.pane.spans().size(), 2u);
    EXPECT_EQ(f.pane.spans()[0].start, 4u);
    EXPECT_EQ(f.pane.spans()[1].start, 4u + 20u);
}

TEST_F(VerseSearchTest, StopBeforeTheFirstChapter) {
    const auto counterBefore = f.progressCounter.caption();
    const auto counter = f.progressDone.caption();
    h.platform.at(h.platform.yields + 1, [&] { f.click(f.searchButton); });
    search(u"ayet");
    EXPECT_EQ(f.pane.text(), u"");
    EXPECT_EQ(hits().size(), 0u);
    EXPECT_EQ(f.statusLine.caption(), u"0 kayıt bulundu.");
    EXPECT_EQ(f.progressFill.width(), 15.0f);
    EXPECT_EQ(f.progressCounter.caption(), counterBefore);
    EXPECT_EQ(f.progressDone.caption(), counter);
    EXPECT_EQ(f.stopRequest(), u"Dur");
    EXPECT_EQ(f.searchButton.caption(), u"Ara");
    EXPECT_FALSE(f.busyPanel.visible());
    EXPECT_FALSE(f.reader().isOpen());
}

TEST_F(VerseSearchTest, StopInsideChapterKKeepsEarlierHits) {
    bool clicked = false;
    h.platform.onYield = [&](int) {
        if (!clicked && f.progressDone.caption() == u"5" &&
            f.lineLists().searchLines().position() == 2) {
            clicked = true;
            f.click(f.searchButton);
        }
    };
    search(u"*");
    int expected = 2; // lines 1 and 2 of chapter 5
    for (int n = 1; n < 5; ++n)
        expected += linesOf(n) - 1;
    EXPECT_EQ(f.lineLists().hits().count(), expected);
    EXPECT_EQ(f.progressFill.width(), 15.0f + 17.0f * 5);
    EXPECT_EQ(f.progressCounter.caption(), u"5 / 114");
    EXPECT_EQ(f.statusLine.caption(), decimalText(expected) + u" kayıt bulundu.");
    EXPECT_EQ(f.stopRequest(), u"Dur");
    EXPECT_EQ(f.lineLists().searchLines().count(), linesOf(5));
}

TEST_F(VerseSearchTest, StopWhileReadingOneChapterKeepsTheLinesReadSoFar) {
    h.platform.at(h.platform.yields + 3, [&] { f.click(f.searchButton); });
    search(u"*", 10);
    EXPECT_EQ(f.lineLists().searchLines().count(), 2);
    EXPECT_EQ(hits().size(), 0u);
    EXPECT_EQ(f.statusLine.caption(), u"0 kayıt bulundu.");
}

TEST_F(VerseSearchTest, ScopeIsReadOnceWhenTheSearchBegins) {
    h.platform.at(h.platform.yields + 2, [&] { f.chooseScope(3); });
    search(u"ayet 1 ");
    EXPECT_EQ(f.lineLists().hits().count(), 114);
    EXPECT_EQ(f.scopeSelector.selectedIndex(), 3);
}

TEST_F(VerseSearchTest, ClickDuringTheColouringStopsNothingButHidesThePanel) {
    bool clicked = false, panelHiddenAfterClick = false;
    h.platform.onYield = [&](int) {
        if (!clicked && !f.pane.spans().empty()) {
            clicked = true;
            f.click(f.searchButton);
            panelHiddenAfterClick = !f.busyPanel.visible();
        }
    };
    search(u"ayet 1 ");
    EXPECT_TRUE(clicked);
    EXPECT_TRUE(panelHiddenAfterClick);
    EXPECT_EQ(f.pane.spans().size(), 114u);
    EXPECT_EQ(f.statusLine.caption(), u"114 kayıt bulundu.");
    EXPECT_EQ(f.stopRequest(), u"Dur");
    EXPECT_EQ(f.searchButton.caption(), u"Ara");
    EXPECT_FALSE(f.busyPanel.visible());
}

TEST_F(VerseSearchTest, ASecondStartBeforeTheFirstSearchReturnedIsIgnored) {
    h.platform.at(h.platform.yields + 5, [&] {
        f.click(f.searchButton); // stop request
        f.typeSearchWord(u"başka");
        f.click(f.searchButton); // finds "Ara", but the first search has not returned
    });
    search(u"*");
    EXPECT_EQ(f.stopRequest(), u"Dur");
    EXPECT_EQ(f.searchButton.caption(), u"Ara");
    EXPECT_EQ(f.statusLine.caption(),
              decimalText(f.lineLists().hits().count()) + u" kayıt bulundu.");
}

TEST_F(VerseSearchTest, EnterSearchesWhileTheBoxHasTheFocus) {
    f.typeSearchWord(u"ayet 1 ");
    f.pressEnter();
    EXPECT_EQ(f.statusLine.caption(), u"114 kayıt bulundu.");
    // The highlighter moved the focus to the pane: Enter no longer searches.
    EXPECT_EQ(f.focus(), FocusTarget::Pane);
    const int opens = f.reader().openCount();
    f.pressEnter();
    EXPECT_EQ(f.reader().openCount(), opens);
    // Enter while a search runs asks it to stop.
    f.focusChanged(FocusTarget::SearchBox);
    h.platform.at(h.platform.yields + 3, [&] { f.pressEnter(); });
    f.pressEnter();
    EXPECT_EQ(f.stopRequest(), u"Dur");
}

TEST_F(VerseSearchTest, InvalidPatternRunsNoSearchAndKeepsThePane) {
    search(u"ayet 2 ");
    const auto pane = f.pane.text();
    const auto found = hits();
    for (std::u16string word : {u"[abc", u"[z-a]"}) {
        search(word);
        EXPECT_EQ(f.statusLine.caption(), u"Geçersiz arama kalıbı.");
        EXPECT_EQ(f.pane.text(), pane);
        EXPECT_EQ(hits(), found);
        EXPECT_FALSE(f.busyPanel.visible());
        EXPECT_EQ(f.searchButton.caption(), u"Ara");
    }
}

TEST_F(VerseSearchTest, MissingChapterFilesAreSkippedAndCounted) {
    h.data.remove("7.dos");
    h.data.remove("90.dos");
    search(u"ayet 1 ");
    EXPECT_EQ(f.lineLists().hits().count(), 112);
    EXPECT_EQ(f.statusLine.caption(), u"112 kayıt bulundu. 2 sure dosyası okunamadı.");
    EXPECT_EQ(f.progressCounter.caption(), u"114 / 114");
    search(u"ayet 1 ", 7);
    EXPECT_EQ(f.statusLine.caption(), u"0 kayıt bulundu. 1 sure dosyası okunamadı.");
    EXPECT_FALSE(f.reader().isOpen());
}

TEST_F(VerseSearchTest, HugeAndWildcardOnlyWordsFinish) {
    search(std::u16string(10000, u'a'));
    EXPECT_EQ(f.statusLine.caption(), u"0 kayıt bulundu.");
    search(u"*?*?*#*[!x]*");
    EXPECT_GT(f.lineLists().hits().count(), 0);
    search(std::u16string(5000, u'*') + u"metni");
    EXPECT_GT(f.lineLists().hits().count(), 0);
}

TEST_F(VerseSearchTest, QuitDuringASearchEndsItAtOnce) {
    h.platform.at(h.platform.yields + 100, [&] { f.clickProgressCounter(); });
    int yieldsAtEnd = 0;
    h.platform.at(h.platform.yields + 100, [&] { yieldsAtEnd = h.platform.yields; });
    search(u"*");
    EXPECT_TRUE(f.ended());
    EXPECT_EQ(h.platform.yields, yieldsAtEnd);
    EXPECT_EQ(h.platform.ctrlHomes, 0);
}

// A line of a million and a half units: the matcher asks to go on inside it, and each question
// is a yield with its stop check. Lines of ordinary length yield exactly as before.
TEST_F(VerseSearchTest, InsideAVeryLongLineTheSearchYieldsAndHearsStopAndClose) {
    h.data.writeChapter(2, {u"Başlık", u"P", u"Q", std::u16string(1'500'000, u'a'), u"2. son"});
    const std::u16string word = std::u16string(200, u'?') + u"§";
    auto insideLongLine = [&] {
        return f.lineLists().searchLines().count() == 5 &&
               f.lineLists().searchLines().position() == 3;
    };
    int inside = 0;
    h.platform.onYield = [&](int) { inside += insideLongLine(); };
    const int before = h.platform.yields;
    search(word, 2);
    EXPECT_EQ(f.statusLine.caption(), u"0 kayıt bulundu.");
    // Two per line read and stepped through, and the rest inside the long line (the count
    // there includes the ordinary yield before the last line, which comes at position 3 too).
    EXPECT_GE(inside, 5);
    EXPECT_EQ(h.platform.yields - before, 2 * 5 + inside - 1);

    h.platform.onYield = [&](int) {
        if (insideLongLine())
            f.click(f.searchButton);
    };
    search(word, 2);
    EXPECT_EQ(f.stopRequest(), u"Dur");
    EXPECT_EQ(f.lineLists().searchLines().position(), 3); // the last line was never reached
    EXPECT_EQ(f.statusLine.caption(), u"0 kayıt bulundu.");
    EXPECT_EQ(f.searchButton.caption(), u"Ara");
    EXPECT_FALSE(f.busyPanel.visible());

    int yieldsAtClose = 0;
    h.platform.onYield = [&](int n) {
        if (insideLongLine() && yieldsAtClose == 0) {
            yieldsAtClose = n;
            f.clickProgressCounter();
        }
    };
    search(word);
    EXPECT_TRUE(f.ended());
    EXPECT_EQ(h.platform.yields, yieldsAtClose);
}

// The skinned button raises its click on release. A press that began while the search ran is a
// stop request however late the release comes: after the search has returned it does nothing.
TEST_F(VerseSearchTest, APressWhileSearchingIsAStopHoweverLateTheRelease) {
    const struct {
        const char* when;
        std::function<bool()> pressNow;
    } presses[] = {
        {"reading", [&] { return f.progressDone.caption() == u"30"; }},
        {"colouring", [&] { return !f.pane.spans().empty(); }},
    };
    for (const auto& p : presses) {
        bool pressed = false;
        h.platform.onYield = [&](int) {
            if (!pressed && p.pressNow()) {
                pressed = true;
                f.pressButton(f.searchButton);
            }
        };
        search(u"ayet 1 ");
        h.platform.onYield = nullptr;
        ASSERT_TRUE(pressed) << p.when;
        const auto pane = f.pane.text();
        const auto status = f.statusLine.caption();
        const int opens = f.reader().openCount();
        const int yields = h.platform.yields;
        f.click(f.searchButton); // the release, after the search has returned
        EXPECT_EQ(f.reader().openCount(), opens) << p.when;
        EXPECT_EQ(h.platform.yields, yields) << p.when;
        EXPECT_EQ(f.pane.text(), pane) << p.when;
        EXPECT_EQ(f.statusLine.caption(), status) << p.when;
        EXPECT_EQ(f.searchButton.caption(), u"Ara") << p.when;
        EXPECT_FALSE(f.busyPanel.visible()) << p.when;
    }
    // A press while idle starts a search, also right after a late stop release.
    f.pressButton(f.searchButton);
    const int opens = f.reader().openCount();
    f.click(f.searchButton);
    EXPECT_EQ(f.reader().openCount(), opens + 114);
}

TEST_F(VerseSearchTest, APressAndReleaseInsideTheSearchStopIt) {
    h.platform.at(h.platform.yields + 40, [&] { f.pressButton(f.searchButton); });
    h.platform.at(h.platform.yields + 45, [&] { f.click(f.searchButton); });
    search(u"*");
    EXPECT_EQ(f.stopRequest(), u"Dur");
    EXPECT_NE(f.progressCounter.caption(), u"114 / 114");
    // Enter after a press that completed no click is judged by the caption it finds.
    h.platform.at(h.platform.yields + 3, [&] { f.pressButton(f.searchButton); });
    search(u"ayet 1 ");
    f.focusChanged(FocusTarget::SearchBox);
    const int opens = f.reader().openCount();
    f.pressEnter();
    EXPECT_EQ(f.reader().openCount(), opens + 114);
}

// Hits of very long lines fill the list by their text before they fill it by their number.
TEST_F(VerseSearchTest, TheHitListHoldsNoMoreTextThanTheLargestFile) {
    const size_t half = VerseSearch::kMaxHitUnits / 2 + 1;
    for (int n : {4, 5})
        h.data.writeChapter(n, {u"Başlık", u"P", u"Q", std::u16string(half, u'a') + u" ve"});
    search(u"ve");
    EXPECT_EQ(f.lineLists().hits().count(), 1);
    EXPECT_EQ(f.statusLine.caption(), u"1 kayıt bulundu. Sonuç listesi doldu, arama durduruldu.");
    EXPECT_EQ(f.progressCounter.caption(), u"5 / 114");
    EXPECT_LE(f.lineLists().hits().units(), VerseSearch::kMaxHitUnits);
}

// A chapter past a megabyte is searched through its upper-cased copy as a small one is: the
// same hits with Turkish case, and the same yields (two per line, one per coloured occurrence).
TEST_F(VerseSearchTest, AChapterPastAMegabyteFindsAndYieldsAsASmallOne) {
    std::vector<std::u16string> lines{u"Başlık", u"P", u"Q"};
    std::vector<std::u16string> expected;
    const std::u16string filler(100, u'x');
    for (int i = 0; i < 12'000; ++i) {
        std::u16string line = std::u16string(u"ayet ") + filler;
        if (i % 1000 == 7)
            line += i % 2000 == 7 ? u" ışık" : u" IŞIK";
        if (i % 1000 == 8)
            line += u" İŞIK"; // a dotted capital İ is not I
        lines.push_back(line);
        if (i % 1000 == 7)
            expected.push_back(line);
    }
    h.data.writeChapter(2, lines);
    const int before = h.platform.yields;
    search(u"ışık", 2);
    EXPECT_EQ(hits(), expected);
    EXPECT_EQ(f.statusLine.caption(), u"12 kayıt bulundu.");
    EXPECT_EQ(h.platform.yields - before, 2 * static_cast<int>(lines.size()) + 12);
}

// The hit list keeps its hits as places in the pane's text: they read the same after the pane
// shows something else, and after a second search.
TEST_F(VerseSearchTest, TheHitsOutliveThePanesText) {
    search(u"a");
    const std::vector<std::u16string> found = hits();
    ASSERT_FALSE(found.empty());
    EXPECT_EQ(f.pane.text(), paneOf(found));
    f.chooseChapter(1);
    EXPECT_NE(f.pane.text(), paneOf(found));
    EXPECT_EQ(hits(), found);
    EXPECT_EQ(f.lineLists().hits().units(), paneOf(found).size() - 4 * found.size());
    search(u"rahmet");
    EXPECT_EQ(f.pane.text(), paneOf(hits()));
}
