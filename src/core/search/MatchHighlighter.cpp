// SPDX-License-Identifier: GPL-3.0-or-later
// Match highlighter.
#include "core/search/MatchHighlighter.h"

#include "core/form/MainForm.h"

namespace telvira {

OccurrenceFinder::Occurrence MatchHighlighter::nextOccurrence(size_t from) {
    if (wordVersion_ != f_.searchBox.version() || finderLetters_ != letters_ ||
        finderModes_ != modes_) {
        finder_ = OccurrenceFinder(f_.searchBox.text(), letters_, modes_);
        finderLetters_ = letters_;
        finderModes_ = modes_;
        wordVersion_ = f_.searchBox.version();
        paneVersion_ = f_.pane.version();
    }
    if (paneVersion_ != f_.pane.version()) {
        paneVersion_ = f_.pane.version();
        finder_.restart();
    }
    return finder_.next(f_.pane.text(), from);
}

void MatchHighlighter::colourMatches(long long startAt) {
    long long p = startAt < 1 ? 1 : startAt;
    for (;;) {
        f_.busyPanel.setVisible(true);
        const OccurrenceFinder::Occurrence found = nextOccurrence(static_cast<size_t>(p - 1));
        if (!found.found()) {
            f_.platform().sendCtrlHome();
            return;
        }
        f_.yield();
        f_.pane.setSelectionStart(found.start);
        f_.pane.setSelectionLength(found.length);
        f_.setFocus(FocusTarget::Pane);
        f_.pane.setSelectionColour(ReadingPane::kRed);
        p = static_cast<long long>(found.start) + 2;
    }
}

} // namespace telvira
