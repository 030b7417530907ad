// The search word's wildcard pattern. Every token other than a star takes exactly one unit, so
// the runs between stars can be placed leftmost one after another without ever backtracking.
#include "core/search/WildcardPattern.h"

#include <algorithm>
#include <string>

#include "core/search/CaseMapping.h"

namespace telvira {
namespace {
constexpr size_t kNotFound = std::u16string_view::npos;
// Up to this many ranges a straight scan beats a binary search.
constexpr uint32_t kLinearRanges = 4;
} // namespace

WildcardPattern WildcardPattern::forSearchWord(std::u16string_view word) {
    std::u16string text;
    text.reserve(word.size() + 2);
    text += u'*';
    text += word;
    text += u'*';
    toUpperInPlace(text);
    return compile(text);
}

WildcardPattern WildcardPattern::compile(std::u16string_view p) {
    WildcardPattern w;
    const size_t n = p.size();
    Segment current{0, 0, true, {}, {}};
    auto closeSegment = [&] {
        if (current.count > 0)
            w.segments_.push_back(std::move(current));
        current = Segment{static_cast<uint32_t>(w.tokens_.size()), 0, true, {}, {}};
    };
    auto add = [&](Token t) {
        w.tokens_.push_back(t);
        ++current.count;
        if (t.kind == Kind::Literal)
            current.literal += t.unit;
        else
            current.allLiteral = false;
    };

    for (size_t i = 0; i < n; ++i) {
        const char16_t c = p[i];
        if (c == u'*') {
            w.hasStar_ = true;
            if (w.tokens_.empty())
                w.leadingStar_ = true;
            closeSegment();
            continue;
        }
        if (c == u'?') {
            add({Kind::AnyUnit, false, 0, 0, 0});
            continue;
        }
        if (c == u'#') {
            add({Kind::Digit, false, 0, 0, 0});
            continue;
        }
        if (c != u'[') {
            add({Kind::Literal, false, c, 0, 0});
            continue;
        }

        size_t j = i + 1;
        const bool negated = j < n && p[j] == u'!';
        if (negated)
            ++j;
        const size_t close = p.find(u']', j);
        if (close == kNotFound) {
            w.error_ = Error::UnclosedBracket;
            break;
        }
        const auto firstRange = static_cast<uint32_t>(w.ranges_.size());
        // A hyphen is a range only with a character on both sides; after a completed range, or
        // at either end of the list, it is an ordinary character.
        for (size_t k = j; k < close;) {
            if (k + 2 < close && p[k + 1] == u'-') {
                if (p[k] > p[k + 2]) {
                    w.error_ = Error::ReversedRange;
                    break;
                }
                w.ranges_.push_back({p[k], p[k + 2]});
                k += 3;
            } else {
                w.ranges_.push_back({p[k], p[k]});
                ++k;
            }
        }
        if (w.error_ != Error::None)
            break;
        // Sorted and merged, so a look-up is a binary search however long the list was typed.
        auto begin = w.ranges_.begin() + firstRange;
        std::sort(begin, w.ranges_.end(), [](Range a, Range b) { return a.lo < b.lo; });
        auto out = begin;
        for (auto it = begin; it != w.ranges_.end(); ++it) {
            if (out != begin && uint32_t(it->lo) <= uint32_t((out - 1)->hi) + 1)
                (out - 1)->hi = std::max((out - 1)->hi, it->hi);
            else
                *out++ = *it;
        }
        w.ranges_.erase(out, w.ranges_.end());
        const auto count = static_cast<uint32_t>(w.ranges_.size()) - firstRange;
        if (negated && count == 0)
            add({Kind::AnyUnit, false, 0, 0, 0});
        else
            add({Kind::Set, negated, 0, firstRange, count});
        i = close;
    }

    if (w.error_ != Error::None) {
        WildcardPattern invalid;
        invalid.error_ = w.error_;
        return invalid;
    }
    w.trailingStar_ = n > 0 && p[n - 1] == u'*';
    closeSegment();
    w.minLength_ = w.tokens_.size();
    for (Segment& s : w.segments_) {
        if (!s.allLiteral) {
            s.literal.clear();
            continue;
        }
        s.border.assign(s.count, 0);
        for (uint32_t q = 1, k = 0; q < s.count; ++q) {
            while (k > 0 && s.literal[q] != s.literal[k])
                k = s.border[k - 1];
            if (s.literal[q] == s.literal[k])
                ++k;
            s.border[q] = k;
        }
    }
    return w;
}

bool WildcardPattern::tokenMatches(const Token& t, char16_t c) const {
    switch (t.kind) {
    case Kind::Literal:
        return c == t.unit;
    case Kind::AnyUnit:
        return true;
    case Kind::Digit:
        return c >= u'0' && c <= u'9';
    case Kind::Set: {
        const Range* first = ranges_.data() + t.first;
        const Range* last = first + t.count;
        bool in = false;
        if (t.count <= kLinearRanges) {
            for (const Range* r = first; r != last && !in; ++r)
                in = c >= r->lo && c <= r->hi;
        } else {
            // The last range starting at or before c is the only one that can hold it.
            const Range* r =
                std::upper_bound(first, last, c, [](char16_t v, Range x) { return v < x.lo; });
            in = r != first && c <= (r - 1)->hi;
        }
        return in != t.negated;
    }
    }
    return false;
}

bool WildcardPattern::segmentMatchesAt(const Segment& s, std::u16string_view text,
                                       size_t pos) const {
    const Token* t = tokens_.data() + s.first;
    for (uint32_t k = 0; k < s.count; ++k)
        if (!tokenMatches(t[k], text[pos + k]))
            return false;
    return true;
}

// Leftmost start at or after `from` where the segment fits entirely inside `text`.
size_t WildcardPattern::findSegment(const Segment& s, std::u16string_view text, size_t from) const {
    if (text.size() < from + s.count)
        return kNotFound;
    if (s.allLiteral) {
        const char16_t* t = text.data();
        const size_t n = text.size();
        const char16_t* lit = s.literal.data();
        size_t i = from;
        uint32_t k = 0;
        while (i < n) {
            if (k == 0) {
                // No partial match in progress: jump to the next unit that could start one.
                if (n - i < s.count)
                    return kNotFound;
                const char16_t* hit = std::char_traits<char16_t>::find(t + i, n - i, lit[0]);
                if (hit == nullptr)
                    return kNotFound;
                i = size_t(hit - t) + 1;
                k = 1;
            } else {
                const char16_t c = t[i++];
                while (k > 0 && c != lit[k])
                    k = s.border[k - 1];
                if (c == lit[k])
                    ++k;
            }
            if (k == s.count)
                return i - s.count;
        }
        return kNotFound;
    }
    const size_t last = text.size() - s.count;
    for (size_t p = from; p <= last; ++p)
        if (segmentMatchesAt(s, text, p))
            return p;
    return kNotFound;
}

bool WildcardPattern::matches(std::u16string_view text) const {
    if (error_ != Error::None || text.size() < minLength_)
        return false;
    if (!hasStar_)
        return text.size() == minLength_ &&
               (segments_.empty() || segmentMatchesAt(segments_.front(), text, 0));

    size_t lo = 0;
    size_t hi = text.size();
    size_t b = 0;
    size_t e = segments_.size();
    // The runs before the first star and after the last are pinned to the ends of the text;
    // the minimum length check guarantees they do not overlap.
    if (!leadingStar_) {
        if (!segmentMatchesAt(segments_[b], text, 0))
            return false;
        lo = segments_[b].count;
        ++b;
    }
    if (!trailingStar_) {
        const Segment& tail = segments_[e - 1];
        hi -= tail.count;
        if (!segmentMatchesAt(tail, text, hi))
            return false;
        --e;
    }
    const std::u16string_view window = text.substr(0, hi);
    for (size_t i = b; i < e; ++i) {
        const size_t at = findSegment(segments_[i], window, lo);
        if (at == kNotFound)
            return false;
        lo = at + segments_[i].count;
    }
    return true;
}

} // namespace telvira
