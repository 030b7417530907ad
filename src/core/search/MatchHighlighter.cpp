// Match highlighter.
#include "core/search/MatchHighlighter.h"

#include "core/form/MainForm.h"
#include "core/search/CaseMapping.h"

namespace telvira {

void MatchHighlighter::refresh() {
    if (wordVersion_ == f_.searchBox.version())
        return;
    word_ = toUpper(f_.searchBox.text());
    wordVersion_ = f_.searchBox.version();
    // Longest proper border of each prefix of the word, so a failed comparison never goes back
    // in the pane: the look-up stays linear in the pane whatever the word.
    border_.assign(word_.size(), 0);
    for (size_t i = 1, k = 0; i < word_.size(); ++i) {
        while (k > 0 && word_[i] != word_[k])
            k = border_[k - 1];
        if (word_[i] == word_[k])
            ++k;
        border_[i] = k;
    }
}

size_t MatchHighlighter::find(std::u16string_view pane, size_t from) const {
    // The pane is upper-cased unit by unit as it is read, not copied: positions stay the pane's.
    const char16_t* upper = upperTable();
    const char16_t* text = pane.data();
    const size_t n = pane.size(), m = word_.size();
    size_t k = 0;
    for (size_t i = from; i < n; ++i) {
        if (k == 0) { // nothing matched yet: skip to the word's first unit
            while (i < n && upper[text[i]] != word_[0])
                ++i;
            if (i == n)
                break;
        }
        const char16_t c = upper[text[i]];
        while (k > 0 && c != word_[k])
            k = border_[k - 1];
        if (c == word_[k] && ++k == m)
            return i + 1 - m;
    }
    return std::u16string_view::npos;
}

void MatchHighlighter::colourMatches(long long startAt) {
    long long p = startAt < 1 ? 1 : startAt;
    for (;;) {
        f_.busyPanel.setVisible(true);
        refresh();
        // The pane is read afresh at every step, as the word is.
        const std::u16string& pane = f_.pane.text();
        // An empty word would occur everywhere with length 0: it counts as no occurrence.
        size_t q = 0;
        if (!word_.empty() && static_cast<size_t>(p - 1) <= pane.size()) {
            size_t at = find(pane, static_cast<size_t>(p - 1));
            if (at != std::u16string_view::npos)
                q = at + 1;
        }
        if (q == 0) {
            f_.platform().sendCtrlHome();
            return;
        }
        const size_t length = word_.size();
        f_.yield();
        f_.pane.setSelStart(q - 1);
        f_.pane.setSelLength(length);
        f_.setFocus(FocusTarget::Pane);
        f_.pane.setSelColor(ReadingPane::kRed);
        p = static_cast<long long>(q) + 1;
    }
}

} // namespace telvira
