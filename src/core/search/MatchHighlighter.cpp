// Match highlighter.
#include "core/search/MatchHighlighter.h"

#include "core/form/MainForm.h"
#include "core/search/CaseMapping.h"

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
        border_.assign(word_.size(), 0);
        for (uint32_t q = 1, k = 0; q < word_.size(); ++q) {
            while (k > 0 && word_[q] != word_[k])
                k = border_[k - 1];
            if (word_[q] == word_[k])
                ++k;
            border_[q] = k;
        }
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
    const char16_t* text = pane.data();
    const size_t n = pane.size(), m = word_.size();
    size_t i = scanned_;
    uint32_t k = matched_;
    while (i < n) {
        if (k == 0) { // nothing matched yet: skip to the word's first unit
            while (i < n && upper[text[i]] != word_[0])
                ++i;
            if (i == n)
                break;
        }
        const char16_t c = upper[text[i++]];
        while (k > 0 && c != word_[k])
            k = border_[k - 1];
        if (c == word_[k])
            ++k;
        if (k == m && !marksHold(text + i - m)) {
            k = border_[m - 1];
            continue;
        }
        if (k == m) {
            const size_t at = i - m;
            // The next look-up starts one unit after this start; occurrences that overlap
            // this one are still ahead of the kept state.
            scanned_ = i;
            matched_ = border_[m - 1];
            resumeFrom_ = at + 1;
            return at;
        }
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
