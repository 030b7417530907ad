// SPDX-License-Identifier: GPL-3.0-or-later
// Event table of the main window.
#include "core/events/EventTable.h"

#include "core/form/Settings.h"

namespace telvira {

// The controls keep these handlers after the constructor returns, and those capturing this reach
// into the table's members, so the table must stay at its address while a control can still fire.
EventTable::EventTable(MainForm& form)
    : form_(form), chapterReader_(form), verseSearch_(form), highlighter_(form) {
    // Capturing f by reference binds to the form itself, not to this local name, so those handlers
    // depend only on the form's lifetime.
    MainForm& f = form_;
    f.chapterSelector.onSelect = [this] { chapterReader_.chapterSelected(); };
    f.verseSelector.onSelect = [this] { chapterReader_.verseSelected(); };
    f.searchButton.onClick = [this] { verseSearch_.buttonClicked(highlighter_); };
    f.aboutButton.onClick = [&f] { f.aboutForm.show(); };
    f.webButton.onClick = [&f] { f.openAddress(std::u16string(settings::kHomePage)); };
    f.closeButton.onClick = [&f] { f.quit(); };
    f.nextButton.onClick = [this] { chapterReader_.next(); };
    f.previousButton.onClick = [this] { chapterReader_.previous(); };
    f.holdTimer.onTick = [&f] {
        f.coupletForm.show();
        // Without this, a repeating timer would show the form again at every tick.
        f.holdTimer.setEnabled(false);
    };
}

} // namespace telvira
