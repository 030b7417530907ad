// SPDX-License-Identifier: GPL-3.0-or-later
// The search over several translations beside the search of one: the engine alone, and the
// compare window's model with its rows, on three copies of the sample data.
#include <benchmark/benchmark.h>

#include "core/compare/CompareForm.h"
#include "core/engine/Search.h"

namespace {

using namespace telvira;

// Each entry points at the same data folder and only the names differ: n = 3 gives t1, t2 and t3.
// The name is a single character counted up from '1', so it stays a digit only up to n = 9.
std::vector<InstalledTranslation> copies(size_t n) {
    std::vector<InstalledTranslation> out;
    for (size_t i = 0; i < n; ++i)
        out.push_back(
            {u"t" + std::u16string(1, static_cast<char16_t>(u'1' + i)), TELVIRA_SAMPLE_DATA});
    return out;
}

// Keeps only a tally. The comma operator makes the result true whatever the count is.
struct Count : HitConsumer {
    int hits = 0;
    bool take(const SearchHit&) override { return ++hits, true; }
};

void engineSearch(benchmark::State& state, size_t translations) {
    std::vector<Translation> opened;
    for (size_t i = 0; i < translations; ++i)
        opened.emplace_back(TELVIRA_SAMPLE_DATA);
    std::vector<const Translation*> in;
    // Pointers are taken only once opened is full, since a growing vector may move its elements
    // and leave earlier pointers dangling.
    for (const Translation& t : opened)
        in.push_back(&t);
    const WildcardPattern pattern = WildcardPattern::forSearchWord(u"e", Letters::Exact);
    SharedReader reader;
    Search engine(reader);
    StopToken never;
    SearchProgress quiet;
    int hits = 0;
    for (auto _ : state) {
        // A fresh counter for each pass, so the reported hits are those of one search and not a
        // sum over the passes.
        Count c;
        engine.run(pattern, in, SearchScope::whole(), c, never, quiet);
        hits = c.hits;
    }
    state.counters["hits"] = hits;
}

void BM_EngineSearchOneLetterOneTranslation(benchmark::State& s) {
    engineSearch(s, 1);
}
void BM_EngineSearchOneLetterThreeTranslations(benchmark::State& s) {
    engineSearch(s, 3);
}

// The compare window's search: rows by verse, hits kept per cell.
void compareSearch(benchmark::State& state, size_t translations) {
    CompareForm form(copies(translations));
    form.showChapter(u"2");
    // Building the form and showing the chapter stay outside the timing. One form serves all
    // passes, so each later search starts from what the previous one left.
    for (auto _ : state)
        form.search(u"e", Letters::Exact, true);
    state.counters["rows"] = static_cast<double>(form.rowCount());
}

void BM_CompareSearchOneLetterOneTranslation(benchmark::State& s) {
    compareSearch(s, 1);
}
void BM_CompareSearchOneLetterThreeTranslations(benchmark::State& s) {
    compareSearch(s, 3);
}

// The longest chapter in three translations, aligned.
void BM_CompareShowLongestChapterThreeTranslations(benchmark::State& state) {
    CompareForm form(copies(3));
    // Passes alternate between chapters 3, 2, 3 and so on, so none asks for the chapter already on
    // show, and the mean time covers both.
    bool flip = false;
    for (auto _ : state) {
        form.showChapter(flip ? u"2" : u"3");
        flip = !flip;
    }
    state.counters["rows"] = static_cast<double>(form.rowCount());
}

} // namespace

// The unit changes only how times are printed, not how long a benchmark runs.
BENCHMARK(BM_EngineSearchOneLetterOneTranslation)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EngineSearchOneLetterThreeTranslations)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CompareSearchOneLetterOneTranslation)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CompareSearchOneLetterThreeTranslations)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CompareShowLongestChapterThreeTranslations)->Unit(benchmark::kMillisecond);
