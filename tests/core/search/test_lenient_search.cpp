// SPDX-License-Identifier: GPL-3.0-or-later
// The letter-lenient search: the table of letter forms, marks, apostrophes, quotation marks,
// wildcards and lists against the matcher and a plain reference; random patterns against the
// reference; the colouring and the chapter search in the same mode.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "FormHarness.h"
#include "LenientReference.h"
#include "core/engine/CaseMapping.h"
#include "core/engine/WildcardPattern.h"
#include "core/search/MatchHighlighter.h"
#include "core/search/VerseSearch.h"
#include "core/text/Processor.h"

using namespace telvira;

namespace {

std::string narrow(std::u16string_view s) {
    std::string out;
    for (char16_t c : s) {
        if (c < 0x80) {
            out += char(c);
        } else {
            // A unit is at most 0xFFFF, so the escape takes six characters and the terminator a
            // seventh.
            char buf[12];
            snprintf(buf, sizeof buf, "\\u%04X", unsigned(c));
            out += buf;
        }
    }
    return out;
}

WildcardPattern lenientWord(std::u16string_view word) {
    return WildcardPattern::forSearchWord(word, Letters::Lenient);
}

// The stars let the reference find the word anywhere in the text, as the search word does. Without
// them the pattern would have to cover the whole text.
reference::LenientPattern referenceWord(std::u16string_view word) {
    return reference::LenientPattern(u"*" + std::u16string(word) + u"*", upperUnit);
}

} // namespace

