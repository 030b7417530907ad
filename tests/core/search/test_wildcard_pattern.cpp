// SPDX-License-Identifier: GPL-3.0-or-later
// The search word's wildcard pattern: the rule table, the search's wrapping, invalid patterns,
// a cross-check against the shared plain matcher, short and long, and the progress questions.
#include <gtest/gtest.h>

#include <optional>
#include <random>
#include <string>
#include <vector>

#include "ReferenceMatcher.h"
#include "core/engine/CaseMapping.h"
#include "core/engine/WildcardPattern.h"

using namespace telvira;

namespace {

std::string narrow(std::u16string_view s) {
    std::string out;
    for (char16_t c : s)
        out += c < 0x80 ? char(c) : '~';
    return out;
}

// The shared plain reading of the rules in the matcher's terms: its error, and nullopt for
// the answer where the pattern is refused.
struct Reference {
    reference::Pattern rules;
    WildcardPattern::Error error;

    explicit Reference(std::u16string_view pattern)
        : rules(std::u16string(pattern)), error(reference::errorOf(rules.fault())) {}

    std::optional<bool> matches(std::u16string_view t) {
        if (!rules.valid())
            return std::nullopt;
        return rules.matches(t);
    }
};

} // namespace

TEST(WildcardPattern, FollowsTheRuleTable) {
    const struct {
        std::u16string_view pattern;
        std::u16string_view text;
        bool expected;
    } cases[] = {
        // star: any run, also an empty one; runs of stars are one star
        {u"*", u"", true},
        {u"*", u"abc", true},
        {u"a*c", u"ac", true},
        {u"a*c", u"abbc", true},
        {u"a*c", u"abcd", false},
        {u"a**b", u"ab", true},
        {u"a*a", u"a", false},
        {u"a*b*a", u"aba", true},
        {u"*ab*ab*", u"abab", true},
        {u"*ab*ab*", u"aba", false},
        {u"*aab", u"aaab", true},
        {u"*b*ab", u"bab", true},
        // question mark: exactly one unit
        {u"?", u"", false},
        {u"?", u"a", true},
        {u"?", u"ab", false},
        {u"a?c", u"abc", true},
        {u"?", u"İ", true},
        // hash: exactly one ASCII digit
        {u"#", u"0", true},
        {u"#", u"9", true},
        {u"##", u"12", true},
        {u"#", u"a", false},
        {u"#", u"/", false},
        {u"#", u":", false},
        {u"#", u"٣", false},
        {u"#", u"", false},
        // list
        {u"[abc]", u"b", true},
        {u"[abc]", u"d", false},
        {u"[abc]", u"ab", false},
        {u"[abc]", u"", false},
        {u"[qomkigeca]", u"a", true},
        {u"[acegikmoq]", u"o", true},
        {u"[acegikmoq]", u"p", false},
        // range, in code-unit order
        {u"[b-d]", u"a", false},
        {u"[b-d]", u"b", true},
        {u"[b-d]", u"c", true},
        {u"[b-d]", u"d", true},
        {u"[b-d]", u"e", false},
        {u"[a-cx-z]", u"y", true},
        {u"[a-cx-z]", u"m", false},
        {u"[a-fc-k]", u"j", true},
        {u"[a-fc-k]", u"l", false},
        {u"[A-Z]", u"Ç", false},
        {u"[c-c]", u"c", true},
        // hyphen at either end, or after a completed range, stands for itself
        {u"[-a]", u"-", true},
        {u"[-a]", u"b", false},
        {u"[a-]", u"-", true},
        {u"[a-]", u"a", true},
        {u"[a-]", u"b", false},
        {u"[a-c-e]", u"-", true},
        {u"[a-c-e]", u"e", true},
        {u"[a-c-e]", u"d", false},
        // negated list and range
        {u"[!abc]", u"d", true},
        {u"[!abc]", u"a", false},
        {u"[!abc]", u"", false},
        {u"[!a-c]", u"b", false},
        {u"[!a-c]", u"z", true},
        {u"[!-]", u"-", false},
        {u"[!-]", u"a", true},
        {u"[!!]", u"!", false},
        {u"[!]", u"x", true},
        {u"[!]", u"", false},
        {u"[!]", u"xy", false},
        // the empty list matches no unit, so its pattern never matches
        {u"[]", u"", false},
        {u"[]", u"a", false},
        {u"*[]*", u"abc", false},
        {u"[]]", u"]", false},
        // ! and ] outside brackets are ordinary
        {u"!", u"!", true},
        {u"!a", u"a", false},
        {u"]", u"]", true},
        {u"a]", u"a]", true},
        // inside a list * ? # [ ! are literal
        {u"[*]", u"*", true},
        {u"[*]", u"a", false},
        {u"[?]", u"?", true},
        {u"[?]", u"a", false},
        {u"[#]", u"#", true},
        {u"[#]", u"5", false},
        {u"[[]", u"[", true},
        {u"[[]", u"a", false},
        {u"[a!]", u"!", true},
        // the whole text against the whole pattern, units compared exactly
        {u"", u"", true},
        {u"", u"a", false},
        {u"abc", u"abc", true},
        {u"abc", u"xabc", false},
        {u"abc", u"abcx", false},
        {u"b", u"abc", false},
        {u"a*", u"ba", false},
        {u"*a", u"ab", false},
        {u"a", u"A", false},
    };
    for (const auto& c : cases) {
        const WildcardPattern p = WildcardPattern::compile(c.pattern);
        ASSERT_TRUE(p.valid()) << narrow(c.pattern);
        EXPECT_EQ(p.matches(c.text), c.expected)
            << "pattern " << narrow(c.pattern) << " text " << narrow(c.text);
    }
}

