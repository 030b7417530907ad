// SPDX-License-Identifier: GPL-3.0-or-later
// The wildcard rules read plainly, for the tests and the fuzz targets alike: recursion at every
// star and the list re-read at every comparison, each (pattern place, text place) answered once.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/engine/WildcardPattern.h"

namespace reference {

// The exact search's letters: the caller gives the pattern and the text upper-cased, and a
// unit finds only itself.
struct ExactLetters {
    char16_t rangeEnd(char16_t c) const { return c; }
    bool finds(char16_t typed, char16_t c) const { return typed == c; }
    bool inRange(char16_t lo, char16_t hi, char16_t c) const { return lo <= c && c <= hi; }
};

// The wildcard rules, re-read at every step; each (pattern place, text place) answered once.
// Letters says which text unit a pattern unit or range finds.
template <class Letters> class BasicPattern {
public:
    // Why a pattern is refused: the first bracket without its close, or a range whose ends are
    // the wrong way round in a bracket before it.
    enum class Fault { None, UnclosedBracket, ReversedRange };

    explicit BasicPattern(std::u16string p, Letters letters = {})
        : p_(std::move(p)), letters_(letters) {
        for (size_t i = 0; i < p_.size() && fault_ == Fault::None; ++i) {
            if (p_[i] != u'[')
                continue;
            const size_t j = i + 1 + (i + 1 < p_.size() && p_[i + 1] == u'!');
            const size_t close = p_.find(u']', j);
            if (close == std::u16string_view::npos) {
                fault_ = Fault::UnclosedBracket;
                break;
            }
            for (size_t k = j; k < close; k += (k + 2 < close && p_[k + 1] == u'-') ? 3 : 1)
                if (k + 2 < close && p_[k + 1] == u'-' &&
                    letters_.rangeEnd(p_[k]) > letters_.rangeEnd(p_[k + 2]))
                    fault_ = Fault::ReversedRange;
            i = close;
        }
    }
    bool valid() const { return fault_ == Fault::None; }
    Fault fault() const { return fault_; }
    const Letters& letters() const { return letters_; }

    bool matches(std::u16string_view t) {
        t_ = t;
        memo_.assign((p_.size() + 1) * (t_.size() + 1), -1);
        return valid() && match(0, 0);
    }

private:
    bool inList(std::u16string_view l, char16_t c) const {
        for (size_t k = 0; k < l.size();) {
            if (k + 2 < l.size() && l[k + 1] == u'-') {
                if (letters_.inRange(l[k], l[k + 2], c))
                    return true;
                k += 3;
            } else if (letters_.finds(l[k++], c)) {
                return true;
            }
        }
        return false;
    }

    bool match(size_t pi, size_t ti) {
        int8_t& m = memo_[pi * (t_.size() + 1) + ti];
        if (m < 0)
            m = step(pi, ti);
        return m;
    }

    bool step(size_t pi, size_t ti) {
        if (pi == p_.size())
            return ti == t_.size();
        if (p_[pi] == u'*')
            return match(pi + 1, ti) || (ti < t_.size() && match(pi, ti + 1));
        if (ti == t_.size())
            return false;
        const char16_t c = t_[ti];
        switch (p_[pi]) {
        case u'?':
            return match(pi + 1, ti + 1);
        case u'#':
            return c >= u'0' && c <= u'9' && match(pi + 1, ti + 1);
        case u'[': {
            const size_t j = pi + 1 + (p_[pi + 1] == u'!');
            const size_t close = p_.find(u']', j);
            return inList(std::u16string_view(p_).substr(j, close - j), c) !=
                       (p_[pi + 1] == u'!') &&
                   match(close + 1, ti + 1);
        }
        default:
            return letters_.finds(p_[pi], c) && match(pi + 1, ti + 1);
        }
    }

    std::u16string p_;
    Letters letters_;
    std::u16string_view t_;
    std::vector<int8_t> memo_;
    Fault fault_ = Fault::None;
};

using Pattern = BasicPattern<ExactLetters>;

// The matcher's name for the reason the reference refuses a pattern.
inline telvira::WildcardPattern::Error errorOf(Pattern::Fault f) {
    using Error = telvira::WildcardPattern::Error;
    return f == Pattern::Fault::UnclosedBracket ? Error::UnclosedBracket
           : f == Pattern::Fault::ReversedRange ? Error::ReversedRange
                                                : Error::None;
}

} // namespace reference
