// Match highlighter.
#include "core/search/MatchHighlighter.h"

#include "core/form/MainForm.h"
#include "core/search/CaseMapping.h"

namespace telvira {

void MatchHighlighter::refresh() {
    if (wordVersion_ != f_.searchBox.version()) {
        word_ = toUpper(f_.searchBox.text());
        wordVersion_ = f_.searchBox.version();
    }
    if (paneVersion_ != f_.pane.version()) {
        pane_ = toUpper(f_.pane.text());
        paneVersion_ = f_.pane.version();
    }
}

void MatchHighlighter::colourMatches(long long startAt) {
    long long p = startAt < 1 ? 1 : startAt;
    for (;;) {
        f_.busyPanel.setVisible(true);
        refresh();
        // An empty word would occur everywhere with length 0: it counts as no occurrence.
        size_t q = 0;
        if (!word_.empty() && static_cast<size_t>(p - 1) <= pane_.size()) {
            size_t at = pane_.find(word_, static_cast<size_t>(p - 1));
            if (at != std::u16string::npos)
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
