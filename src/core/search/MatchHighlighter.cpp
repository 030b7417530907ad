// SPDX-License-Identifier: GPL-3.0-or-later
// Match highlighter.
#include "core/search/MatchHighlighter.h"

#include "core/form/MainForm.h"

namespace telvira {

// Selects each occurrence of the search word in the pane and colours it red, until none is left.
// Version numbers of the search box and the pane tell when the highlighter needs a new word or a
// restart; otherwise it goes on from its kept place.
size_t MatchHighlighter::nextOccurrence(size_t from) {
    if (wordVersion_ != f_.searchBox.version() || wordLetters_ != letters_ ||
        wordModes_ != modes_) {
        highlighter_.setWord(f_.searchBox.text(), letters_, modes_);
        wordLetters_ = letters_;
        wordModes_ = modes_;
        wordVersion_ = f_.searchBox.version();
    }
    if (paneVersion_ != f_.pane.version()) {
        paneVersion_ = f_.pane.version();
        highlighter_.restart();
    }
    return highlighter_.next(f_.pane.text(), from);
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
        const size_t length = highlighter_.length();
        f_.yield();
        f_.pane.setSelectionStart(at);
        f_.pane.setSelectionLength(length);
        f_.setFocus(FocusTarget::Pane);
        f_.pane.setSelectionColour(ReadingPane::kRed);
        // p is 1-based, so a match at 4 gives 6 and the next look-up starts at 5: one unit on, so
        // overlapping matches are coloured too.
        p = static_cast<long long>(at) + 2;
    }
}

} // namespace telvira
