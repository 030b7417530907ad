// SPDX-License-Identifier: GPL-3.0-or-later
// The limits the README states, each read out of its sentence and held against the constant
// that makes it; a README figure no row claims fails too, so a new one cannot slip in unchecked.
#include "core/form/Controls.h"
#include "core/import/Importer.h"
#include "core/import/Layout.h"
#include "core/search/VerseSearch.h"
#include "core/text/LineList.h"
#include "core/text/SharedReader.h"
#ifdef TELVIRA_READ_UI
#include "qt/mainwindow/PaneView.h"
#endif

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace {

using namespace telvira;

constexpr double kMiB = 1024 * 1024;

// The README with every run of white space as one blank, so a sentence may wrap anywhere.
std::string readme() {
    std::ifstream in(TELVIRA_README, std::ios::binary);
    std::ostringstream all;
    all << in.rdbuf();
    return std::regex_replace(all.str(), std::regex(R"(\s+)"), " ");
}

// "32,767", "16" or "two".
double figure(const std::string& text) {
    static const std::map<std::string, double> words{{"one", 1}, {"two", 2}, {"three", 3}};
    if (auto w = words.find(text); w != words.end())
        return w->second;
    std::string digits;
    for (char c : text)
        if (c != ',')
            digits += c;
    return std::stod(digits);
}

struct StatedLimit {
    const char* sentence; // its one group is the figure
    double unit;          // what one of the figure is in the code's terms (bytes in a MiB)
    double code;
};

const std::vector<StatedLimit>& statedLimits() {
    static const std::vector<StatedLimit> rows{
        {R"(Files over (\d+) MiB are refused)", kMiB, SharedReader::kMaxFileBytes},
        {R"(a list can hold \(([\d,]+) lines\))", 1, LineList::kMaxEntries},
        // The same sentence covers the index, which fills the selectors.
        {R"(a list can hold \(([\d,]+) lines\))", 1, ComboBox::kMaxEntries},
        {R"(over the ([\d,]+)-line limit)", 1, LineList::kMaxEntries},
        {R"(list stops at ([\d,]+) hits)", 1, LineList::kMaxEntries},
        {R"(or (\d+) Mi characters of hit text)", kMiB, VerseSearch::kMaxHitUnits},
        {R"(one over (\d+) MiB)", kMiB, import::Importer::kMaxInputBytes},
        {R"(with a line over (\d+) MiB)", kMiB, import::Importer::kMaxLineBytes},
        {R"(\(at most (\w+), before verse 1\))", 1, import::kPrefaceLines},
        {R"(chapters are 1 to (\d+))", 1, import::kChapters},
        {R"(always reads files 1 to (\d+))", 1, VerseSearch::kChapters},
#ifdef TELVIRA_READ_UI
        {R"(text size \((\d+) to \d+ points)", 1, PaneView::kSmallestTextSize},
        {R"(text size \(\d+ to (\d+) points)", 1, PaneView::kLargestTextSize},
#endif
    };
    return rows;
}

TEST(Readme, StatesEachLimitAsTheCodeHasIt) {
    const std::string text = readme();
    for (const StatedLimit& row : statedLimits()) {
        SCOPED_TRACE(row.sentence);
        const std::regex sentence(row.sentence);
        auto match = std::sregex_iterator(text.begin(), text.end(), sentence);
        ASSERT_NE(match, std::sregex_iterator()) << "the README no longer says this";
        for (; match != std::sregex_iterator(); ++match)
            EXPECT_EQ(figure((*match)[1]), row.code / row.unit) << (*match)[0];
    }
}

// Sizes and the 16-bit count are where slips have crept in: each one the README names must be
// a figure some row above checks.
TEST(Readme, NamesNoSizeOrCountThatIsNotChecked) {
    const std::string text = readme();
    std::vector<std::pair<long, long>> checked; // the figures' places, first and past the last
    for (const StatedLimit& row : statedLimits()) {
        const std::regex sentence(row.sentence);
        for (auto s = std::sregex_iterator(text.begin(), text.end(), sentence);
             s != std::sregex_iterator(); ++s)
            checked.emplace_back(s->position(1), s->position(1) + s->length(1));
    }
    const std::regex limitLike(R"(\b\d[\d,]* Mi[B ]|\b32,?767\b)");
    for (auto m = std::sregex_iterator(text.begin(), text.end(), limitLike);
         m != std::sregex_iterator(); ++m) {
        const long at = m->position();
        const bool claimed = std::any_of(checked.begin(), checked.end(), [at](auto span) {
            return span.first <= at && at < span.second;
        });
        EXPECT_TRUE(claimed) << "no row checks \"" << text.substr(at, 40) << "\"";
    }
}

} // namespace
