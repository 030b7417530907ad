// SPDX-License-Identifier: GPL-3.0-or-later
// Search and highlighter on the bundled sample data, with a yield that does nothing.
#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include "core/events/EventTable.h"
#include "core/search/MatchHighlighter.h"
#include "core/search/VerseSearch.h"

namespace {

using namespace telvira;

class QuietPlatform : public Platform {
public:
    void yield() override {}
    void endProgram() override {}
    bool openAddress(const std::u16string&) override { return true; }
    void sendCtrlHome() override {}
    std::filesystem::path programFolder() const override { return {}; }
    std::filesystem::path dataFolder() const override { return TELVIRA_SAMPLE_DATA; }
};

struct Reader {
    QuietPlatform platform;
    MainForm form{platform};
    EventTable events{form};
    Reader() {
        form.initialize(u"");
        form.activate();
    }
};

double peakRssMb() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return static_cast<double>(u.ru_maxrss) / 1024.0;
}

// A search alone, all chapters, as the search button runs it (pane emptied first).
void searchAll(benchmark::State& state, const char16_t* word, Letters letters = Letters::Exact,
               WordModes modes = {}) {
    Reader r;
    r.form.searchBox.setText(word);
    const WildcardPattern pattern = WildcardPattern::forSearchWord(word, letters, modes);
    int hits = 0;
    for (auto _ : state) {
        r.form.setStopRequest(u"Ara");
        r.form.pane.setText(u"");
        r.events.verseSearch().search(pattern);
        hits = r.form.lineLists().hits().count();
    }
    state.counters["hits"] = hits;
    state.counters["pane_chars"] = static_cast<double>(r.form.pane.text().size());
    state.counters["peak_rss_MB"] = peakRssMb();
}

void BM_SearchAllRareWord(benchmark::State& s) {
    searchAll(s, u"mötasal");
}
void BM_SearchAllCommonWord(benchmark::State& s) {
    searchAll(s, u"gün");
}
void BM_SearchAllStar(benchmark::State& s) {
    searchAll(s, u"*");
}
// The lenient search of the words above typed without their Turkish letters (it finds the
// exact hits and more), and of a word of plain i's and s's, whose forms take the most compares.
void BM_SearchAllRareWordLenient(benchmark::State& s) {
    searchAll(s, u"motasal", Letters::Lenient);
}
void BM_SearchAllCommonWordLenient(benchmark::State& s) {
    searchAll(s, u"gun", Letters::Lenient);
}
void BM_SearchAllIsik(benchmark::State& s) {
    searchAll(s, u"ışık");
}
void BM_SearchAllIsikLenient(benchmark::State& s) {
    searchAll(s, u"isik", Letters::Lenient);
}

// The word modes beside the plain search of the same text: a common word and a short one by
// their starts, and two words in any order (against the two typed as one run, and against the
// more common word alone, which the all-words search has to look at in every line it holds).
constexpr WordModes kWordStart{true, false};
constexpr WordModes kAllWords{false, true};
void BM_SearchAllCommonWordStart(benchmark::State& s) {
    searchAll(s, u"gün", Letters::Exact, kWordStart);
}
void BM_SearchAllShortWord(benchmark::State& s) {
    searchAll(s, u"ev");
}
void BM_SearchAllShortWordStart(benchmark::State& s) {
    searchAll(s, u"ev", Letters::Exact, kWordStart);
}
void BM_SearchAllRareWordStart(benchmark::State& s) {
    searchAll(s, u"mötasal", Letters::Exact, kWordStart);
}
void BM_SearchAllTwoWordsAsTyped(benchmark::State& s) {
    searchAll(s, u"gün rab");
}
void BM_SearchAllTwoWords(benchmark::State& s) {
    searchAll(s, u"gün rab", Letters::Exact, kAllWords);
}
void BM_SearchAllTwoWordsBothModes(benchmark::State& s) {
    searchAll(s, u"gün rab", Letters::Exact, {true, true});
}
void BM_SearchAllTwoWordsLenient(benchmark::State& s) {
    searchAll(s, u"gun rab", Letters::Lenient, kAllWords);
}

// The whole click: search, colouring and status line.
void searchButton(benchmark::State& state, const char16_t* word, bool lenient = false,
                  WordModes modes = {}) {
    Reader r;
    r.form.searchBox.setText(word);
    r.form.setLenientLetters(lenient);
    r.form.setWordStart(modes.wordStart);
    r.form.setAllWords(modes.allWords);
    for (auto _ : state) {
        r.form.setFocus(FocusTarget::SearchBox);
        r.form.click(r.form.searchButton);
    }
    state.counters["spans"] = static_cast<double>(r.form.pane.spans().size());
}

