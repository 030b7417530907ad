// SPDX-License-Identifier: GPL-3.0-or-later
// The word-start and all-words searches: a table of cases, random patterns against the plain
// reading in ReferenceMatcher.h at every kernel tier, and the colouring's rule for both modes.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "LenientReference.h"
#include "ReferenceMatcher.h"
#include "core/engine/CaseMapping.h"
#include "core/engine/Highlighter.h"
#include "core/engine/WildcardPattern.h"
#include "core/engine/Words.h"
#include "core/text/Processor.h"

using namespace telvira;

namespace {

std::string narrow(std::u16string_view s) {
    std::string out;
    for (char16_t c : s) {
        if (c < 0x80) {
            out += char(c);
        } else {
            char buf[12];
            snprintf(buf, sizeof buf, "\\u%04X", unsigned(c));
            out += buf;
        }
    }
    return out;
}

constexpr WordModes kStart{true, false};
constexpr WordModes kAll{false, true};
constexpr WordModes kBoth{true, true};

std::optional<bool> referenceMatch(std::u16string_view word, std::u16string_view upperLine,
                                   Letters letters, WordModes modes) {
    if (letters == Letters::Lenient)
        return reference::searchWordMatches(
            word, upperLine, reference::LenientLetters{upperUnit},
            [](std::u16string_view w) { return std::u16string(w); }, modes.wordStart,
            modes.allWords, isWordUnit);
    return reference::searchWordMatches(
        word, upperLine, reference::ExactLetters{},
        [](std::u16string_view w) { return toUpper(w); }, modes.wordStart, modes.allWords,
        isWordUnit);
}

// Runs check at every kernel tier the processor has, then gives the widest back.
template <class Check> void atEveryTier(Check check) {
    const Tier widest = processorTier();
    for (int t = 0; t <= static_cast<int>(widest); ++t) {
        limitKernelTier(static_cast<Tier>(t));
        check();
    }
    limitKernelTier(widest);
}

} // namespace

TEST(WildcardPatternWordModes, FollowTheTable) {
    const struct {
        std::u16string word, line;
        WordModes modes;
        Letters letters;
        bool hit;
    } cases[] = {
        // A word start is the line's start or a place after a unit that is no letter or digit.
        {u"ev", u"evler geldi", kStart, Letters::Exact, true},
        {u"ev", u"sevgi devlet", kStart, Letters::Exact, false},
        {u"ev", u"“evinde” dedi", kStart, Letters::Exact, true},
        {u"ev", u"Onun EVİNE", kStart, Letters::Exact, true},
        {u"ev", u"3ev", kStart, Letters::Exact, false},
        {u"ev", u"ş-ev", kStart, Letters::Exact, true},
        {u"ev", u"e\u0301ev", kStart, Letters::Exact, false}, // a mark belongs to its letter
        // The first place the run stands is not a word start, a later one is.
        {u"ev*de", u"sevgi evinde", kStart, Letters::Exact, true},
        {u"ev*de", u"sevgide", kStart, Letters::Exact, false},
        // Wildcards keep their meaning inside the word; a leading one is anchored too.
        {u"?v", u"sev", kStart, Letters::Exact, false},
        {u"?v", u"ev", kStart, Letters::Exact, true},
        {u"[ds]ev", u"odev sevgi", kStart, Letters::Exact, true},
        {u"#. ayet", u"12. ayet", kStart, Letters::Exact, false},
        {u"*ev", u"sev", kStart, Letters::Exact, true},
        // A word after a blank begins a word by that blank; a leading blank is the text's.
        {u"ev ler", u"sev ler", kStart, Letters::Exact, false},
        {u"ev ler", u"bir ev ler", kStart, Letters::Exact, true},
        {u" ev", u"sev", kStart, Letters::Exact, false},
        {u" ev", u"s evi", kStart, Letters::Exact, true},
        {u"ev", u"sev", {}, Letters::Exact, true},
        // Lenient letters and the word start together.
        {u"guz", u"yüzgüzel", kStart, Letters::Lenient, false},
        {u"guz", u"çok güzel", kStart, Letters::Lenient, true},
        // All words: each in any order, each a pattern of its own.
        {u"rahmet mağfiret", u"mağfiret ve rahmet", kAll, Letters::Exact, true},
        {u"rahmet mağfiret", u"rahmet ve af", kAll, Letters::Exact, false},
        {u"rahmet mağfiret", u"rahmet mağfiret", {}, Letters::Exact, true},
        {u"rahmet mağfiret", u"mağfiret ve rahmet", {}, Letters::Exact, false},
        {u"  rahmet   mağ*t ", u"MAĞFİRET, RAHMET", kAll, Letters::Exact, true},
        {u"rahmet magfiret", u"mağfiret rahmet", kAll, Letters::Lenient, true},
        {u"ahmet ret", u"rahmet mağfiret", kAll, Letters::Exact, true},
        {u"ahmet ret", u"rahmet mağfiret", kBoth, Letters::Exact, false},
        {u"rah mağ", u"mağfiret ve rahmet", kBoth, Letters::Exact, true},
        {u"ev ev", u"sev ev", kBoth, Letters::Exact, true},
        // A list holding a blank stays one word; a text of blanks is searched as typed.
        {u"[a b]x", u"bx", kAll, Letters::Exact, true},
        {u"  ", u"a  b", kAll, Letters::Exact, true},
        {u"  ", u"a b", kAll, Letters::Exact, false},
    };
    for (const auto& c : cases) {
        const WildcardPattern p = WildcardPattern::forSearchWord(c.word, c.letters, c.modes);
        ASSERT_TRUE(p.valid()) << narrow(c.word);
        EXPECT_EQ(p.matches(toUpper(c.line)), c.hit)
            << narrow(c.word) << " / " << narrow(c.line) << " start " << c.modes.wordStart
            << " all " << c.modes.allWords;
        EXPECT_EQ(*referenceMatch(c.word, toUpper(c.line), c.letters, c.modes), c.hit)
            << "reference: " << narrow(c.word) << " / " << narrow(c.line);
    }
}