TEST(WildcardPattern, SearchWordFindsUpperCasedLinesContainingIt) {
    const struct {
        std::u16string_view word;
        std::u16string_view line;
        bool expected;
    } cases[] = {
        {u"söz", u"Allah’a verdikleri sözü, söz verdikten sonra", true},
        {u"SÖZ", u"Allah’a verdikleri sözü", true},
        {u"sözler", u"Allah’a verdikleri sözü", false},
        {u"", u"herhangi bir satır", true},
        {u"", u"", true},
        {u"iman", u"İman edenler", true},
        {u"İMAN", u"iman edenler", true},
        {u"ılık", u"Ilık bir rüzgâr", true},
        {u"ılık", u"ilik", false},
        {u"ilik", u"ılık", false},
        {u"ILIK", u"ılık", true},
        {u"[a-c]", u"B", true},
        {u"[a-c]", u"d", false},
        {u"[!a-c]", u"abc", false},
        {u"s?z", u"Söz", true},
        {u"#. ayet", u"7. Ayet", true},
        {u"ve ", u"bozarlar ve", false},
        {u"ve ", u"ve onlar", true},
        {u" ve", u"ve onlar", false},
    };
    for (const auto& c : cases) {
        const WildcardPattern p = WildcardPattern::forSearchWord(c.word);
        ASSERT_TRUE(p.valid()) << narrow(c.word);
        EXPECT_EQ(p.matches(toUpper(c.line)), c.expected)
            << "word " << narrow(c.word) << " line " << narrow(c.line);
    }
}

TEST(WildcardPattern, InvalidPatternsReportWhyAndMatchNothing) {
    using E = WildcardPattern::Error;
    const struct {
        std::u16string_view pattern;
        E error;
    } cases[] = {
        {u"[abc", E::UnclosedBracket},  {u"ab[", E::UnclosedBracket},
        {u"[!", E::UnclosedBracket},    {u"*[a-c", E::UnclosedBracket},
        {u"[z-a]", E::ReversedRange},   {u"[a-c][z-a]", E::ReversedRange},
        {u"[!b-a]*", E::ReversedRange},
    };
    for (const auto& c : cases) {
        for (const WildcardPattern& p :
             {WildcardPattern::compile(c.pattern), WildcardPattern::forSearchWord(c.pattern)}) {
            EXPECT_FALSE(p.valid()) << narrow(c.pattern);
            EXPECT_EQ(p.error(), c.error) << narrow(c.pattern);
            for (std::u16string_view text : {u"", u"a", u"z", u"[abc", u"ab[", u"abc"})
                EXPECT_FALSE(p.matches(text)) << narrow(c.pattern) << " / " << narrow(text);
        }
    }
    EXPECT_EQ(WildcardPattern::compile(u"[a-z]*").error(), E::None);
    // Upper-casing the word can reverse a range: i becomes İ, which sorts after K.
    EXPECT_EQ(WildcardPattern::forSearchWord(u"[i-k]").error(), E::ReversedRange);
}

TEST(WildcardPattern, PathologicalPatternsStillAnswer) {
    const std::u16string runOfA(600, u'a');
    const WildcardPattern stars = WildcardPattern::compile(u"*a*a*a*a*a*a*a*a*b");
    EXPECT_FALSE(stars.matches(runOfA));
    EXPECT_TRUE(stars.matches(runOfA.substr(1) + u'b'));

    std::u16string nearMiss(300, u'A');
    nearMiss += u'B';
    const WildcardPattern word = WildcardPattern::forSearchWord(nearMiss);
    EXPECT_FALSE(word.matches(std::u16string(600, u'A')));
    EXPECT_TRUE(word.matches(std::u16string(500, u'A') + nearMiss));

    std::u16string longWord;
    while (longWord.size() < 10000)
        longWord += u"a*?[!b]";
    EXPECT_FALSE(WildcardPattern::forSearchWord(longWord).matches(runOfA));
}

