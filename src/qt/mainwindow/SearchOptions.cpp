// SPDX-License-Identifier: GPL-3.0-or-later
// The search options' table and their keys, menu entries, announcements and marks.
#include "qt/mainwindow/SearchOptions.h"

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QShortcut>

#include "core/form/MainForm.h"
#include "core/text/Texts.h"
#include "qt/widgets/Announcer.h"
#include "qt/widgets/PlainText.h"

namespace telvira {

// The shortcuts, menu entries and marks are each built by looping over this table, so its order is
// the order they appear in. Lambdas keep references to its rows, which works because the table
// lives as long as the program.
const SearchOption kSearchOptions[] = {
    {"lenientLetters", texts::kLenientLetters, texts::kLenientLettersName,
     texts::kLenientLettersMark, 'T', &MainForm::lenientLetters, &MainForm::setLenientLetters},
    {"wordStart", texts::kWordStart, texts::kWordStartName, texts::kWordStartMark, 'B',
     &MainForm::wordStart, &MainForm::setWordStart},
    {"allWords", texts::kAllWords, texts::kAllWordsName, texts::kAllWordsMark, 'J',
     &MainForm::allWords, &MainForm::setAllWords},
};
// The size is taken here because the header declares the array without a bound.
const size_t kSearchOptionCount = std::size(kSearchOptions);

namespace {

QKeySequence keyOf(const SearchOption& option) {
    // The letter's distance from 'A' is added to Qt::Key_A: 'T' is 19 further on, which gives
    // Qt::Key_T. A lowercase letter would land on a different key.
    return QKeySequence(Qt::CTRL | static_cast<Qt::Key>(Qt::Key_A + (option.key - 'A')));
}

} // namespace

QString optionStateText(const SearchOption& option, bool on) {
    return qs(option.name) + qs(on ? texts::kOptionOn : texts::kOptionOff);
}

SearchOptionsView::SearchOptionsView(MainForm& form, Announcer& announcer, QLabel& marks,
                                     QWidget& window)
    : QObject(&window), form_(form), announcer_(announcer), marks_(marks) {
    for (size_t i = 0; i < kSearchOptionCount; ++i) {
        const SearchOption& option = kSearchOptions[i];
        auto* key = new QShortcut(keyOf(option), &window);
        // The state is read at each press, so the key also reverses a change made through the
        // menu.
        connect(key, &QShortcut::activated, this,
                [this, &option] { turn(option, !(form_.*option.isOn)()); });
    }
    showMarks();
}

void SearchOptionsView::addMenuEntries(QMenu& menu) {
    // Null for an empty menu, in which case the inserts below append instead.
    QAction* first = menu.actions().value(0);
    for (size_t i = 0; i < kSearchOptionCount; ++i) {
        const SearchOption& option = kSearchOptions[i];
        auto* entry = new QAction(qs(option.menuText), &menu);
        entry->setObjectName(QLatin1String(option.id));
        entry->setCheckable(true);
        // Set before toggled is connected, so that filling the menu does not call turn().
        entry->setChecked((form_.*option.isOn)());
        entry->setShortcut(keyOf(option));
        entry->setShortcutVisibleInContextMenu(true);
        connect(entry, &QAction::toggled, this, [this, &option](bool on) { turn(option, on); });
        // Inserting each entry before the same action keeps the table's order.
        menu.insertAction(first, entry);
    }
    menu.insertSeparator(first);
}

void SearchOptionsView::turn(const SearchOption& option, bool on) {
    if ((form_.*option.isOn)() == on)
        return;
    (form_.*option.setOn)(on);
    // Must follow the setter, since showMarks() reads the states back from the form.
    showMarks();
    announcer_.announce(optionStateText(option, on));
}

void SearchOptionsView::showMarks() {
    QStringList marks, names;
    // Rebuilds everything from the form's current state, so calling it again does no harm.
    for (size_t i = 0; i < kSearchOptionCount; ++i) {
        const SearchOption& option = kSearchOptions[i];
        if ((form_.*option.isOn)()) {
            marks << qs(option.mark);
            names << optionStateText(option, true);
        }
    }
    marks_.setText(marks.join(QLatin1Char(' ')));
    marks_.setToolTip(plainToolTip(names.join(QLatin1Char('\n'))));
    // A reader says what the marks mean: "Türkçe harfleri ayırmadan arama açık".
    marks_.setAccessibleName(names.join(QStringLiteral(", ")));
    marks_.setVisible(!marks.isEmpty());
}

} // namespace telvira
