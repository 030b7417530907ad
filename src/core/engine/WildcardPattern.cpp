// SPDX-License-Identifier: GPL-3.0-or-later
// The search word's wildcard pattern. Every token other than a star takes exactly one unit, so
// the runs between stars can be placed leftmost one after another without ever backtracking,
// and the text each run reads begins where the run before it ended: the whole match reads the
// text once, at a cost per unit of one 64-bit word per 64 tokens of the run that reads it.
#include "core/engine/WildcardPattern.h"

#include <algorithm>
#include <string>

#include "core/engine/CaseMapping.h"
#include "core/text/Find.h"

namespace telvira {
namespace {
constexpr size_t kNotFound = std::u16string_view::npos;
// Up to this many ranges a straight scan beats a binary search.
constexpr uint32_t kLinearRanges = 4;
// Units read between two looks at the budget.
constexpr size_t kChunk = 4096;
// Mask memory one pattern may take, in 64-bit words (8 MiB). Only a pattern of thousands of
// tokens between two stars, with thousands of distinct letters and lists, comes near it; its
// runs are then scanned token by token, which costs line length times run length.
constexpr size_t kMaxMaskWords = size_t(1) << 20;
// Runs of up to this many words keep their matching state on the stack.
constexpr uint32_t kStackWords = 16;
} // namespace

class WildcardPattern::Budget {
public:
    explicit Budget(const Progress* progress) : progress_(progress) {}

