// SPDX-License-Identifier: GPL-3.0-or-later
// The search kernels over decoded text: a unit (the line ends), a run of units at two probe
// places, and a literal word by its border table, each at the widest tier the processor allows.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <type_traits>
#include <vector>

namespace telvira {

// How many places findUnitNear compares one by one before it takes the vector steps.
inline constexpr size_t kNearUnits = 32;

// text.find(unit, pos), many units a step: the search spends a good part of its time looking
// for line ends, and the standard find compares one unit at a time.
size_t findUnit(std::u16string_view text, char16_t unit, size_t pos);

// The first place in [i, end) where fold gives unit, or end. Four places a step: the loop's
// speed then hardly depends on where the compiler happens to place it.
template <class Fold>
size_t findFolded(const char16_t* t, size_t i, size_t end, char16_t unit, Fold fold) {
    for (; end - i >= 4; i += 4) {
        if (fold(t[i]) == unit)
            return i;
        if (fold(t[i + 1]) == unit)
            return i + 1;
        if (fold(t[i + 2]) == unit)
            return i + 2;
        if (fold(t[i + 3]) == unit)
            return i + 3;
    }
    for (; i < end; ++i)
        if (fold(t[i]) == unit)
            return i;
    return end;
}

struct SameUnit {
    char16_t operator()(char16_t c) const { return c; }
};

// findUnit for a unit that is most often a few places away, as the literal finder's next
// first unit is: the first places are compared here, in the caller, where a step costs less
// than a call and the vector set-up.
inline size_t findUnitNear(std::u16string_view text, char16_t unit, size_t pos) {
    if (text.size() >= kNearUnits && pos <= text.size() - kNearUnits) {
        const size_t near = pos + kNearUnits;
        const size_t at = findFolded(text.data(), pos, near, unit, SameUnit{});
        if (at < near)
            return at;
        pos = near;
    }
    return findUnit(text, unit, pos);
}

// text.find(run, from) for a run of at least one unit. The units at probeA and probeB (places
// in the run, best its rarest two) are compared at many places at once, the whole run only
// where both agree.
size_t findRun(std::u16string_view text, size_t from, std::u16string_view run, size_t probeA,
               size_t probeB);

// For each prefix of word, the length of its longest proper border (a prefix that is also a
// suffix): how much of a partial match survives a mismatch.
std::vector<uint32_t> literalBorders(std::u16string_view word);

enum class LiteralStep {
    Found,   // an occurrence ends just before the place reached
    ReadAll, // the range was read without one
    NoRoom,  // nothing matched and fewer units than the word are left in the text
};

// Looks for a nonempty word in text[at, end), end <= text.size(), with `matched` units of it
// already matched just before at; every unit is read as fold(unit). Moves at and matched on,
// so a caller can go on in steps (to look at a budget) or after an occurrence (with matched
// set to the border of the whole word). Text that cannot start an occurrence is skipped at
// findUnit's pace where fold leaves units as they are.
template <class Fold = SameUnit>
LiteralStep findLiteral(std::u16string_view text, size_t& at, size_t end, std::u16string_view word,
                        const uint32_t* border, uint32_t& matched, Fold fold = {}) {
    const char16_t* t = text.data();
    const size_t m = word.size();
    size_t i = at;
    uint32_t k = matched;
    LiteralStep step = LiteralStep::ReadAll;
    while (i < end) {
        if (k == 0) {
            // No partial match in progress: jump to the next unit that could start one.
            if (text.size() - i < m) {
                step = LiteralStep::NoRoom;
                break;
            }
            if constexpr (std::is_same_v<Fold, SameUnit>) {
                const size_t hit = findUnitNear(text.substr(0, end), word[0], i);
                i = hit == std::u16string_view::npos ? end : hit;
            } else {
                i = findFolded(t, i, end, word[0], fold);
            }
            if (i == end)
                break;
            ++i;
            k = 1;
        } else {
            const char16_t c = fold(t[i++]);
            while (k > 0 && c != word[k])
                k = border[k - 1];
            if (c == word[k])
                ++k;
        }
        if (k == m) {
            step = LiteralStep::Found;
            break;
        }
    }
    at = i;
    matched = k;
    return step;
}

} // namespace telvira