// Runs each row through the matcher and the reference, so a rule changed in just one of them shows
// up here. A new letter form needs a row for each direction, since a plain letter finds its marked
// form but not the reverse.
TEST(LetterFold, FollowsTheLetterTable) {
    const struct {
        std::u16string word, text;
        bool hit;
    } cases[] = {
        // Each plain letter finds its forms in either case; a marked one finds itself only.
        {u"c", u"ç", true},
        {u"C", u"ç", true},
        {u"c", u"Ç", true},
        {u"ç", u"c", false},
        {u"Ç", u"C", false},
        {u"ç", u"Ç", true},
        {u"Ç", u"ç", true},
        {u"g", u"ğ", true},
        {u"G", u"Ğ", true},
        {u"ğ", u"g", false},
        {u"Ğ", u"G", false},
        {u"ğ", u"Ğ", true},
        {u"o", u"ö", true},
        {u"O", u"Ö", true},
        {u"ö", u"o", false},
        {u"Ö", u"ö", true},
        {u"s", u"ş", true},
        {u"S", u"Ş", true},
        {u"ş", u"s", false},
        {u"Ş", u"ş", true},
        {u"u", u"ü", true},
        {u"u", u"û", true},
        {u"U", u"Û", true},
        {u"ü", u"u", false},
        {u"ü", u"û", false},
        {u"û", u"u", false},
        {u"û", u"ü", false},
        {u"Ü", u"ü", true},
        {u"û", u"Û", true},
        {u"a", u"â", true},
        {u"A", u"Â", true},
        {u"â", u"a", false},
        {u"Â", u"â", true},
        {u"c", u"C", true},
        {u"e", u"é", false},
        {u"n", u"ñ", false},
        // The Turkish i rule: plain i and I find every i; ı and İ keep their own letter.
        {u"i", u"i", true},
        {u"i", u"ı", true},
        {u"i", u"İ", true},
        {u"i", u"I", true},
        {u"i", u"î", true},
        {u"i", u"Î", true},
        {u"I", u"i", true},
        {u"I", u"ı", true},
        {u"I", u"İ", true},
        {u"I", u"î", true},
        {u"ı", u"ı", true},
        {u"ı", u"I", true},
        {u"ı", u"i", false},
        {u"ı", u"İ", false},
        {u"ı", u"î", false},
        {u"İ", u"İ", true},
        {u"İ", u"i", true},
        {u"İ", u"ı", false},
        {u"İ", u"I", false},
        {u"î", u"Î", true},
        {u"î", u"i", false},
        {u"Î", u"ı", false},
        // Words.
        {u"gunes", u"Güneş doğdu", true},
        {u"gunes", u"guneş", true},
        {u"GUNES", u"güneş", true},
        {u"güneş", u"gunes", false},
        {u"güneş", u"GÜNEŞ", true},
        {u"guneş", u"güneş", true},
        {u"guneş", u"günes", false},
        {u"isik", u"ışık", true},
        {u"ışık", u"IŞIK", true},
        {u"ışık", u"işik", false},
        {u"ışık", u"isik", false},
        {u"seytan", u"şeytan", true},
        {u"kuran", u"Kur'ân", false},
        {u"kur'an", u"Kur’ân", true},
        // Apostrophes find each other, and quotation marks do; the two sorts stay apart.
        {u"a'b", u"a’b", true},
        {u"a'b", u"a‘b", true},
        {u"a'b", u"aʼb", true},
        {u"a’b", u"a'b", true},
        {u"a‘b", u"aʼb", true},
        {u"aʼb", u"a’b", true},
        {u"\"x\"", u"“x”", true},
        {u"“x”", u"\"x\"", true},
        {u"”x“", u"“x”", true},
        {u"'", u"\"", false},
        {u"\"", u"’", false},
        {u"’", u"”", false},
        // Wildcards keep their meaning.
        {u"g?nes", u"güneş", true},
        {u"g*ş", u"gökleş", true},
        {u"g*ş", u"gökles", false},
        {u"a#", u"â7", true},
        {u"?", u"ğ", true},
        // A list item folds as a typed letter; ranges take a letter by its exact or plain form.
        {u"[cg]ok", u"çok", true},
        {u"[çg]ok", u"cok", false},
        {u"[çg]ok", u"ğok", true},
        {u"[!g]ok", u"ğok", false},
        {u"[!ç]ok", u"cok", true},
        {u"[!ç]ok", u"çok", false},
        {u"[g]", u"ğ", true},
        {u"[ğ]", u"g", false},
        {u"[']", u"’", true},
        {u"[a-d]", u"ç", true},
        {u"[a-d]", u"â", true},
        {u"[a-c]", u"ğ", false},
        {u"[h-j]", u"İ", true},
        {u"[h-j]", u"ı", true},
        {u"[h-j]", u"î", true},
        {u"[ş-ş]", u"ş", true},
        {u"[ş-ş]", u"s", false},
        {u"[*]", u"*", true},
        {u"[*]", u"x", false},
    };
    for (const auto& c : cases) {
        const std::u16string upper = toUpper(c.text);
        EXPECT_EQ(lenientWord(c.word).matches(upper), c.hit)
            << narrow(c.word) << " in " << narrow(c.text);
        // The reference returns an optional. An empty one equals neither true nor false, so a
        // pattern it refuses fails the row whatever `hit` says.
        EXPECT_EQ(referenceWord(c.word).matches(upper), c.hit)
            << "reference: " << narrow(c.word) << " in " << narrow(c.text);
    }
}

// A refused pattern is reported by `valid()`, and `matches` then answers false. The reference
// reports it with an empty result instead.
TEST(LetterFold, RefusesWhatTheExactSearchRefuses) {
    // Two words leave their list open and two hold a range that runs backwards: z comes after a,
    // and so does ı, both as typed and as its capital I.
    for (std::u16string word : {u"[abc", u"[z-a]", u"[ı-a]", u"x[!"}) {
        EXPECT_FALSE(lenientWord(word).valid()) << narrow(word);
        EXPECT_FALSE(WildcardPattern::forSearchWord(word).valid()) << narrow(word);
        EXPECT_FALSE(referenceWord(word).matches(u"X").has_value()) << narrow(word);
        EXPECT_FALSE(lenientWord(word).matches(u"ABC"));
    }
}