TEST(WildcardPattern, AgreesWithARecursiveMatcherOnRandomInput) {
    std::mt19937 rng(20240611);
    auto pick = [&](std::u16string_view from) { return from[rng() % from.size()]; };
    int valid = 0;
    int hits = 0;
    int decided = 0;
    for (int n = 0; n < 6000; ++n) {
        std::u16string pattern;
        const int pieces = int(rng() % 6);
        for (int k = 0; k < pieces; ++k) {
            if (rng() % 4 == 0) {
                pattern += u'[';
                if (rng() % 3 == 0)
                    pattern += u'!';
                for (int len = int(rng() % 8); len > 0; --len)
                    pattern += pick(u"abceg1-!*?#[");
                if (rng() % 8 != 0)
                    pattern += u']';
            } else {
                pattern += pick(u"abc1*?#!-]*");
            }
        }
        std::u16string text(rng() % 9, u'\0');
        for (char16_t& c : text)
            c = pick(u"abcdefg1-!]*[");

        Reference ref(pattern);
        const WildcardPattern p = WildcardPattern::compile(pattern);
        ASSERT_EQ(p.error(), ref.error) << narrow(pattern);
        const std::optional<bool> expected = ref.matches(text);
        ASSERT_EQ(p.matches(text), expected.value_or(false))
            << "pattern " << narrow(pattern) << " text " << narrow(text);
        // The search passes by text where the required run is not found: every match holds it.
        if (expected.value_or(false)) {
            ASSERT_NE(std::u16string_view(text).find(p.requiredRun()), std::u16string::npos)
                << "pattern " << narrow(pattern) << " text " << narrow(text);
        }
        // Where the run is said to decide, the search takes its finding for the match.
        if (p.requiredRunDecides()) {
            ASSERT_EQ(std::u16string_view(text).find(p.requiredRun()) != std::u16string::npos,
                      expected.value_or(false))
                << "pattern " << narrow(pattern) << " text " << narrow(text);
            ++decided;
        }
        valid += expected.has_value();
        hits += expected.value_or(false);
    }
    // The generator must exercise both outcomes, not only invalid or only failing patterns.
    EXPECT_GT(valid, 3000);
    EXPECT_GT(hits, 300);
    EXPECT_GT(decided, 10);
}

TEST(WildcardPattern, OnlyARunBetweenStarsDecidesByItself) {
    const std::pair<std::u16string_view, bool> cases[] = {
        {u"*VE*", true},   {u"**VE**", true},   {u"*[*]*", true},  {u"VE", false},
        {u"*VE", false},   {u"VE*", false},     {u"*V?E*", false}, {u"*VE*VE*", false},
        {u"*V[E]*", true}, {u"*V[EF]*", false}, {u"*#*", false},   {u"*[VE*", false},
    };
    for (const auto& [pattern, decides] : cases)
        EXPECT_EQ(WildcardPattern::compile(pattern).requiredRunDecides(), decides)
            << narrow(pattern);
}

// Runs longer than 64 tokens take several words of matching state; texts are made from the
// pattern itself, so they match often and fail near the end when one unit is changed.
TEST(WildcardPattern, AgreesWithARecursiveMatcherOnLongPatterns) {
    std::mt19937 rng(1337);
    auto pick = [&](std::u16string_view from) { return from[rng() % from.size()]; };
    const std::u16string_view alphabet = u"abcde01ÇĞ";
    int hits = 0;
    int misses = 0;
    for (int n = 0; n < 400; ++n) {
        std::u16string pattern;
        std::u16string text;
        for (int len = int(rng() % 8); len > 0; --len)
            text += pick(alphabet);
        const int tokens = 40 + int(rng() % 400);
        for (int k = 0; k < tokens; ++k) {
            const unsigned r = rng() % 100;
            if (r < 3) {
                pattern += u'*';
                for (int len = int(rng() % 5); len > 0; --len)
                    text += pick(alphabet);
            } else if (r < 30) {
                pattern += u'?';
                text += pick(alphabet);
            } else if (r < 38) {
                pattern += u'#';
                text += pick(u"0123456789");
            } else if (r < 50) {
                const bool negated = rng() % 3 == 0;
                pattern += negated ? u"[!a-c0]" : u"[b-dĞ]";
                text += negated ? pick(u"de1Ç") : pick(u"bcdĞ");
            } else {
                const char16_t c = pick(alphabet);
                pattern += c;
                text += c;
            }
        }
        for (int len = int(rng() % 8); len > 0; --len)
            text += pick(alphabet);
        if (rng() % 2 == 0)
            pattern = u"*" + pattern + u"*";
        if (rng() % 3 == 0 && !text.empty())
            text[rng() % text.size()] = pick(alphabet); // most often spoils the match

        const WildcardPattern p = WildcardPattern::compile(pattern);
        const std::optional<bool> expected = Reference(pattern).matches(text);
        ASSERT_TRUE(expected.has_value());
        ASSERT_EQ(p.matches(text), *expected)
            << "pattern " << narrow(pattern) << " text " << narrow(text);
        (*expected ? hits : misses) += 1;
    }
    EXPECT_GT(hits, 60);
    EXPECT_GT(misses, 60);
}

