// SPDX-License-Identifier: GPL-3.0-or-later
// The search word's wildcard pattern: * ? # [list] [!list], compiled once and matched against
// whole lines in time proportional to line length times the pattern's length in 64-unit words.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/engine/LetterFold.h"
#include "core/engine/Words.h"

namespace telvira {

class WildcardPattern {
public:
    enum class Error { None, UnclosedBracket, ReversedRange };

    // Asked now and then while one long text is matched; answering false abandons the match.
    using Progress = std::function<bool()>;
    // Work between two questions, counted in text units times 64-unit words of the pattern:
    // about a millisecond. A line of ordinary length is matched without asking.
    static constexpr size_t kProgressStep = size_t(1) << 20;

    // Exact: compiles the pattern text exactly as given (the caller upper-cases it). Lenient:
    // the pattern as typed; each letter, in the text and in a list, finds what
    // lenientChoice() gives for it, and a range [x-y] takes a letter whose upper-cased or
    // plain form lies between the capitals of x and y. The text is upper-cased in both modes.
    static WildcardPattern compile(std::u16string_view pattern, Letters letters = Letters::Exact);
    // The search's pattern: "*" + word + "*", upper-cased as a whole (Exact) or letter by
    // letter (Lenient). The search and the command line take the mode from here and nowhere
    // else: VerseSearch::search(word, forSearchWord(word, letters, modes)) matches the same
    // upper-cased chapter text in every mode. Word start: the word's first unit must stand
    // where a word of the line begins, unless the word begins with a blank or a star (its
    // later words follow a blank, so they begin a word wherever they match). All words: one
    // such pattern per word of searchWords(word), all of which must match; a text of blanks
    // only is searched as typed.
    static WildcardPattern forSearchWord(std::u16string_view word, Letters letters = Letters::Exact,
                                         WordModes modes = {});

    bool valid() const { return error_ == Error::None; }
    Error error() const { return error_; }

    // Whole-text match, code units compared exactly. An invalid pattern matches nothing.
    // Allocates nothing unless a run between stars is longer than 1,024 units.
    bool matches(std::u16string_view text) const;
    // The same, asking progress after every kProgressStep of work; an abandoned match counts
    // as no match.
    bool matches(std::u16string_view text, const Progress& progress) const;

    // The longest run of literal units that every matching text contains; empty when the
    // pattern has none. A text in which it does not occur cannot match, so a search can skip
    // to its next occurrence over many lines at once. Lenient: the run in plain form, and it
    // occurs where a text holds one of the forms it finds.
    std::u16string_view requiredRun() const { return requiredRun_; }
    // The first place at or after from where requiredRun() occurs in text, or npos.
    size_t findRequiredRun(std::u16string_view text, size_t from) const;
    // True when the pattern is the run between two stars: a text matches exactly when the run
    // occurs in it, so finding it is the whole match.
    bool requiredRunDecides() const { return runDecides_; }

private:
    enum class Kind : uint8_t { Literal, AnyUnit, Digit, Set };

    // One unit of text; stars are not tokens, they separate segments.
    struct Token {
        Kind kind;
        bool negated;   // Set only
        char16_t unit;  // Literal; for the Set of one letter's lenient choices, its plain form
        uint32_t first; // Set only: index into ranges_
        uint32_t count; // Set only: number of ranges
    };

    // How a segment finds its leftmost place.
    enum class Method : uint8_t {
        Literal,     // prefix table over the literal run
        BitParallel, // one bit per token, a mask per class of units that all tokens treat alike
        Scan,        // token by token at every start, when the masks would take too much memory
    };

    // A run of tokens between stars; every token takes exactly one unit.
    struct Segment {
        uint32_t first = 0;
        uint32_t count = 0;
        Method method = Method::Literal;
        std::u16string literal;       // Literal: the run
        std::vector<uint32_t> border; // Literal: longest proper border of each prefix
        uint32_t words = 0;           // BitParallel: 64-bit words per mask
        std::vector<uint32_t> cuts;   // BitParallel: first unit of every class but the first
        std::vector<uint32_t> low;    // BitParallel: class of each unit below 256
        std::vector<uint64_t> masks;  // BitParallel: per class, bit k set when token k accepts
        bool anchored = false;        // starts only where a word of the text begins
    };

    struct Range {
        char16_t lo;
        char16_t hi;
    };

    class Budget;

    static WildcardPattern compileWith(std::u16string_view pattern, Letters letters,
                                       bool anchorFirst);
    static WildcardPattern allOf(std::vector<WildcardPattern> parts);

    bool tokenMatches(const Token& t, char16_t c) const;
    bool segmentMatchesAt(const Segment& s, std::u16string_view text, size_t pos) const;
    size_t findSegment(const Segment& s, std::u16string_view text, size_t from, Budget& b) const;
    size_t findLiteral(const Segment& s, std::u16string_view text, size_t from, Budget& b) const;
    size_t findBitParallel(const Segment& s, std::u16string_view text, size_t from,
                           Budget& b) const;
    template <bool Anchored>
    size_t shiftAnd(const Segment& s, std::u16string_view text, size_t from, Budget& b) const;
    size_t findByScan(const Segment& s, std::u16string_view text, size_t from, Budget& b) const;
    bool matchesWith(std::u16string_view text, Budget& b) const;
    std::u16string longestLiteralRun(uint32_t* firstToken = nullptr) const;
    void prepareLenientRun(uint32_t firstToken);
    void chooseProbes();
    void prepare(Segment& s, size_t& maskWords);

    Error error_ = Error::None;
    bool hasStar_ = false;
    bool leadingStar_ = false;
    bool trailingStar_ = false;
    size_t minLength_ = 0; // number of tokens: every token takes exactly one unit
    std::vector<Token> tokens_;
    std::vector<Range> ranges_;
    std::vector<Segment> segments_;
    std::u16string requiredRun_;
    size_t probeA_ = 0, probeB_ = 0; // the places in it compared first
    bool runDecides_ = false;
    bool runAtWordStart_ = false; // word start: the run decides where it begins a word
    bool lenient_ = false;
    ChoiceRun lenientRun_; // Lenient: the required run's choices
    // All words: every part must match; the required run is that of parts_[runPart_].
    std::vector<WildcardPattern> parts_;
    size_t runPart_ = 0;
};

} // namespace telvira