// Random patterns and texts over the letters that fold, their forms and the wildcards: the
// matcher, its required run and the reference agree.
TEST(LetterFold, AgreesWithTheReferenceOnRandomInput) {
    const std::u16string letters = u"acgiıİIîoösşuüûâçğĞAÇe'’ʼ\"“x";
    const std::u16string syntax = u"*?#[]!-";
    std::mt19937 rng(21);
    // The distribution includes both ends, hence the size less one. It draws from the shared
    // generator, so one more or one fewer draw anywhere changes all later rounds.
    auto pick = [&rng](std::u16string_view from) {
        return from[std::uniform_int_distribution<size_t>(0, from.size() - 1)(rng)];
    };
    for (int round = 0; round < 20000; ++round) {
        // Every fiftieth round takes a pattern of 70 to 149 letters with no wildcards, so its run
        // is longer than 64 units. The other rounds take 0 to 8 units, about a quarter of them
        // syntax, which includes the empty pattern.
        const bool longRun = round % 50 == 0; // runs of more than one 64-bit word
        std::u16string pattern;
        const size_t plen = longRun ? 70 + rng() % 80 : rng() % 9;
        for (size_t k = 0; k < plen; ++k)
            pattern += (!longRun && rng() % 4 == 0) ? pick(syntax) : pick(letters);
        std::u16string text;
        if (longRun) {
            // Every letter of the pattern in one of the forms that fold alike.
            for (char16_t c : pattern)
                text += rng() % 3 == 0 ? pick(letters) : c;
            // The padding moves the copied pattern to offset 2, away from both ends of the text.
            text = u"xx" + text + u"x";
        } else {
            // `n` is drawn once in the initialiser. Calling `rng()` in the condition would draw a
            // new limit at every step. The digits give # something to match.
            for (size_t k = 0, n = rng() % 12; k < n; ++k)
                text += rng() % 6 == 0 ? char16_t(u'0' + rng() % 10) : pick(letters);
        }
        // Forty single insertions at random places, the end included, bring even an empty text to
        // 40 units.
        if (round % 3 == 1) // long enough for the wide compares of the run's search
            for (size_t k = 0; k < 40; ++k)
                text.insert(rng() % (text.size() + 1), 1, pick(letters));
        const std::u16string upper = toUpper(text);
        // The bare pattern must cover the whole text here. The same pattern as a search word,
        // which may match anywhere, is checked further down.
        const WildcardPattern p = WildcardPattern::compile(pattern, Letters::Lenient);
        const auto expected = reference::LenientPattern(pattern, upperUnit).matches(upper);
        ASSERT_EQ(p.valid(), expected.has_value()) << narrow(pattern);
        // Random brackets often make a refused pattern. Both sides have agreed on that by now, and
        // the lines below dereference the reference's result, so the round must end here.
        if (!expected)
            continue;
        ASSERT_EQ(p.matches(upper), *expected) << narrow(pattern) << " / " << narrow(text);
        const WildcardPattern word = lenientWord(pattern);
        // Dereferenced without a check: stars around a pattern that was accepted above leave it
        // acceptable.
        const bool wordHit = *referenceWord(pattern).matches(upper);
        ASSERT_EQ(word.matches(upper), wordHit) << narrow(pattern) << " / " << narrow(text);
        // The required run is a necessary condition, and all of it where it decides.
        const bool runFound = word.findRequiredRun(upper, 0) != std::u16string::npos;
        // A hit without the run fails the first check. A run without a hit is allowed, since the
        // wildcards around it may still fail, unless `requiredRunDecides()` says that the run
        // alone settles the answer.
        ASSERT_TRUE(runFound || !wordHit) << narrow(pattern) << " / " << narrow(text);
        ASSERT_TRUE(runFound == wordHit || !word.requiredRunDecides())
            << narrow(pattern) << " / " << narrow(text);
    }
}

