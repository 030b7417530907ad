// SPDX-License-Identifier: GPL-3.0-or-later
// The colouring's occurrence finder: one prefix-table look-up per word, each kept from one call
// to the next.
#include "core/search/Occurrences.h"

#include "core/search/CaseMapping.h"
#include "core/text/Find.h"

namespace telvira {

OccurrenceFinder::OccurrenceFinder(std::u16string_view word, Letters letters, WordModes modes)
    : letters_(letters) {
    auto anchoredWord = [&modes](std::u16string_view w) {
        return modes.wordStart && !w.empty() && w[0] != u' ' && w[0] != u'*';
    };
    const std::vector<std::u16string_view> words =
        modes.allWords ? searchWords(word) : std::vector<std::u16string_view>{};
    if (words.empty())
        addNeedle(word, anchoredWord(word));
    for (std::u16string_view w : words)
        addNeedle(w, anchoredWord(w));
}

void OccurrenceFinder::addNeedle(std::u16string_view typed, bool anchored) {
    if (typed.empty())
        return;
    Needle n;
    n.word = toUpper(typed);
    if (letters_ == Letters::Lenient) {
        // Compared in plain form; the marked letters are then checked exactly.
        n.exact = n.word;
        for (uint32_t q = 0; q < typed.size(); ++q) {
            n.word[q] = plainUpperTable()[typed[q]];
            if (typedWithMark(typed[q]))
                n.marks.push_back(q);
        }
    }
    n.border = literalBorders(n.word);
    n.anchored = anchored;
    needles_.push_back(std::move(n));
}

void OccurrenceFinder::restart() {
    for (Needle& n : needles_) {
        n.resumeFrom = n.foundFrom = SIZE_MAX;
        n.foundAt = npos;
    }
}

size_t OccurrenceFinder::nextOf(Needle& n, std::u16string_view text, size_t from) const {
    if (from > text.size())
        return npos;
    if (from != n.resumeFrom) {
        n.scanned = from;
        n.matched = 0;
    }
    const char16_t* upper = letters_ == Letters::Lenient ? plainUpperTable() : upperTable();
    const char16_t* exactUpper = upperTable();
    auto holds = [&](size_t at) {
        for (uint32_t q : n.marks)
            if (exactUpper[text[at + q]] != n.exact[q])
                return false; // a plain-form match whose marked letters differ
        return !n.anchored || at == 0 || !isWordUnit(exactUpper[text[at - 1]]);
    };
    size_t i = n.scanned;
    uint32_t k = n.matched;
    while (findLiteral(text, i, text.size(), n.word, n.border.data(), k,
                       [upper](char16_t c) { return upper[c]; }) == LiteralStep::Found) {
        const size_t at = i - n.word.size();
        if (!holds(at)) {
            k = n.border.back();
            continue;
        }
        // The next look-up starts one unit after this start; occurrences that overlap this
        // one are still ahead of the kept state.
        n.scanned = i;
        n.matched = n.border.back();
        n.resumeFrom = at + 1;
        return at;
    }
    n.scanned = i;
    n.matched = k;
    n.resumeFrom = SIZE_MAX;
    return npos;
}

OccurrenceFinder::Occurrence OccurrenceFinder::next(std::u16string_view text, size_t from) {
    Occurrence best;
    for (Needle& n : needles_) {
        // An answer looked for from an earlier place still holds if it lies at or after from.
        if (!(n.foundFrom <= from && (n.foundAt == npos || n.foundAt >= from))) {
            n.foundAt = nextOf(n, text, from);
            n.foundFrom = from;
        }
        if (n.foundAt == npos)
            continue;
        if (n.foundAt < best.start || (n.foundAt == best.start && n.word.size() > best.length)) {
            best.start = n.foundAt;
            best.length = n.word.size();
        }
    }
    return best;
}

} // namespace telvira