TEST(WildcardPatternWordModes, RefuseAnInvalidWordAmongValidOnes) {
    for (WordModes modes : {kAll, kBoth}) {
        EXPECT_EQ(WildcardPattern::forSearchWord(u"ev [x", Letters::Exact, modes).error(),
                  WildcardPattern::Error::UnclosedBracket);
        EXPECT_EQ(WildcardPattern::forSearchWord(u"[z-a] ev", Letters::Lenient, modes).error(),
                  WildcardPattern::Error::ReversedRange);
        EXPECT_FALSE(
            WildcardPattern::forSearchWord(u"ev [x", Letters::Exact, modes).matches(u"EV [X"));
    }
}

TEST(WildcardPatternWordModes, AgreeWithTheReferenceOnRandomInputAtEveryTier) {
    const std::u16string letters = u"aeviıİIoösçğ’'\"“-.x";
    const std::u16string syntax = u"*?#[]! ";
    std::mt19937 rng(32);
    auto pick = [&rng](std::u16string_view from) {
        return from[std::uniform_int_distribution<size_t>(0, from.size() - 1)(rng)];
    };
    const WordModes modes[] = {kStart, kAll, kBoth};
    for (int round = 0; round < 6000; ++round) {
        const bool longRun = round % 60 == 0; // a run of more than one 64-bit word
        std::u16string word;
        const size_t wlen = longRun ? 70 + rng() % 30 : 1 + rng() % 8;
        for (size_t k = 0; k < wlen; ++k)
            word += (!longRun && rng() % 4 == 0) ? pick(syntax) : pick(letters);
        std::u16string line;
        if (longRun) {
            for (char16_t c : word)
                line += rng() % 5 == 0 ? pick(letters) : c;
            line = (rng() % 2 ? u"x" : u" ") + line;
        } else {
            for (size_t k = 0, n = rng() % 16; k < n; ++k)
                line += rng() % 5 == 0 ? u' ' : pick(letters);
        }
        if (round % 3 == 1) // long enough for the wide compares of the run's search
            for (size_t k = 0; k < 40; ++k)
                line.insert(rng() % (line.size() + 1), 1, pick(letters));
        const std::u16string upper = toUpper(line);
        const WordModes m = modes[round % 3];
        const Letters l = round % 2 ? Letters::Lenient : Letters::Exact;
        const std::optional<bool> expected = referenceMatch(word, upper, l, m);
        atEveryTier([&] {
            const WildcardPattern p = WildcardPattern::forSearchWord(word, l, m);
            ASSERT_EQ(p.valid(), expected.has_value()) << narrow(word);
            if (!expected)
                return;
            ASSERT_EQ(p.matches(upper), *expected)
                << narrow(word) << " / " << narrow(line) << " start " << m.wordStart << " all "
                << m.allWords << " lenient " << (l == Letters::Lenient);
            const bool runFound = p.findRequiredRun(upper, 0) != std::u16string::npos;
            ASSERT_TRUE(runFound || !*expected) << narrow(word) << " / " << narrow(line);
            ASSERT_TRUE(runFound == *expected || !p.requiredRunDecides()) << narrow(word);
        });
    }
}

