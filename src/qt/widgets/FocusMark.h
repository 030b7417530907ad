// SPDX-License-Identifier: GPL-3.0-or-later
// The classic dotted focus rectangle, and when a control shows it: only once the keyboard is in
// use, so a window opened or clicked with the mouse looks as it always did.
#pragma once

#include <QColor>
#include <QRect>

class QPainter;
class QWidget;

namespace telvira {

class FocusCue {
public:
    // Keyboard focus (Tab, a shortcut) shows the mark, a click hides it; focus coming back with
    // the window keeps what it was.
    void focusIn(Qt::FocusReason reason);
    // Any key pressed while the control has the focus shows it.
    void keyPressed() { shown_ = true; }
    bool shown(const QWidget& control) const;

private:
    bool shown_ = false;
};

// Alternate pixels along the inside of r, as the desktop draws a focus rectangle.
void drawFocusMark(QPainter& p, const QRect& r, const QColor& colour);

} // namespace telvira
