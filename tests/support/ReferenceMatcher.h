// SPDX-License-Identifier: GPL-3.0-or-later
// The wildcard rules read plainly, for the tests and the fuzz targets alike: recursion at every
// star and the list re-read at every comparison, each (pattern place, text place) answered once.
#pragma once

#include <cstdint>
#include <optional>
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

    // Whether a text unit belongs to a word; a place of the pattern in anchors must match
    // where a word of the text begins (the text's start, or after a unit that is none).
    using WordUnit = bool (*)(char16_t);

    explicit BasicPattern(std::u16string p, Letters letters = {}, std::vector<bool> anchors = {},
                          WordUnit wordUnit = nullptr)
        : p_(std::move(p)), letters_(letters), anchors_(std::move(anchors)), wordUnit_(wordUnit) {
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
        starMemo_.assign(memo_.size(), -1);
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

    bool starFrom(size_t pi, size_t ti) {
        int8_t& m = starMemo_[pi * (t_.size() + 1) + ti];
        if (m < 0)
            m = match(pi + 1, ti) || (ti < t_.size() && starFrom(pi, ti + 1));
        return m;
    }

    bool step(size_t pi, size_t ti) {
        if (pi < anchors_.size() && anchors_[pi] && ti > 0 && wordUnit_(t_[ti - 1]))
            return false;
        if (pi == p_.size())
            return ti == t_.size();
        // A star's anchor holds where the star starts, not at each unit it takes.
        if (p_[pi] == u'*')
            return starFrom(pi, ti);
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
    std::vector<bool> anchors_;
    WordUnit wordUnit_;
    std::u16string_view t_;
    std::vector<int8_t> memo_, starMemo_;
    Fault fault_ = Fault::None;
};

using Pattern = BasicPattern<ExactLetters>;

// Where the words of a search text begin, read unit by unit: a unit after a blank, or first,
// that is no blank, outside a bracket list (which runs from its [ and an optional ! to the next
// ]). Each word ends at the next blank outside a list.
struct TypedWord {
    size_t start, length;
};
inline std::vector<TypedWord> typedWords(std::u16string_view text) {
    std::vector<TypedWord> words;
    bool inList = false, inWord = false, listStart = false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char16_t c = text[i];
        if (!inList && c == u' ') {
            inWord = false;
            continue;
        }
        if (!inWord) {
            words.push_back({i, 0});
            inWord = true;
        }
        ++words.back().length;
        if (inList) {
            if (listStart && c == u'!') {
                listStart = false;
                continue;
            }
            listStart = false;
            inList = c != u']';
        } else if (c == u'[') {
            inList = listStart = true;
        }
    }
    return words;
}

// The search's word modes read plainly, over any letter rule: the pattern "*" + word + "*"
// with every word start of the typed text anchored (word start), or one such pattern per
// word, all of which must match (all words; a text of blanks only as typed). patternText turns
// typed text into the pattern's text (upper-cases it for the exact search). nullopt when a
// pattern is invalid.
template <class Letters, class PatternText>
std::optional<bool> searchWordMatches(std::u16string_view word, std::u16string_view upperLine,
                                      Letters letters, PatternText patternText, bool wordStart,
                                      bool allWords, bool (*wordUnit)(char16_t)) {
    auto one = [&](std::u16string_view w,
                   const std::vector<TypedWord>& starts) -> std::optional<bool> {
        std::vector<bool> anchors(w.size() + 2, false);
        if (wordStart)
            for (const TypedWord& t : starts)
                anchors[t.start + 1] = true;
        BasicPattern<Letters> p(u"*" + patternText(w) + u"*", letters, anchors, wordUnit);
        if (!p.valid())
            return std::nullopt;
        return p.matches(upperLine);
    };
    const std::vector<TypedWord> words = typedWords(word);
    if (!allWords || words.empty())
        return one(word, words);
    bool all = true;
    for (const TypedWord& t : words) {
        const std::u16string_view w = word.substr(t.start, t.length);
        const std::optional<bool> hit = one(w, {{0, w.size()}});
        if (!hit)
            return std::nullopt;
        all = all && *hit;
    }
    return all;
}

// The matcher's name for the reason the reference refuses a pattern.
inline telvira::WildcardPattern::Error errorOf(Pattern::Fault f) {
    using Error = telvira::WildcardPattern::Error;
    return f == Pattern::Fault::UnclosedBracket ? Error::UnclosedBracket
           : f == Pattern::Fault::ReversedRange ? Error::ReversedRange
                                                : Error::None;
}

} // namespace reference
