// SPDX-License-Identifier: GPL-3.0-or-later
// The letter-lenient wildcard rules read plainly, for the tests and the fuzz targets: recursion
// at every star, every letter's forms worked out afresh at every comparison.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace reference {

// Matches a pattern as typed against an upper-cased text. The caller gives the upper-casing,
// so that the tests can use the program's and the fuzzer ICU's.
class LenientPattern {
public:
    using Upper = char16_t (*)(char16_t);

    LenientPattern(std::u16string_view typed, Upper upper) : p_(typed), upper_(upper) {
        for (size_t i = 0; i < p_.size() && !invalid_; ++i) {
            if (p_[i] != u'[')
                continue;
            const size_t j = i + 1 + (i + 1 < p_.size() && p_[i + 1] == u'!');
            const size_t close = p_.find(u']', j);
            if (close == std::u16string::npos) {
                invalid_ = true;
                break;
            }
            for (size_t k = j; k < close; k += (k + 2 < close && p_[k + 1] == u'-') ? 3 : 1)
                if (k + 2 < close && p_[k + 1] == u'-' && upper_(p_[k]) > upper_(p_[k + 2]))
                    invalid_ = true;
            i = close;
        }
    }

    // nullopt for an invalid pattern.
    std::optional<bool> matches(std::u16string_view upperText) {
        if (invalid_)
            return std::nullopt;
        t_ = upperText;
        memo_.assign((p_.size() + 1) * (t_.size() + 1), -1);
        return match(0, 0);
    }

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

    // Whether a unit typed in the word finds the upper-cased text unit u.
    bool finds(char16_t typed, char16_t u) const {
        return marked(typed) ? u == upper_(typed) : plain(u) == plain(upper_(typed));
    }

private:
    bool inList(std::u16string_view l, char16_t u) const {
        for (size_t k = 0; k < l.size();) {
            if (k + 2 < l.size() && l[k + 1] == u'-') {
                const char16_t lo = upper_(l[k]), hi = upper_(l[k + 2]);
                if ((lo <= u && u <= hi) || (lo <= plain(u) && plain(u) <= hi))
                    return true;
                k += 3;
            } else if (finds(l[k++], u)) {
                return true;
            }
        }
        return false;
    }

    bool match(size_t pi, size_t ti) {
        int8_t& m = memo_[pi * (t_.size() + 1) + ti];
        if (m < 0)
            m = step(pi, ti) ? 1 : 0;
        return m == 1;
    }

    bool step(size_t pi, size_t ti) {
        if (pi == p_.size())
            return ti == t_.size();
        if (p_[pi] == u'*')
            return match(pi + 1, ti) || (ti < t_.size() && match(pi, ti + 1));
        if (ti == t_.size())
            return false;
        const char16_t u = t_[ti];
        switch (p_[pi]) {
        case u'?':
            return match(pi + 1, ti + 1);
        case u'#':
            return u >= u'0' && u <= u'9' && match(pi + 1, ti + 1);
        case u'[': {
            const bool negated = p_[pi + 1] == u'!';
            const size_t j = pi + 1 + negated;
            const size_t close = p_.find(u']', j);
            return inList(std::u16string_view(p_).substr(j, close - j), u) != negated &&
                   match(close + 1, ti + 1);
        }
        default:
            return finds(p_[pi], u) && match(pi + 1, ti + 1);
        }
    }

    std::u16string p_;
    Upper upper_;
    std::u16string_view t_;
    std::vector<int8_t> memo_;
    bool invalid_ = false;
};

} // namespace reference
