// SPDX-License-Identifier: GPL-3.0-or-later
// The highlighter: one prefix-table look-up per word, each kept from one call to the next.
#include "core/engine/Highlighter.h"

#include <algorithm>

#include "core/engine/CaseMapping.h"
#include "core/text/Find.h"

namespace telvira {

namespace {
constexpr size_t kNone = std::u16string_view::npos;
} // namespace

void Highlighter::setWord(std::u16string_view word, Letters letters, WordModes modes) {
    letters_ = letters;
    needles_.clear();
    auto anchored = [&modes](std::u16string_view w) {
        return modes.wordStart && !w.empty() && w[0] != u' ' && w[0] != u'*';
    };
    const std::vector<std::u16string_view> words =
        modes.allWords ? searchWords(word) : std::vector<std::u16string_view>{};
    if (words.empty())
        addNeedle(word, anchored(word));
    for (std::u16string_view w : words)
        addNeedle(w, anchored(w));
    length_ = needles_.empty() ? 0 : needles_.front().word.size();
    restart();
}

void Highlighter::addNeedle(std::u16string_view typed, bool anchored) {
    // An empty word would occur everywhere with length 0: it counts as no occurrence.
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

void Highlighter::restart() {
    for (Needle& n : needles_) {
        n.resumeFrom = n.foundFrom = SIZE_MAX;
        n.foundAt = kNone;
    }
}

size_t Highlighter::nextOf(Needle& n, std::u16string_view text, size_t from) const {
    if (from > text.size())
        return kNone;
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
    return kNone;
}

size_t Highlighter::next(std::u16string_view text, size_t from) {
    // One word, as every search but the all-words one has: its own look-up, nothing to weigh.
    if (needles_.size() == 1)
        return nextOf(needles_.front(), text, from);
    size_t best = kNone, bestLength = 0;
    for (Needle& n : needles_) {
        // An answer looked for from an earlier place still holds if it lies at or after from.
        if (!(n.foundFrom <= from && (n.foundAt == kNone || n.foundAt >= from))) {
            n.foundAt = nextOf(n, text, from);
            n.foundFrom = from;
        }
        if (n.foundAt == kNone)
            continue;
        if (n.foundAt < best || (n.foundAt == best && n.word.size() > bestLength)) {
            best = n.foundAt;
            bestLength = n.word.size();
        }
    }
    if (best != kNone)
        length_ = bestLength;
    return best;
}

std::vector<ColourRun> Highlighter::runs(std::u16string_view text) {
    std::vector<ColourRun> out;
    restart();
    for (size_t at = next(text, 0); at != kNone; at = next(text, at + 1)) {
        const size_t end = at + length_;
        if (!out.empty() && at <= out.back().start + out.back().length)
            out.back().length =
                std::max(out.back().start + out.back().length, end) - out.back().start;
        else
            out.push_back({at, length_});
    }
    restart();
    return out;
}

} // namespace telvira
