// SPDX-License-Identifier: GPL-3.0-or-later
// "Go to this verse" on a search hit: it shows what choosing the hit's chapter and verse in the
// selectors shows, in both scopes; off a hit, on a changed pane and while a reader runs it does
// nothing.
#include <gtest/gtest.h>

#include "FormHarness.h"
#include "core/text/ChapterNumber.h"

using namespace telvira;
using test::FormHarness;

namespace {

// Chapter 37 with empty lines among its lines, which take no verse number: the word is in
// verse 12 and in the second preface line.
std::vector<std::u16string> chapter37() {
    std::vector<std::u16string> lines{u"37. Sure 37 başlığı", u"Önsöz bir", u"",
                                      u"Önsöz iki, kehribar", u""};
    for (int k = 1; k <= 15; ++k) {
        std::u16string verse = decimalText(k) + u". ayet " + decimalText(k) + u" metni";
        if (k == 12)
            verse += u" zümrüt";
        lines.push_back(verse);
        if (k % 4 == 0)
            lines.push_back(u"");
    }
    return lines;
}

struct Corpus {
    FormHarness h;
    MainForm& f = h.form;

    Corpus() {
        h.writeSmallCorpus();
        h.data.writeChapter(37, chapter37());
        h.start();
    }
    void search(std::u16string word, int16_t scope) {
        f.chooseScope(scope);
        f.typeSearchWord(std::move(word));
        f.click(f.searchButton);
    }
    // A pane position inside the first hit that holds the text.
    size_t inHit(std::u16string_view text) const {
        const size_t at = f.pane.text().find(text);
        return at == std::u16string::npos ? 0 : at + 2;
    }
    // Everything a choice in the selectors can change.
    std::vector<std::u16string> shown() {
        auto flag = [](bool b) { return std::u16string(b ? u"1" : u"0"); };
        return {f.pane.text(),
                decimalText(static_cast<long long>(f.pane.spans().size())),
                decimalText(f.chapterSelector.selectedIndex()),
                decimalText(f.verseSelector.selectedIndex()),
                decimalText(f.verseSelector.count()),
                flag(f.chapterSelector.enabled()) + flag(f.verseSelector.enabled()) +
                    flag(f.nextButton.enabled()) + flag(f.previousButton.enabled()) +
                    flag(f.busyPanel.visible()) + flag(f.reader().isOpen()),
                decimalText(static_cast<long long>(f.progressFill.width())),
                f.progressTotal.caption() + u"|" + f.progressDone.caption() + u"|" +
                    f.progressCounter.caption(),
                f.statusLine.caption(),
                decimalText(static_cast<int>(f.focus())),
                decimalText(f.lineLists().chapterLines().count())};
    }
};

} // namespace

TEST(MainForm, ShowsChapter37Verse12AsChoosingThemInTheSelectorsDoes) {
    // All chapters (scope 0), and chapter 37 alone (its scope entry follows "Tamamı").
    for (int16_t scope : {int16_t(0), int16_t(37)}) {
        SCOPED_TRACE(scope);
        Corpus went, chose;
        went.search(u"zümrüt", scope);
        chose.search(u"zümrüt", scope);
        ASSERT_EQ(went.f.lineLists().hits().count(), 1);

        went.f.goToHit(went.inHit(u"zümrüt"));
        chose.f.chooseChapter(36);
        chose.f.chooseVerse(12);

        EXPECT_EQ(went.shown(), chose.shown());
        EXPECT_EQ(went.f.chapterSelector.selectedIndex(), 36);
        EXPECT_EQ(went.f.verseSelector.selectedIndex(), 12);
        EXPECT_NE(went.f.pane.text().find(u"12. ayet 12 metni zümrüt"), std::u16string::npos);
    }
}

TEST(MainForm, APrefaceHitShowsItsChapterWhole) {
    Corpus went, chose;
    went.search(u"kehribar", 0);
    chose.search(u"kehribar", 0);
    went.f.goToHit(went.inHit(u"kehribar"));
    chose.f.chooseChapter(36);
    EXPECT_EQ(went.shown(), chose.shown());
    EXPECT_EQ(went.f.verseSelector.selectedIndex(), 0);
}

TEST(MainForm, OffAHitOrOnAChangedPaneNothingHappens) {
    Corpus c;
    c.search(u"ayet 2 ", 0); // one hit in every chapter
    const std::u16string pane = c.f.pane.text();
    const size_t second = pane.find(u"\r\n\r\n", 2); // the line breaks after the first hit
    ASSERT_TRUE(c.f.hitAt(c.inHit(u"ayet 2 ")));
    for (size_t off : {size_t(0), size_t(1), second + 2}) {
        EXPECT_FALSE(c.f.hitAt(off)) << off;
        c.f.goToHit(off);
        EXPECT_EQ(c.f.pane.text(), pane);
        EXPECT_EQ(c.f.chapterSelector.selectedIndex(), 0);
    }
    // The hit's end still belongs to it; the next one starts after the two line breaks.
    EXPECT_TRUE(c.f.hitAt(second));
    EXPECT_EQ(c.f.hitAt(second + 4)->chapter, 1);

    c.f.chooseChapter(5); // the pane now shows chapter 6
    const std::u16string chapter6 = c.f.pane.text();
    EXPECT_FALSE(c.f.hitAt(2));
    c.f.goToHit(2);
    EXPECT_EQ(c.f.pane.text(), chapter6);
    EXPECT_EQ(c.f.chapterSelector.selectedIndex(), 5);
}

TEST(MainForm, AChapterTheIndexDoesNotListOffersNoGoing) {
    FormHarness h;
    h.writeSmallCorpus();
    h.data.writeIndex({u"1. Sure 1", u"2. Sure 2"}); // chapters 3 to 114 are searched all the same
    h.start();
    h.form.chooseScope(0);
    h.form.typeSearchWord(u"ayet 1 ");
    h.form.click(h.form.searchButton);
    const std::u16string& pane = h.form.pane.text();
    EXPECT_TRUE(h.form.hitAt(pane.find(u"2. Sure 2 başlığı")));
    EXPECT_FALSE(h.form.hitAt(pane.find(u"7. Sure 7 başlığı")));
}

TEST(MainForm, WhileAReaderRunsTheChoiceIsInert) {
    Corpus c;
    bool tried = false;
    size_t at = 0;
    // Inside a yield of the search, once the hit is in the pane.
    c.h.platform.onYield = [&](int) {
        if (tried || c.f.hitOrigins.count() == 0)
            return;
        tried = true;
        at = c.inHit(u"zümrüt");
        c.f.goToHit(at);
    };
    c.search(u"zümrüt", 37);
    c.h.platform.onYield = nullptr;
    ASSERT_TRUE(tried);
    EXPECT_EQ(c.f.chapterSelector.selectedIndex(), 0);
    EXPECT_EQ(c.f.statusLine.caption(), u"1 kayıt bulundu.");
    // Once the search has ended the same entry goes.
    c.f.goToHit(at);
    EXPECT_EQ(c.f.verseSelector.selectedIndex(), 12);
}