TEST(HighlighterWordModes, ColourByTheSearchsWordRules) {
    using Found = std::vector<std::pair<size_t, size_t>>;
    const struct {
        std::u16string word, text;
        WordModes modes;
        Letters letters;
        Found found;
    } cases[] = {
        {u"ev", u"sevgi evinde ev", {}, Letters::Exact, {{1, 2}, {6, 2}, {13, 2}}},
        {u"ev", u"sevgi evinde ev", kStart, Letters::Exact, {{6, 2}, {13, 2}}},
        {u"ev", u"\r\nev", kStart, Letters::Exact, {{2, 2}}},
        // Every word coloured; where two start at one place the longer.
        {u"rahmet af", u"af ve rahmet", kAll, Letters::Exact, {{0, 2}, {6, 6}}},
        {u"ra rahmet", u"rahmet", kAll, Letters::Exact, {{0, 6}}},
        {u"et me", u"rahmet", kAll, Letters::Exact, {{3, 2}, {4, 2}}},
        {u"rahmet af", u"af rahmet", {}, Letters::Exact, {}},
        {u"ah af", u"rahmet af", kBoth, Letters::Exact, {{7, 2}}},
        {u"guz ic", u"güzel İçin ic", kAll, Letters::Lenient, {{0, 3}, {6, 2}, {11, 2}}},
        // The wildcards are plain units here, as in the default colouring.
        {u"e? x", u"e? ex x", kAll, Letters::Exact, {{0, 2}, {4, 1}, {6, 1}}},
        {u"  ", u"a  b", kAll, Letters::Exact, {{1, 2}}},
    };
    for (const auto& c : cases) {
        Highlighter finder(c.word, c.letters, c.modes);
        Found found;
        for (size_t from = 0;;) {
            const size_t at = finder.next(c.text, from);
            if (at == std::u16string::npos)
                break;
            found.emplace_back(at, finder.length());
            from = at + 1;
        }
        EXPECT_EQ(found, c.found) << narrow(c.word) << " / " << narrow(c.text);
    }
}

TEST(HighlighterWordModes, StartAfreshWhenTheTextChangedAndJoinRuns) {
    Highlighter finder(u"ev ok", Letters::Exact, kAll);
    EXPECT_EQ(finder.next(u"ok ev", 0), 0u);
    finder.restart();
    EXPECT_EQ(finder.next(u"ev ok", 0), 0u);
    EXPECT_EQ(finder.next(u"ev ok", 1), 3u);
    Highlighter runs(u"ra rahmet et", Letters::Exact, kBoth);
    const std::vector<ColourRun> r = runs.runs(u"rahmet ve et");
    ASSERT_EQ(r.size(), 2u);
    EXPECT_EQ(r[0].start, 0u);
    EXPECT_EQ(r[0].length, 6u);
    EXPECT_EQ(r[1].start, 10u);
    EXPECT_EQ(r[1].length, 2u);
}