// Long texts go through the wide compares of the required run's search; each place of the
// run is tried at every offset and in every form, at every kernel tier the processor has.
TEST(LetterFold, RequiredRunIsFoundAtEveryPlaceAndInEveryFormAtEveryTier) {
    // With no wildcard in the word, the run is the whole word. It mixes letters that fold (a, g,
    // i), an apostrophe, and ı, which finds only the dotless capital.
    const WildcardPattern p = lenientWord(u"kagıt'i");
    ASSERT_TRUE(p.requiredRunDecides());
    // Written in capitals because `findRequiredRun` is given upper-cased text.
    const std::u16string forms[] = {u"KAGIT'I", u"KÂĞIT’İ", u"KAĞIT‘Î", u"KÂGITʼI"};
    for (const Tier tier : {Tier::Avx2, Tier::Sse2, Tier::Plain}) {
        // A tier above the processor's own is skipped, as its instructions could not run here.
        if (processorTier() < tier)
            continue;
        // The call returns the earlier limit, which is put back at the end of the loop body. The
        // checks in between are EXPECTs for that reason: a failing ASSERT would leave the test
        // before the limit is restored.
        const Tier before = limitKernelTier(tier);
        SCOPED_TRACE(static_cast<int>(tier));
        for (const std::u16string& form : forms) {
            for (size_t at = 0; at < 70; ++at) {
                // The filler A also fits the second letter of the run, so a compare that looked at
                // that place alone would stop everywhere. The last offset is 69, and 69 + 7 = 76
                // still fits in 80, so the replacement keeps the length.
                std::u16string text(80, u'A');
                text.replace(at, form.size(), form);
                EXPECT_EQ(p.findRequiredRun(text, 0), at) << narrow(form) << " at " << at;
                // The start offset is inclusive: searching from `at` would find the run, while one
                // unit further on there is no second one.
                EXPECT_EQ(p.findRequiredRun(text, at + 1), std::u16string::npos);
                text[at + 3] = u'I'; // ı typed: the dotless letter only
                EXPECT_EQ(p.findRequiredRun(text, 0), at);
                // Index 3 of the run is the typed ı. The dotted capital there must lose the match,
                // although the same capital is accepted for the final i.
                text[at + 3] = u'İ';
                EXPECT_EQ(p.findRequiredRun(text, 0), std::u16string::npos);
            }
        }
        limitKernelTier(before);
    }
}

namespace {

struct MatchHighlighterLenientTest : ::testing::Test {
    test::FormHarness h;
    MainForm& f = h.form;

    // Sets the mode on every call, before colouring. The highlighter keeps it afterwards, so a
    // test that wants exact colouring has to set that itself.
    std::vector<size_t> colour(std::u16string pane, std::u16string word) {
        f.pane.setText(std::move(pane));
        f.typeSearchWord(std::move(word));
        h.events.highlighter().setLetters(Letters::Lenient);
        h.events.highlighter().colourMatches(1);
        std::vector<size_t> starts;
        for (const auto& s : f.pane.spans()) {
            // Letters fold one unit to one unit, so each coloured stretch is as long as the typed
            // word.
            EXPECT_EQ(s.length, f.searchBox.text().size());
            starts.push_back(s.start);
        }
        return starts;
    }
};

} // namespace

TEST_F(MatchHighlighterLenientTest, ColoursWhatTheLenientRuleFindsAndOnlyThat) {
    // In aâaâa the word aa starts at 0, 1, 2 and 3 because a finds â too, while âa starts only at
    // 1 and 3, where the â stands. Overlapping places all count.
    const struct {
        std::u16string pane, word;
        std::vector<size_t> starts;
    } cases[] = {
        {u"güneş gunes GÜNEŞ guneş", u"gunes", {0, 6, 12, 18}},
        {u"güneş gunes GÜNEŞ guneş", u"güneş", {0, 12}},
        {u"ışık isik IŞIK işik", u"ışık", {0, 10}},
        {u"ışık isik IŞIK İşik", u"isik", {0, 5, 10, 15}},
        {u"Allah’a Allah'a Allahʼa", u"allah'a", {0, 8, 16}},
        {u"“söz” \"söz\"", u"\"söz\"", {0, 6}},
        {u"aâaâa", u"aa", {0, 1, 2, 3}},
        {u"aâaâa", u"âa", {1, 3}},
        {u"ğgğg", u"ğg", {0, 2}},
        {u"g?n güneş", u"g?n", {0}}, // the colouring takes wildcards literally
    };
    for (const auto& c : cases) {
        EXPECT_EQ(colour(c.pane, c.word), c.starts) << narrow(c.word);
    }
}