    // Counts work done; false once the match has been abandoned.
    bool spend(size_t work) {
        if (progress_ == nullptr)
            return true;
        work_ += work;
        if (work_ >= kProgressStep) {
            work_ = 0;
            abandoned_ = !(*progress_)();
        }
        return !abandoned_;
    }

private:
    const Progress* progress_;
    size_t work_ = 0;
    bool abandoned_ = false;
};

WildcardPattern WildcardPattern::forSearchWord(std::u16string_view word, Letters letters,
                                               WordModes modes) {
    if (modes.allWords) {
        const std::vector<std::u16string_view> words = searchWords(word);
        if (!words.empty()) {
            std::vector<WildcardPattern> parts;
            for (std::u16string_view w : words)
                parts.push_back(forSearchWord(w, letters, {modes.wordStart, false}));
            return parts.size() == 1 ? std::move(parts.front()) : allOf(std::move(parts));
        }
    }
    std::u16string text;
    text.reserve(word.size() + 2);
    text += u'*';
    text += word;
    text += u'*';
    if (letters == Letters::Exact)
        toUpperInPlace(text);
    const bool anchor = modes.wordStart && !word.empty() && word[0] != u' ' && word[0] != u'*';
    return compileWith(text, letters, anchor);
}

WildcardPattern WildcardPattern::compile(std::u16string_view p, Letters letters) {
    return compileWith(p, letters, false);
}

WildcardPattern WildcardPattern::compileWith(std::u16string_view p, Letters letters,
                                             bool anchorFirst) {
    WildcardPattern w;
    const bool lenient = w.lenient_ = letters == Letters::Lenient;
    const size_t n = p.size();
    Segment current;
    auto closeSegment = [&] {
        if (current.count > 0)
            w.segments_.push_back(std::move(current));
        current = Segment{};
        current.first = static_cast<uint32_t>(w.tokens_.size());
    };
    auto add = [&](Token t) {
        w.tokens_.push_back(t);
        ++current.count;
        if (t.kind == Kind::Literal)
            current.literal += t.unit;
        else
            current.method = Method::BitParallel;
    };
    // A letter with more than one form is the list of its forms, marked with its plain form.
    auto addLenient = [&](char16_t typed) {
        const UnitChoice choice = lenientChoice(typed);
        if (choice.count == 1) {
            add({Kind::Literal, false, choice.units[0], 0, 0});
            return;
        }
        const auto first = static_cast<uint32_t>(w.ranges_.size());
        for (uint8_t k = 0; k < choice.count; ++k)
            w.ranges_.push_back({choice.units[k], choice.units[k]});
        add({Kind::Set, false, plainForm(choice.units[0]), first, choice.count});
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
            if (lenient)
                addLenient(c);
            else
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
        if (lenient && !negated && close == j + 1) {
            addLenient(p[j]); // a list of one letter is that letter
            i = close;
            continue;
        }
        const auto firstRange = static_cast<uint32_t>(w.ranges_.size());
        // A hyphen is a range only with a character on both sides; after a completed range, or
        // at either end of the list, it is an ordinary character.
        for (size_t k = j; k < close;) {
            if (k + 2 < close && p[k + 1] == u'-') {
                const char16_t lo = lenient ? upperUnit(p[k]) : p[k];
                const char16_t hi = lenient ? upperUnit(p[k + 2]) : p[k + 2];
                if (lo > hi) {
                    w.error_ = Error::ReversedRange;
                    break;
                }
                w.ranges_.push_back({lo, hi});
                if (lenient)
                    for (char16_t u : foldedInto(lo, hi))
                        w.ranges_.push_back({u, u});
                k += 3;
            } else if (lenient) {
                const UnitChoice choice = lenientChoice(p[k]);
                for (uint8_t q = 0; q < choice.count; ++q)
                    w.ranges_.push_back({choice.units[q], choice.units[q]});
                ++k;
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
        if (negated && count == 0) {
            add({Kind::AnyUnit, false, 0, 0, 0});
        } else if (!negated && count == 1 && w.ranges_.back().lo == w.ranges_.back().hi) {
            // A list of one character is that character: [*] keeps a literal run literal.
            const char16_t unit = w.ranges_.back().lo;
            w.ranges_.pop_back();
            add({Kind::Literal, false, unit, 0, 0});
        } else {
            add({Kind::Set, negated, 0, firstRange, count});
        }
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
    uint32_t runToken = 0;
    w.requiredRun_ = w.longestLiteralRun(&runToken);
    w.runDecides_ = w.error_ == Error::None && w.leadingStar_ && w.trailingStar_ &&
                    w.segments_.size() == 1 && w.segments_[0].method == Method::Literal &&
                    w.segments_[0].literal == w.requiredRun_;
    if (lenient) {
        // A run of letters and their forms only is found by the run's search alone.
        w.runDecides_ = w.leadingStar_ && w.trailingStar_ && w.segments_.size() == 1 &&
                        w.segments_[0].count == w.requiredRun_.size();
        w.prepareLenientRun(runToken);
    }
    if (anchorFirst && w.leadingStar_ && !w.segments_.empty()) {
        // The boundary is part of the run's automaton, so the run is still found in one pass.
        Segment& s = w.segments_.front();
        s.anchored = true;
        s.method = Method::BitParallel;
        // A run that alone decides is looked for as it is, and each place it stands is
        // checked for a word start.
        w.runAtWordStart_ = w.runDecides_;
        w.runDecides_ = false;
    }
    w.chooseProbes();
    size_t maskWords = 0;
    for (Segment& s : w.segments_)
        w.prepare(s, maskWords);
    return w;
}

void WildcardPattern::prepare(Segment& s, size_t& maskWords) {
    if (s.method == Method::Literal) {
        s.border = literalBorders(s.literal);
        return;
    }
    s.literal.clear();

    // Units fall into classes that every token of the run treats alike; a class begins at
    // each cut. Each token adds at most two cuts per unit or range it names.
    const Token* tokens = tokens_.data() + s.first;
    std::vector<uint32_t> cuts;
    for (uint32_t k = 0; k < s.count; ++k) {
        const Token& t = tokens[k];
        if (t.kind == Kind::Literal) {
            cuts.push_back(t.unit);
            cuts.push_back(uint32_t(t.unit) + 1);
        } else if (t.kind == Kind::Digit) {
            cuts.push_back(u'0');
            cuts.push_back(uint32_t(u'9') + 1);
        } else if (t.kind == Kind::Set) {
            for (uint32_t r = 0; r < t.count; ++r) {
                cuts.push_back(ranges_[t.first + r].lo);
                cuts.push_back(uint32_t(ranges_[t.first + r].hi) + 1);
            }
        }
    }
    std::sort(cuts.begin(), cuts.end());
    cuts.erase(std::unique(cuts.begin(), cuts.end()), cuts.end());
    if (!cuts.empty() && cuts.front() == 0)
        cuts.erase(cuts.begin());

    const size_t classes = cuts.size() + 1;
    const uint32_t words = (s.count + 63) / 64;
    if (maskWords + classes * words > kMaxMaskWords) {
        s.method = Method::Scan;
        return;
    }
    maskWords += classes * words;
    s.words = words;
    s.cuts = std::move(cuts);
    auto classOf = [&s](uint32_t unit) {
        return size_t(std::upper_bound(s.cuts.begin(), s.cuts.end(), unit) - s.cuts.begin());
    };
    s.low.resize(256);
    for (uint32_t c = 0; c < 256; ++c)
        s.low[c] = static_cast<uint32_t>(classOf(c));

    s.masks.assign(classes * words, 0);
    std::vector<char> inList;
    for (uint32_t k = 0; k < s.count; ++k) {
        const Token& t = tokens[k];
        const size_t word = k / 64;
        const uint64_t bit = uint64_t(1) << (k % 64);
        auto accept = [&](size_t cls) { s.masks[cls * words + word] |= bit; };
        switch (t.kind) {
        case Kind::Literal:
            accept(classOf(t.unit));
            break;
        case Kind::AnyUnit:
            for (size_t cls = 0; cls < classes; ++cls)
                accept(cls);
            break;
        case Kind::Digit:
            for (size_t cls = classOf(u'0'), last = classOf(u'9'); cls <= last; ++cls)
                accept(cls);
            break;
        case Kind::Set:
            inList.assign(classes, 0);
            for (uint32_t r = 0; r < t.count; ++r) {
                const Range range = ranges_[t.first + r];
                for (size_t cls = classOf(range.lo), last = classOf(range.hi); cls <= last; ++cls)
                    inList[cls] = 1;
            }
            for (size_t cls = 0; cls < classes; ++cls)
                if ((inList[cls] != 0) != t.negated)
                    accept(cls);
            break;
        }
    }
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
size_t WildcardPattern::findSegment(const Segment& s, std::u16string_view text, size_t from,
                                    Budget& b) const {
    if (text.size() < from + s.count)
        return kNotFound;
    switch (s.method) {
    case Method::Literal:
        return findLiteral(s, text, from, b);
    case Method::BitParallel:
        return findBitParallel(s, text, from, b);
    case Method::Scan:
        return findByScan(s, text, from, b);
    }
    return kNotFound;
}

size_t WildcardPattern::findLiteral(const Segment& s, std::u16string_view text, size_t from,
                                    Budget& b) const {
    size_t i = from;
    uint32_t matched = 0;
    while (i < text.size()) {
        const size_t begin = i;
        switch (telvira::findLiteral(text, i, std::min(text.size(), i + kChunk), s.literal,
                                     s.border.data(), matched)) {
        case LiteralStep::Found:
            return i - s.count;
        case LiteralStep::NoRoom:
            return kNotFound;
        case LiteralStep::ReadAll:
            break;
        }
        if (!b.spend(i - begin))
            return kNotFound;
    }
    return kNotFound;
}

// Shift-and: bit k of the state says that the last k + 1 units read match the run's first
// k + 1 tokens; the run is found when its last bit comes up.
// Anchored: the first token may only take a unit where a word begins, so the bit that starts a
// match comes in only after a unit that is no word unit.
size_t WildcardPattern::findBitParallel(const Segment& s, std::u16string_view text, size_t from,
                                        Budget& b) const {
    return s.anchored ? shiftAnd<true>(s, text, from, b) : shiftAnd<false>(s, text, from, b);
}

template <bool Anchored>
size_t WildcardPattern::shiftAnd(const Segment& s, std::u16string_view text, size_t from,
                                 Budget& b) const {
    const size_t n = text.size();
    const uint32_t words = s.words;
    const uint32_t lastWord = (s.count - 1) / 64;
    const uint64_t lastBit = uint64_t(1) << ((s.count - 1) % 64);
    const uint64_t* masks = s.masks.data();
    const uint32_t* low = s.low.data();
    auto classOf = [&s, low](char16_t c) {
        if (c < 256)
            return size_t(low[c]);
        return size_t(std::upper_bound(s.cuts.begin(), s.cuts.end(), uint32_t(c)) - s.cuts.begin());
    };

    uint64_t onStack[kStackWords] = {};
    std::vector<uint64_t> onHeap;
    uint64_t* state = onStack;
    if (words > kStackWords) {
        onHeap.assign(words, 0);
        state = onHeap.data();
    }
    uint32_t top = 0; // no word above this one holds a bit
    size_t i = from;
    uint64_t start = Anchored ? uint64_t(wordStartsAt(text, from)) : 1;
    while (i < n) {
        const size_t begin = i;
        const size_t end = std::min(n, i + kChunk);
        if (words == 1) {
            uint64_t d = state[0];
            for (; i < end; ++i) {
                d = ((d << 1) | start) & masks[classOf(text[i])];
                if constexpr (Anchored)
                    start = !isWordUnit(text[i]);
                if (d & lastBit)
                    return i + 1 - s.count;
            }
            state[0] = d;
        } else {
            for (; i < end; ++i) {
                const uint64_t* mask = masks + classOf(text[i]) * words;
                // A shift moves bits at most one word up.
                const uint32_t upto = std::min(top + 1, words - 1);
                uint64_t carry = start;
                if constexpr (Anchored)
                    start = !isWordUnit(text[i]);
                for (uint32_t w = 0; w <= upto; ++w) {
                    const uint64_t d = state[w];
                    state[w] = ((d << 1) | carry) & mask[w];
                    carry = d >> 63;
                }
                top = upto;
                while (top > 0 && state[top] == 0)
                    --top;
                if (state[lastWord] & lastBit)
                    return i + 1 - s.count;
            }
        }
        if (!b.spend((i - begin) * words))
            return kNotFound;
    }
    return kNotFound;
}

size_t WildcardPattern::findByScan(const Segment& s, std::u16string_view text, size_t from,
                                   Budget& b) const {
    const size_t last = text.size() - s.count;
    for (size_t p = from; p <= last; ++p) {
        if ((!s.anchored || wordStartsAt(text, p)) && segmentMatchesAt(s, text, p))
            return p;
        if (!b.spend(s.count))
            return kNotFound;
    }
    return kNotFound;
}

std::u16string WildcardPattern::longestLiteralRun(uint32_t* firstToken) const {
    // Every segment occurs in a matching text, so every run of literal tokens inside one does.
    // In lenient mode the lists of one letter's forms count as literal.
    std::u16string best, run;
    for (const Segment& s : segments_) {
        run.clear();
        for (uint32_t k = 0; k <= s.count; ++k) {
            const Token* t = k < s.count ? &tokens_[s.first + k] : nullptr;
            if (t && (t->kind == Kind::Literal || (t->kind == Kind::Set && t->unit != 0))) {
                run += t->unit;
                continue;
            }
            if (run.size() > best.size()) {
                best = run;
                if (firstToken)
                    *firstToken = s.first + k - static_cast<uint32_t>(run.size());
            }
            run.clear();
        }
    }
    return best;
}

namespace {

// How often a unit stands in a Turkish text, roughly, in tenths of a percent; the two rarest
// units of the required run are the ones looked for first. A guess only: any two would give
// the same places, only more of them to check.
struct Commonness {
    char16_t unit;
    int perMille;
};

// İ is the capital of i; Ü, Ş, Ç, Ğ, Ö the other Turkish capitals.
constexpr Commonness kCommonness[] = {
    {u' ', 130},     {u'A', 119}, {u'E', 89}, {u'\u0130', 86}, {u'N', 75}, {u'R', 67},
    {u'L', 59},      {u'I', 51},  {u'K', 47}, {u'D', 46},      {u'M', 37}, {u'Y', 33},
    {u'U', 32},      {u'T', 30},  {u'S', 30}, {u'B', 28},      {u'O', 25}, {u'\u00DC', 19},
    {u'\u015E', 18}, {u'Z', 15},  {u'G', 13}, {u'\u00C7', 12}, {u'H', 12}, {u'\u011E', 11},
    {u'V', 10},      {u'C', 10},  {u'P', 9},  {u'\u00D6', 8},  {u'.', 8},  {u',', 8},
};

int commonness(char16_t u) {
    for (const Commonness& c : kCommonness)
        if (c.unit == u)
            return c.perMille;
    return 2;
}

} // namespace

WildcardPattern WildcardPattern::allOf(std::vector<WildcardPattern> parts) {
    WildcardPattern w;
    for (const WildcardPattern& part : parts)
        if (!part.valid()) {
            w.error_ = part.error_;
            return w;
        }
    // The longest run skips the most lines; among equal ones the rarer, by the probes' guess.
    auto weight = [](const std::u16string& run) {
        int sum = 0;
        for (char16_t c : run)
            sum += commonness(plainForm(c));
        return sum;
    };
    for (size_t k = 1; k < parts.size(); ++k) {
        const std::u16string& run = parts[k].requiredRun_;
        const std::u16string& best = parts[w.runPart_].requiredRun_;
        if (run.size() > best.size() || (run.size() == best.size() && weight(run) < weight(best)))
            w.runPart_ = k;
    }
    w.requiredRun_ = parts[w.runPart_].requiredRun_;
    // The part with the run is tried first: a line reaches the test when its run is there.
    std::swap(parts[0], parts[w.runPart_]);
    w.runPart_ = 0;
    w.hasStar_ = true;
    w.parts_ = std::move(parts);
    return w;
}

void WildcardPattern::chooseProbes() {
    const std::u16string_view run = requiredRun_;
    probeA_ = probeB_ = 0;
    for (size_t k = 1; k < run.size(); ++k)
        if (commonness(run[k]) < commonness(run[probeA_]))
            probeA_ = k;
    probeB_ = probeA_ == 0 ? run.size() - 1 : 0;
    for (size_t k = 0; k < run.size(); ++k)
        if (k != probeA_ && commonness(run[k]) < commonness(run[probeB_]))
            probeB_ = k;
}

void WildcardPattern::prepareLenientRun(uint32_t firstToken) {
    std::vector<UnitChoice> places;
    std::vector<int> weights;
    for (size_t k = 0; k < requiredRun_.size(); ++k) {
        const Token& t = tokens_[firstToken + k];
        UnitChoice choice;
        if (t.kind == Kind::Literal) {
            choice.units.fill(t.unit);
            choice.count = 1;
        } else {
            for (uint32_t r = 0; r < t.count; ++r)
                choice.units[r] = ranges_[t.first + r].lo;
            for (uint32_t r = t.count; r < choice.units.size(); ++r)
                choice.units[r] = choice.units[0];
            choice.count = static_cast<uint8_t>(t.count);
        }
        int weight = 0;
        for (uint8_t q = 0; q < choice.count; ++q)
            weight += commonness(choice.units[q]);
        places.push_back(choice);
        weights.push_back(weight);
    }
    lenientRun_ = ChoiceRun(std::move(places), weights);
}

size_t WildcardPattern::findRequiredRun(std::u16string_view text, size_t from) const {
    if (!parts_.empty())
        return parts_[runPart_].findRequiredRun(text, from);
    if (lenient_)
        return lenientRun_.find(text, from);
    if (requiredRun_.empty())
        return from <= text.size() ? from : kNotFound;
    return findRun(text, from, requiredRun_, probeA_, probeB_);
}

bool WildcardPattern::matches(std::u16string_view text) const {
    Budget none(nullptr);
    return matchesWith(text, none);
}

bool WildcardPattern::matches(std::u16string_view text, const Progress& progress) const {
    Budget budget(progress ? &progress : nullptr);
    return matchesWith(text, budget);
}

bool WildcardPattern::matchesWith(std::u16string_view text, Budget& b) const {
    if (error_ != Error::None || text.size() < minLength_)
        return false;
    if (!parts_.empty()) {
        for (const WildcardPattern& part : parts_)
            if (!part.matchesWith(text, b))
                return false;
        return true;
    }
    if (runAtWordStart_) {
        for (size_t from = 0;;) {
            const size_t at = findRequiredRun(text, from);
            if (at == kNotFound || !b.spend(at - from + requiredRun_.size()))
                return false;
            if (wordStartsAt(text, at))
                return true;
            from = at + 1;
        }
    }
    if (lenient_ && runDecides_)
        return lenientRun_.find(text, 0) != kNotFound; // wide compares beat the masks
    if (!hasStar_)
        return text.size() == minLength_ &&
               (segments_.empty() || segmentMatchesAt(segments_.front(), text, 0));

    size_t lo = 0;
    size_t hi = text.size();
    size_t first = 0;
    size_t end = segments_.size();
    // The runs before the first star and after the last are pinned to the ends of the text;
    // the minimum length check guarantees they do not overlap.
    if (!leadingStar_) {
        if (!segmentMatchesAt(segments_[first], text, 0))
            return false;
        lo = segments_[first].count;
        ++first;
    }
    if (!trailingStar_) {
        const Segment& tail = segments_[end - 1];
        hi -= tail.count;
        if (!segmentMatchesAt(tail, text, hi))
            return false;
        --end;
    }
    const std::u16string_view window = text.substr(0, hi);
    for (size_t i = first; i < end; ++i) {
        const size_t at = findSegment(segments_[i], window, lo, b);
        if (at == kNotFound)
            return false;
        lo = at + segments_[i].count;
    }
    return true;
}

} // namespace telvira
