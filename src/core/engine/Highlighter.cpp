// SPDX-License-Identifier: GPL-3.0-or-later
// The highlighter.
#include "core/engine/Highlighter.h"

#include "core/engine/CaseMapping.h"
#include <algorithm>

#include "core/text/Find.h"

namespace telvira {

void Highlighter::setWord(std::u16string_view typed, Letters letters) {
    letters_ = letters;
    word_ = toUpper(typed);
    marks_.clear();
    exact_.clear();
    if (letters_ == Letters::Lenient) {
        // Compared in plain form; the marked letters are then checked exactly.
        exact_ = word_;
        for (uint32_t q = 0; q < word_.size(); ++q) {
            word_[q] = plainUpperTable()[typed[q]];
            if (typedWithMark(typed[q]))
                marks_.push_back(q);
        }
    }
    border_ = literalBorders(word_);
    restart();
}

size_t Highlighter::next(std::u16string_view text, size_t from) {
    // An empty word would occur everywhere with length 0: it counts as no occurrence.
    if (word_.empty() || from > text.size())
        return std::u16string::npos;
    if (from != resumeFrom_) {
        scanned_ = from;
        matched_ = 0;
    }
    const char16_t* upper = letters_ == Letters::Lenient ? plainUpperTable() : upperTable();
    size_t i = scanned_;
    uint32_t k = matched_;
    while (findLiteral(text, i, text.size(), word_, border_.data(), k,
                       [upper](char16_t c) { return upper[c]; }) == LiteralStep::Found) {
        const size_t at = i - word_.size();
        if (!marksHold(text.data() + at)) { // a plain-form match whose marked letters differ
            k = border_.back();
            continue;
        }
        // The next look-up starts one unit after this start; occurrences that overlap this
        // one are still ahead of the kept state.
        scanned_ = i;
        matched_ = border_.back();
        resumeFrom_ = at + 1;
        return at;
    }
    scanned_ = i;
    matched_ = k;
    resumeFrom_ = SIZE_MAX;
    return std::u16string::npos;
}

bool Highlighter::marksHold(const char16_t* occurrence) const {
    for (uint32_t q : marks_)
        if (upperUnit(occurrence[q]) != exact_[q])
            return false;
    return true;
}

std::vector<ColourRun> Highlighter::runs(std::u16string_view text) {
    std::vector<ColourRun> out;
    restart();
    for (size_t at = next(text, 0); at != std::u16string::npos; at = next(text, at + 1)) {
        const size_t end = at + word_.size();
        if (!out.empty() && at <= out.back().start + out.back().length)
            out.back().length =
                std::max(out.back().start + out.back().length, end) - out.back().start;
        else
            out.push_back({at, word_.size()});
    }
    restart();
    return out;
}

} // namespace telvira