// Every place where each unit of the word finds the pane's unit, overlaps included.
TEST_F(MatchHighlighterLenientTest, AgreesWithAPlaceByPlaceCheckOnRandomPanes) {
    const std::u16string letters = u"agğiıİIoöuüû'’ ";
    std::mt19937 rng(4);
    // The empty pattern is never matched; the object only supplies `finds`, the rule for a single
    // pair of units.
    reference::LenientPattern rules(u"", upperUnit);
    for (int round = 0; round < 300; ++round) {
        std::u16string pane, word;
        for (size_t k = 0, n = 1 + rng() % 40; k < n; ++k)
            pane += letters[rng() % letters.size()];
        for (size_t k = 0, n = 1 + rng() % 3; k < n; ++k)
            word += letters[rng() % letters.size()];
        // `finds` takes the word's unit as typed and the pane's unit upper-cased. Upper-casing
        // keeps the length, so an index into `upper` is also a place in the pane.
        const std::u16string upper = toUpper(pane);
        std::vector<size_t> expected;
        // Written as a sum because the pane can be shorter than the word: 1 - 3 in size_t would
        // wrap to a huge number, while 0 + 3 <= 1 simply ends the loop.
        for (size_t at = 0; at + word.size() <= pane.size(); ++at) {
            bool all = true;
            for (size_t q = 0; q < word.size() && all; ++q)
                all = rules.finds(word[q], upper[at + q]);
            if (all)
                expected.push_back(at);
        }
        ASSERT_EQ(colour(pane, word), expected) << narrow(word) << " in " << narrow(pane);
    }
}

TEST_F(MatchHighlighterLenientTest, ExactColouringIsBackWhenTheModeIsReset) {
    // The result is not used. The call puts the highlighter in lenient mode, in which both words
    // would be coloured, so the single span at 6 shows that the mode was really reset.
    colour(u"güneş gunes", u"gunes");
    f.pane.setText(u"güneş gunes");
    h.events.highlighter().setLetters(Letters::Exact);
    h.events.highlighter().colourMatches(1);
    ASSERT_EQ(f.pane.spans().size(), 1u);
    EXPECT_EQ(f.pane.spans()[0].start, 6u);
}

TEST(LetterFold, ChapterSearchFindsEveryFormOfTheWord) {
    test::FormHarness h;
    h.writeSmallCorpus(3);
    // The expectations below count on three lines here, the title first, which makes the first
    // verse added `lines[3]`.
    std::vector<std::u16string> lines = test::FormHarness::chapterLines(2, 0);
    lines.push_back(u"1. Güneş doğdu.");
    lines.push_back(u"2. Ay ve gunes.");
    lines.push_back(u"3. GÜNES batti.");
    lines.push_back(u"4. Günüş değil.");
    h.data.writeChapter(2, lines);
    h.start();
    MainForm& f = h.form;
    f.chooseScope(0);
    // The word günes finds Güneş and GÜNES, as its plain s takes ş too, but not gunes, as its ü is
    // exact. Günüş is found by none of the three: its fourth letter is ü where they have e.
    for (const std::u16string word : {u"gunes", u"günes", u"güneş"}) {
        f.pane.setText(u"");
        h.events.verseSearch().search(lenientWord(word));
        std::vector<std::u16string> found = f.lineLists().hits().entries();
        std::vector<std::u16string> expected;
        if (word == u"gunes")
            expected = {lines[3], lines[4], lines[5]};
        else if (word == u"günes")
            expected = {lines[3], lines[5]};
        else
            expected = {lines[3]};
        // A hit is listed as the chapter's title, a dash and the verse's line.
        for (auto& e : expected)
            e = lines[0] + u" - " + e;
        EXPECT_EQ(found, expected) << narrow(word);
    }
}
