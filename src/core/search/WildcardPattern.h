// The search word's wildcard pattern: * ? # [list] [!list], compiled once and matched against
// whole lines in time proportional to line length times pattern length.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace telvira {

class WildcardPattern {
public:
    enum class Error { None, UnclosedBracket, ReversedRange };

    // Compiles the pattern text exactly as given (the caller upper-cases it).
    static WildcardPattern compile(std::u16string_view pattern);
    // The search's pattern: "*" + word + "*", upper-cased as a whole.
    static WildcardPattern forSearchWord(std::u16string_view word);

    bool valid() const { return error_ == Error::None; }
    Error error() const { return error_; }

    // Whole-text match, code units compared exactly. An invalid pattern matches nothing.
    // Allocates nothing.
    bool matches(std::u16string_view text) const;

private:
    enum class Kind : uint8_t { Literal, AnyUnit, Digit, Set };

    // One unit of text; stars are not tokens, they separate segments.
    struct Token {
        Kind kind;
        bool negated;   // Set only
        char16_t unit;  // Literal only
        uint32_t first; // Set only: index into ranges_
        uint32_t count; // Set only: number of ranges
    };

    // A run of tokens between stars. When every token is a literal, the run is searched for
    // with a prefix table, so a long word costs line length plus word length, not their product.
    struct Segment {
        uint32_t first;
        uint32_t count;
        bool allLiteral;
        std::u16string literal;
        std::vector<uint32_t> border; // allLiteral only: longest proper border of each prefix
    };

    struct Range {
        char16_t lo;
        char16_t hi;
    };

    bool tokenMatches(const Token& t, char16_t c) const;
    bool segmentMatchesAt(const Segment& s, std::u16string_view text, size_t pos) const;
    size_t findSegment(const Segment& s, std::u16string_view text, size_t from) const;

    Error error_ = Error::None;
    bool hasStar_ = false;
    bool leadingStar_ = false;
    bool trailingStar_ = false;
    size_t minLength_ = 0; // number of tokens: every token takes exactly one unit
    std::vector<Token> tokens_;
    std::vector<Range> ranges_;
    std::vector<Segment> segments_;
};

} // namespace telvira