// Thousands of distinct letters with a wildcard among them would take too much mask memory;
// such a run is placed by trying every start, with the same answers.
TEST(WildcardPattern, RunsTooLargeForMasksStillFindTheirPlace) {
    std::u16string run;
    for (char16_t c = 0x4E00; run.size() < 7000; c += 2)
        run += c;
    run[3500] = u'?';
    const WildcardPattern p = WildcardPattern::forSearchWord(run);
    std::u16string line = u"önce " + run + u" sonra";
    line[5 + 3500] = u'x';
    EXPECT_TRUE(p.matches(line));
    EXPECT_TRUE(p.matches(run));
    line[5 + 3501] = u'x';
    EXPECT_FALSE(p.matches(line));
    EXPECT_FALSE(p.matches(run.substr(1)));
}

// A long line is matched with questions in between; an ordinary line is never interrupted, so
// the search's yields per line stay as they are.
TEST(WildcardPattern, AsksForLeaveInsideLongTextsOnly) {
    struct Case {
        std::u16string_view word;
        size_t length;
        bool expected;
    } cases[] = {
        {u"ve", 600, false},
        {u"ve", 8'000'000, false},
        {u"?ab#[c-e]", 3'000'000, false},
        {u"?*?*?", 3'000'000, true},
    };
    for (const Case& c : cases) {
        std::u16string line(c.length, u'A');
        const WildcardPattern p = WildcardPattern::forSearchWord(c.word);
        int asked = 0;
        EXPECT_EQ(p.matches(line, [&] { return ++asked, true; }), c.expected);
        if (c.length < 10'000 || c.expected)
            EXPECT_EQ(asked, 0) << narrow(c.word);
        else
            EXPECT_GE(asked, int(c.length / WildcardPattern::kProgressStep)) << narrow(c.word);

        // Abandoned at the first question: no match, and nothing more is asked.
        asked = 0;
        EXPECT_EQ(p.matches(line, [&] { return ++asked, false; }), c.expected);
        EXPECT_LE(asked, 1);
    }
    const std::u16string qs = std::u16string(1000, u'?') + u"§";
    const WildcardPattern p = WildcardPattern::forSearchWord(qs);
    int asked = 0;
    EXPECT_FALSE(p.matches(std::u16string(200'000, u'A'), [&] { return ++asked, true; }));
    EXPECT_GE(asked, 2); // 200,000 units times 16 words
}

// The required run's finder, sixteen and more units at a time, against the plain find: the
// places of each probe pair, texts long enough for the wide steps, runs at both ends.
TEST(WildcardPattern, RequiredRunIsFoundWhereThePlainFindFindsIt) {
    std::mt19937 rng(77);
    auto pick = [&](std::u16string_view from) { return from[rng() % from.size()]; };
    const std::u16string_view alphabet = u"AEMÖTSL ";
    for (int n = 0; n < 3000; ++n) {
        std::u16string word;
        for (int len = 1 + int(rng() % 6); len > 0; --len)
            word += pick(alphabet);
        const WildcardPattern p = WildcardPattern::compile(u"*" + word + u"*");
        ASSERT_EQ(p.requiredRun(), word);
        std::u16string text(rng() % 70, u' ');
        for (char16_t& c : text)
            c = pick(alphabet);
        for (size_t from = 0; from <= text.size(); from += 1 + rng() % 9)
            ASSERT_EQ(p.findRequiredRun(text, from), std::u16string_view(text).find(word, from))
                << "word " << narrow(word) << " text " << narrow(text) << " from " << from;
    }
    // The longest literal run of the pattern is the one required.
    EXPECT_EQ(WildcardPattern::compile(u"*A?BCD*EF[GH]IJKLM#*").requiredRun(), u"IJKLM");
    EXPECT_EQ(WildcardPattern::compile(u"*?#*").requiredRun(), u"");
}
