// SPDX-License-Identifier: GPL-3.0-or-later
// Match highlighter.
#include "core/search/MatchHighlighter.h"

#include "core/form/MainForm.h"
#include "core/search/CaseMapping.h"
#include "core/text/Find.h"

namespace telvira {

size_t MatchHighlighter::nextOccurrence(size_t from) {
    if (wordVersion_ != f_.searchBox.version() || wordLetters_ != letters_) {
        word_ = toUpper(f_.searchBox.text());
        marks_.clear();
        if (letters_ == Letters::Lenient) {
            // Compared in plain form; the marked letters are then checked exactly.
            exact_ = word_;
            const std::u16string& typed = f_.searchBox.text();
            for (uint32_t q = 0; q < word_.size(); ++q) {
                word_[q] = plainUpperTable()[typed[q]];
                if (typedWithMark(typed[q]))
                    marks_.push_back(q);
            }
        }
        wordLetters_ = letters_;
        border_ = literalBorders(word_);
        wordVersion_ = f_.searchBox.version();
        resumeFrom_ = SIZE_MAX;
    }
    if (paneVersion_ != f_.pane.version()) {
        paneVersion_ = f_.pane.version();
        resumeFrom_ = SIZE_MAX;
    }
    const std::u16string& pane = f_.pane.text();
    // An empty word would occur everywhere with length 0: it counts as no occurrence.
    if (word_.empty() || from > pane.size())
        return std::u16string::npos;
    if (from != resumeFrom_) {
        scanned_ = from;
        matched_ = 0;
    }
    const char16_t* upper = letters_ == Letters::Lenient ? plainUpperTable() : upperTable();
    size_t i = scanned_;
    uint32_t k = matched_;
    while (findLiteral(pane, i, pane.size(), word_, border_.data(), k,
                       [upper](char16_t c) { return upper[c]; }) == LiteralStep::Found) {
        const size_t at = i - word_.size();
        if (!marksHold(pane.data() + at)) { // a plain-form match whose marked letters differ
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

bool MatchHighlighter::marksHold(const char16_t* occurrence) const {
    for (uint32_t q : marks_)
        if (upperUnit(occurrence[q]) != exact_[q])
            return false;
    return true;
}

void MatchHighlighter::colourMatches(long long startAt) {
    long long p = startAt < 1 ? 1 : startAt;
    for (;;) {
        f_.busyPanel.setVisible(true);
        const size_t at = nextOccurrence(static_cast<size_t>(p - 1));
        if (at == std::u16string::npos) {
            f_.platform().sendCtrlHome();
            return;
        }
        const size_t length = word_.size();
        f_.yield();
        f_.pane.setSelectionStart(at);
        f_.pane.setSelectionLength(length);
        f_.setFocus(FocusTarget::Pane);
        f_.pane.setSelectionColour(ReadingPane::kRed);
        p = static_cast<long long>(at) + 2;
    }
}

} // namespace telvira
