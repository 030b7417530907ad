// SPDX-License-Identifier: GPL-3.0-or-later
// Where a window really lies, for the moves that start from it.
#pragma once

#include <QPoint>

class QWidget;

namespace telvira {

// A window system move starts from where the toolkit believes the window lies. Under a
// reparenting window manager a new window may be told its place inside the manager's frame,
// (0, 0), rather than its place on the screen, and its first drag would then jump by its own
// offset. A press knows better: its screen point less its point in the window is where the
// window lies. Puts the toolkit right before a move starts; does nothing when it is right.
void settleWindowPlace(QWidget* window, QPoint pressOnScreen, QPoint pressInWindow);

} // namespace telvira
