// SPDX-License-Identifier: GPL-3.0-or-later
// The go-to box: a small box over the main window's pane where a reference is typed; Enter
// follows it, Escape closes it, and a reference that leads nowhere is said in the box.
#pragma once

#include <QFrame>
#include <QPointer>

#include <functional>
#include <string>

class QLabel;
class QLineEdit;

namespace telvira {

class GoToBox : public QFrame {
    Q_OBJECT

public:
    explicit GoToBox(QWidget* parent);

    // Given the typed text at Enter; returns what to say, empty when it was followed.
    std::function<std::u16string(const std::u16string&)> follow;

    // Shows the box with its last text selected, keeping the focus to give back on Escape.
    void open();
    void close();
    QLineEdit* edit() const { return edit_; }
    QLabel* message() const { return message_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void enter();

    QLineEdit* edit_ = nullptr;
    QLabel* message_ = nullptr;
    QPointer<QWidget> focusBefore_;
};

} // namespace telvira
