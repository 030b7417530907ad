// SPDX-License-Identifier: GPL-3.0-or-later
// Enter belongs to the window: while a skinned or caption button has the focus, the window hands
// Enter on to it, and it presses that button as Space does.
#pragma once

class QKeyEvent;
class QWidget;

namespace telvira {

// For a window's key press and key release handlers; true when the key was taken.
bool enterPressesFocusedButton(QWidget* window, QKeyEvent* event);

} // namespace telvira
