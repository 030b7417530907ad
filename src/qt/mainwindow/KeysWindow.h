// SPDX-License-Identifier: GPL-3.0-or-later
// The keys window that F1 shows, and Shift+F10 as a second menu key.
#pragma once

#include <QDialog>

namespace telvira {

// A small list of the program's keys; Escape or Kapat closes it. It changes nothing.
class KeysWindow : public QDialog {
    Q_OBJECT
public:
    explicit KeysWindow(QWidget* parent);
    // The list as lines of "keys: what they do".
    static QString listText();
};

// Opens the focused widget's context menu as the menu key does, at its caret.
void openContextMenuByKey(QWidget* focused);

} // namespace telvira
