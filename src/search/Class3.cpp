// Match highlighter.
#include "search/Class3.h"

#include "app/Form1.h"
#include "search/CaseMapping.h"

namespace telvira {

// Walks the pane from one occurrence of the word to the next, ignoring case, selecting each and
// colouring it red. Boya calls refresh at every step, since its own yield may let the texts
// change.
void Class3::refresh() {
    if (wordVersion_ != f_.Text1.version()) {
        word_ = toUpper(f_.Text1.text());
        wordVersion_ = f_.Text1.version();
    }
    if (paneVersion_ != f_.text.version()) {
        pane_ = toUpper(f_.text.Text());
        paneVersion_ = f_.text.version();
    }
}

void Class3::Boya(long long start_At) {
    long long p = start_At < 1 ? 1 : start_At;
    for (;;) {
        f_.gizle.setVisible(true);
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
        // Offsets found in pane_ are used in the pane itself, which relies on upper-casing keeping
        // every position.
        f_.text.setSelStart(q - 1);
        f_.text.setSelLength(length);
        f_.SetFocus(FocusTarget::Pane);
        f_.text.setSelColor(ReadingPane::kRed);
        // One past the start of the hit, not its end, so overlaps count: ANA is found in ANANA at
        // 1 and 3.
        p = static_cast<long long>(q) + 1;
    }
}

} // namespace telvira
