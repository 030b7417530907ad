// SPDX-License-Identifier: GPL-3.0-or-later
// Cost of the search's matcher per line: the common case and the patterns that would make a
// backtracking matcher blow up.
#include <benchmark/benchmark.h>

#include <string>

#include "core/engine/CaseMapping.h"
#include "core/engine/WildcardPattern.h"

using namespace telvira;

namespace {

// A verse line as the search sees it: upper-cased, about 160 units.
const std::u16string& turkishLine() {
    static const std::u16string line =
        toUpper(u"27. Onlar ki, Allah’a verdikleri sözü, söz verdikten sonra bozarlar; Allah’ın "
                u"birleştirilmesini emrettiği şeyi koparırlar ve yeryüzünde bozgunculuk yaparlar.");
    return line;
}

void runMatch(benchmark::State& state, const WildcardPattern& pattern, const std::u16string& line) {
    for (auto _ : state) {
        bool hit = pattern.matches(line);
        benchmark::DoNotOptimize(hit);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(line.size() * 2));
}

void BM_ManyStarsAgainstRunOfA(benchmark::State& state) {
    const WildcardPattern pattern = WildcardPattern::compile(u"*a*a*a*a*a*a*a*a*b");
    const std::u16string line(600, u'a');
    runMatch(state, pattern, line);
}
BENCHMARK(BM_ManyStarsAgainstRunOfA);

// With a closing star the last letter is not pinned to the line end, so the whole line is read.
void BM_ManyStarsOpenEndAgainstRunOfA(benchmark::State& state) {
    const WildcardPattern pattern = WildcardPattern::compile(u"*a*a*a*a*a*a*a*a*b*");
    const std::u16string line(600, u'a');
    runMatch(state, pattern, line);
}
BENCHMARK(BM_ManyStarsOpenEndAgainstRunOfA);

void BM_CommonWordInTurkishLine(benchmark::State& state) {
    const WildcardPattern pattern = WildcardPattern::forSearchWord(u"yeryüzünde");
    runMatch(state, pattern, turkishLine());
}
BENCHMARK(BM_CommonWordInTurkishLine);

void BM_AbsentWordInTurkishLine(benchmark::State& state) {
    const WildcardPattern pattern = WildcardPattern::forSearchWord(u"rahmet");
    runMatch(state, pattern, turkishLine());
}
BENCHMARK(BM_AbsentWordInTurkishLine);

// The same words typed without their Turkish letters, found leniently: against the two above.
void BM_CommonWordInTurkishLineLenient(benchmark::State& state) {
    const WildcardPattern pattern = WildcardPattern::forSearchWord(u"yeryuzunde", Letters::Lenient);
    runMatch(state, pattern, turkishLine());
}
BENCHMARK(BM_CommonWordInTurkishLineLenient);

void BM_AbsentWordInTurkishLineLenient(benchmark::State& state) {
    const WildcardPattern pattern = WildcardPattern::forSearchWord(u"rahmet", Letters::Lenient);
    runMatch(state, pattern, turkishLine());
}
BENCHMARK(BM_AbsentWordInTurkishLineLenient);

// The word modes against the two above: the run found, then its place checked for a word start;
// two words, each found on its own.
void BM_CommonWordInTurkishLineWordStart(benchmark::State& state) {
    runMatch(state, WildcardPattern::forSearchWord(u"yeryüzünde", Letters::Exact, {true, false}),
             turkishLine());
}
BENCHMARK(BM_CommonWordInTurkishLineWordStart);

void BM_AbsentWordInTurkishLineWordStart(benchmark::State& state) {
    runMatch(state, WildcardPattern::forSearchWord(u"rahmet", Letters::Exact, {true, false}),
             turkishLine());
}
BENCHMARK(BM_AbsentWordInTurkishLineWordStart);

void BM_TwoWordsInTurkishLine(benchmark::State& state) {
    runMatch(state,
             WildcardPattern::forSearchWord(u"bozgunculuk allah", Letters::Exact, {false, true}),
             turkishLine());
}
BENCHMARK(BM_TwoWordsInTurkishLine);

void BM_LongWordAgainstLongLine(benchmark::State& state) {
    std::u16string word;
    while (word.size() < 10000)
        word += u"bozgunculuk ";
    word.resize(10000);
    const WildcardPattern pattern = WildcardPattern::forSearchWord(word);
    std::u16string line;
    while (line.size() < 600)
        line += turkishLine();
    line.resize(600);
    runMatch(state, pattern, line);
}
BENCHMARK(BM_LongWordAgainstLongLine);

// A long word that is not rejected by length: a 600-unit run of one letter ending in another,
// against a 1,200-unit run of the first. Partial matches restart at every position.
void BM_LongNearMissWord(benchmark::State& state) {
    std::u16string word(599, u'a');
    word += u'b';
    const WildcardPattern pattern = WildcardPattern::forSearchWord(word);
    const std::u16string line = toUpper(std::u16string(1200, u'a'));
    runMatch(state, pattern, line);
}
BENCHMARK(BM_LongNearMissWord);

// A list typed out at length: 5,000 separate letters between brackets, then a star.
void BM_LongBracketList(benchmark::State& state) {
    std::u16string word = u"[";
    for (char16_t c = 0x4E00; word.size() < 10000; c += 2)
        word += c;
    word += u"]";
    const WildcardPattern pattern = WildcardPattern::forSearchWord(word);
    std::u16string line;
    while (line.size() < 600)
        line += turkishLine();
    line.resize(600);
    runMatch(state, pattern, line);
}
BENCHMARK(BM_LongBracketList);

// One line of 5 MB, as a chapter file may hold: a thousand single-unit wildcards and a letter
// that never comes (a run of 16 words), and a common word that does.
const std::u16string& longLine() {
    static const std::u16string line = [] {
        std::u16string l;
        while (l.size() < 5'000'000)
            l += turkishLine();
        l.resize(5'000'000);
        return l;
    }();
    return line;
}

void BM_ThousandWildcardsOnFiveMegabyteLine(benchmark::State& state) {
    const WildcardPattern pattern =
        WildcardPattern::forSearchWord(std::u16string(1000, u'?') + u"§");
    runMatch(state, pattern, longLine());
}
BENCHMARK(BM_ThousandWildcardsOnFiveMegabyteLine)->Unit(benchmark::kMillisecond);

void BM_CommonWordOnFiveMegabyteLine(benchmark::State& state) {
    const WildcardPattern pattern = WildcardPattern::forSearchWord(u"*ve*bozgunculuk*yokyok");
    runMatch(state, pattern, longLine());
}
BENCHMARK(BM_CommonWordOnFiveMegabyteLine)->Unit(benchmark::kMillisecond);

// A word absent from the line, exact and lenient: the required run's search over 5 MB, with
// the letters whose forms take the most compares (i, s, ı typed plain).
void BM_AbsentWordOnFiveMegabyteLine(benchmark::State& state) {
    runMatch(state, WildcardPattern::forSearchWord(u"ışıksız"), longLine());
}
BENCHMARK(BM_AbsentWordOnFiveMegabyteLine)->Unit(benchmark::kMillisecond);

void BM_AbsentWordOnFiveMegabyteLineLenient(benchmark::State& state) {
    runMatch(state, WildcardPattern::forSearchWord(u"isiksiz", Letters::Lenient), longLine());
}
BENCHMARK(BM_AbsentWordOnFiveMegabyteLineLenient)->Unit(benchmark::kMillisecond);

void BM_UpperCaseLine(benchmark::State& state) {
    const std::u16string source =
        u"27. Onlar ki, Allah’a verdikleri sözü, söz verdikten sonra bozarlar; Allah’ın "
        u"birleştirilmesini emrettiği şeyi koparırlar ve yeryüzünde bozgunculuk yaparlar.";
    std::u16string line;
    for (auto _ : state) {
        line.assign(source);
        toUpperInPlace(line);
        benchmark::DoNotOptimize(line.data());
    }
}
BENCHMARK(BM_UpperCaseLine);

} // namespace
