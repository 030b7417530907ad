// SPDX-License-Identifier: GPL-3.0-or-later
// The letter-lenient wildcard rules read plainly, for the tests and the fuzz targets: recursion
// at every star, every letter's forms worked out afresh at every comparison.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ReferenceMatcher.h"

namespace reference {

// The lenient search's letters. The caller gives the upper-casing, so that the tests can use
// the program's and the fuzzer ICU's.
struct LenientLetters {
    using Upper = char16_t (*)(char16_t);
    Upper upper;

    // The Turkish letters and the circumflexed vowels, which typed as such find themselves
    // and their capitals only.
    static bool marked(char16_t c) {
        return std::u16string_view(u"çÇğĞıİîÎöÖşŞüÜûÛâÂ").find(c) != std::u16string_view::npos;
    }

    static char16_t plain(char16_t u) {
        switch (u) {
        case u'Ç':
            return u'C';
        case u'Ğ':
            return u'G';
        case u'İ':
        case u'Î':
            return u'I';
        case u'Ö':
            return u'O';
        case u'Ş':
            return u'S';
        case u'Ü':
        case u'Û':
            return u'U';
        case u'Â':
            return u'A';
        case u'’':
        case u'‘':
        case u'ʼ':
            return u'\'';
        case u'“':
        case u'”':
            return u'"';
        default:
            return u;
        }
    }

    char16_t rangeEnd(char16_t c) const { return upper(c); }
    // Whether a unit typed in the word finds the upper-cased text unit u.
    bool finds(char16_t typed, char16_t u) const {
        return marked(typed) ? u == upper(typed) : plain(u) == plain(upper(typed));
    }
    // A range's ends are upper-cased, not folded; a text letter is in it in either form.
    bool inRange(char16_t lo, char16_t hi, char16_t u) const {
        lo = upper(lo), hi = upper(hi);
        return (lo <= u && u <= hi) || (lo <= plain(u) && plain(u) <= hi);
    }
};

// Matches a pattern as typed against an upper-cased text.
class LenientPattern {
public:
    using Upper = LenientLetters::Upper;

    LenientPattern(std::u16string_view typed, Upper upper)
        : p_(std::u16string(typed), LenientLetters{upper}) {}

    // nullopt for an invalid pattern.
    std::optional<bool> matches(std::u16string_view upperText) {
        if (!p_.valid())
            return std::nullopt;
        return p_.matches(upperText);
    }

    static bool marked(char16_t c) { return LenientLetters::marked(c); }
    static char16_t plain(char16_t u) { return LenientLetters::plain(u); }
    bool finds(char16_t typed, char16_t u) const { return p_.letters().finds(typed, u); }

private:
    BasicPattern<LenientLetters> p_;
};

} // namespace reference