void BM_SearchButtonCommonWord(benchmark::State& s) {
    searchButton(s, u"gün");
}
// The click with the lenient entry on: the word typed plain, and a word without Turkish
// letters, which finds the same verses in both modes, beside its exact click.
void BM_SearchButtonCommonWordLenient(benchmark::State& s) {
    searchButton(s, u"gun", true);
}
void BM_SearchButtonPlainWord(benchmark::State& s) {
    searchButton(s, u"ve");
}
void BM_SearchButtonPlainWordLenient(benchmark::State& s) {
    searchButton(s, u"ve", true);
}
// The click in the word modes, beside BM_SearchButtonCommonWord and a click on the two words
// typed as one run.
void BM_SearchButtonCommonWordStart(benchmark::State& s) {
    searchButton(s, u"gün", false, kWordStart);
}
void BM_SearchButtonTwoWordsAsTyped(benchmark::State& s) {
    searchButton(s, u"gün rab");
}
void BM_SearchButtonTwoWords(benchmark::State& s) {
    searchButton(s, u"gün rab", false, kAllWords);
}
// The window's worst case: one letter, 6,454 hits and 90,589 coloured occurrences.
void BM_SearchButtonOneLetter(benchmark::State& s) {
    searchButton(s, u"e");
}

// Search and colouring as the button runs them, in either mode, for the ratio of the two.
void searchAndColour(benchmark::State& state, const char16_t* word, Letters letters) {
    Reader r;
    r.form.searchBox.setText(word);
    r.events.highlighter().setLetters(letters);
    const WildcardPattern pattern = WildcardPattern::forSearchWord(word, letters);
    for (auto _ : state) {
        r.form.setStopRequest(u"Ara");
        r.form.pane.setText(u"");
        r.events.verseSearch().search(pattern);
        r.events.highlighter().colourMatches(1);
    }
    state.counters["spans"] = static_cast<double>(r.form.pane.spans().size());
}

void BM_SearchAndColourCommonWord(benchmark::State& s) {
    searchAndColour(s, u"gün", Letters::Exact);
}
void BM_SearchAndColourCommonWordLenient(benchmark::State& s) {
    searchAndColour(s, u"gun", Letters::Lenient);
}

// Colouring one letter in the pane that the "*" search leaves.
void colourOneLetterOnStarPane(benchmark::State& state, Letters letters) {
    Reader r;
    r.events.highlighter().setLetters(letters);
    r.form.setStopRequest(u"Ara");
    r.form.pane.setText(u"");
    r.events.verseSearch().search(u"*");
    const std::u16string pane = r.form.pane.text();
    r.form.searchBox.setText(u"a");
    for (auto _ : state) {
        state.PauseTiming();
        r.form.pane.setText(pane); // removes the colouring of the last round
        state.ResumeTiming();
        r.events.highlighter().colourMatches(1);
    }
    state.counters["spans"] = static_cast<double>(r.form.pane.spans().size());
    state.counters["pane_chars"] = static_cast<double>(pane.size());
}

void BM_ColourOneLetterOnStarPane(benchmark::State& state) {
    colourOneLetterOnStarPane(state, Letters::Exact);
}
void BM_ColourOneLetterOnStarPaneLenient(benchmark::State& state) {
    colourOneLetterOnStarPane(state, Letters::Lenient);
}

} // namespace

BENCHMARK(BM_SearchAllRareWord)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SearchAllRareWordLenient)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SearchAllCommonWord)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SearchAllCommonWordLenient)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SearchAllIsik)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SearchAllIsikLenient)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SearchAllStar)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SearchAllCommonWordStart)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SearchAllShortWord)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SearchAllShortWordStart)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SearchAllRareWordStart)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SearchAllTwoWordsAsTyped)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SearchAllTwoWords)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SearchAllTwoWordsBothModes)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SearchAllTwoWordsLenient)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SearchButtonCommonWord)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SearchButtonCommonWordLenient)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SearchButtonPlainWord)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SearchButtonPlainWordLenient)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SearchButtonCommonWordStart)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SearchButtonTwoWordsAsTyped)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SearchButtonTwoWords)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SearchButtonOneLetter)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SearchAndColourCommonWord)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SearchAndColourCommonWordLenient)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ColourOneLetterOnStarPane)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ColourOneLetterOnStarPaneLenient)->Unit(benchmark::kMillisecond);
