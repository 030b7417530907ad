// SPDX-License-Identifier: GPL-3.0-or-later
// The search's on/off options in the main window: for each a Ctrl key and a checked entry in
// the search box's menu, the announcement when it turns, and its mark while it is on.
#pragma once

#include <QObject>

#include <string_view>

class QLabel;
class QMenu;
class QWidget;

namespace telvira {

class Announcer;
class MainForm;

struct SearchOption {
    const char* id;               // the menu entry's object name
    std::u16string_view menuText; // the search box's menu entry, checked while it is on
    std::u16string_view name;     // said with " açık" or " kapalı" when it turns
    std::u16string_view mark;     // shown beside the search box's caption while it is on
    char key;                     // a capital letter: with Ctrl it turns the option
    bool (MainForm::*isOn)() const;
    void (MainForm::*setOn)(bool);
};

// Adding an option is one entry here (and its key in the key list).
extern const SearchOption kSearchOptions[];
extern const size_t kSearchOptionCount;

// "Türkçe harfleri ayırmadan arama açık".
QString optionStateText(const SearchOption& option, bool on);

class SearchOptionsView : public QObject {
    Q_OBJECT
public:
    // The keys act in window; the marks are shown in marks, hidden while no option is on.
    SearchOptionsView(MainForm& form, Announcer& announcer, QLabel& marks, QWidget& window);

    // Puts the checked entries before the menu's own ones.
    void addMenuEntries(QMenu& menu);
    // Turns an option, says so and shows its mark; nothing is said when it is already so.
    void turn(const SearchOption& option, bool on);
    // The marks of the options that are on: after a start option, and after each turn.
    void showMarks();

private:
    MainForm& form_;
    Announcer& announcer_;
    QLabel& marks_;
};

} // namespace telvira
