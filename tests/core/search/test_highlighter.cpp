// SPDX-License-Identifier: GPL-3.0-or-later
// Match highlighter: literal, case-insensitive, overlapping occurrences, fresh reads per step.
#include <gtest/gtest.h>

#include "FormHarness.h"
#include "core/search/MatchHighlighter.h"

using namespace telvira;
using test::FormHarness;

namespace {

struct MatchHighlighterTest : ::testing::Test {
    FormHarness h;
    MainForm& f = h.form;

    std::vector<size_t> colour(std::u16string pane, std::u16string word) {
        f.pane.setText(std::move(pane));
        f.typeSearchWord(std::move(word));
        h.events.highlighter().colourMatches(1);
        std::vector<size_t> starts;
        for (const auto& s : f.pane.spans()) {
            EXPECT_EQ(s.colour, 255u);
            starts.push_back(s.start);
        }
        return starts;
    }
};

} // namespace

TEST_F(MatchHighlighterTest, ColoursEveryLiteralOccurrenceIgnoringCase) {
    const struct {
        std::u16string pane, word;
        std::vector<size_t> starts;
    } cases[] = {
        {u"AAAA", u"AA", {0, 1, 2}},
        {u"aaa", u"AA", {0, 1}},
        {u"İnsan ve insan", u"İNSAN", {0, 9}},
        {u"IŞIK ışık", u"ışık", {0, 5}},
        {u"a*b a?b a#b [x]", u"a?b", {4}},
        {u"a*b axb", u"a*b", {0}},
        {u"[x] x", u"[x]", {0}},
        {u"\r\n\r\nBir - bir\r\n\r\nbiR", u"BİR", {4, 10, 17}},
        {u"yok", u"var", {}},
        // Partial matches that fall back inside the word, and a word longer than the pane.
        {u"abababa", u"ABA", {0, 2, 4}},
        {u"aabaabaaab", u"aab", {0, 3, 7}},
        {u"AAAB AAAAB", u"aaab", {0, 6}},
        {u"xa", u"ab", {}},
        {u"ab", u"abc", {}},
        {u"abababac ababac", u"ABABAC", {2, 9}},
        {u"aaaaab aab", u"aaab", {2}},
        {u"ıiıiıi", u"IİI", {0, 2}},
        {u"iıi", u"IİI", {}},
        {u"ıiııiı", u"IİI", {0, 3}},
    };
    for (const auto& c : cases) {
        MatchHighlighterTest::SetUp();
        EXPECT_EQ(colour(c.pane, c.word), c.starts);
    }
}

TEST_F(MatchHighlighterTest, SendsCtrlHomeOnceAtTheEndAndLeavesTheFocusOnThePane) {
    colour(u"bir iki bir", u"bir");
    EXPECT_EQ(h.platform.ctrlHomes, 1);
    EXPECT_EQ(f.focus(), FocusTarget::Pane);
    EXPECT_FALSE(f.searchButton.isDefault());
    EXPECT_TRUE(f.busyPanel.visible()); // the search button's handler hides it
}

TEST_F(MatchHighlighterTest, NoOccurrenceOnlySendsCtrlHomeToTheFocusedControl) {
    f.focusChanged(FocusTarget::SearchBox);
    const int before = h.platform.yields;
    EXPECT_TRUE(colour(u"", u"kelime").empty());
    EXPECT_EQ(h.platform.ctrlHomes, 1);
    EXPECT_EQ(h.platform.yields, before);
    EXPECT_EQ(f.focus(), FocusTarget::SearchBox);
}

TEST_F(MatchHighlighterTest, EmptyWordIsNoOccurrence) {
    EXPECT_TRUE(colour(u"metin", u"").empty());
    EXPECT_EQ(h.platform.ctrlHomes, 1);
}

TEST_F(MatchHighlighterTest, EditsDuringAYieldTakeEffectFromTheNextStep) {
    // The first step found "bir" at 0 and colours it; the steps after it look for "iki".
    h.platform.at(h.platform.yields + 1, [&] { f.typeSearchWord(u"iki"); });
    EXPECT_EQ(colour(u"bir iki bir iki", u"bir"), (std::vector<size_t>{0, 4, 12}));
    h.platform.at(h.platform.yields + 1, [&] { f.typeSearchWord(u""); });
    EXPECT_EQ(colour(u"bir bir bir", u"bir"), (std::vector<size_t>{0}));
    EXPECT_EQ(h.platform.ctrlHomes, 2);
    // A new pane text: the look-up starts afresh in it rather than where it stopped.
    h.platform.at(h.platform.yields + 1, [&] { f.pane.setText(u"aab"); });
    EXPECT_EQ(colour(u"ab ab", u"ab"), (std::vector<size_t>{0, 1}));
}

TEST_F(MatchHighlighterTest, YieldsBeforeEachColouringAndShowsThePanelAtEveryStep) {
    int panelShownAtYields = 0;
    h.platform.onYield = [&](int) {
        panelShownAtYields += f.busyPanel.visible();
        f.busyPanel.setVisible(false); // a stop click hides it; the next step shows it again
    };
    const int before = h.platform.yields;
    colour(u"x x x", u"x");
    EXPECT_EQ(h.platform.yields - before, 3);
    EXPECT_EQ(panelShownAtYields, 3);
    EXPECT_TRUE(f.busyPanel.visible());
}
