// SPDX-License-Identifier: GPL-3.0-or-later
#include "qt/widgets/WindowPlace.h"

#include <QWidget>

namespace telvira {

// Shifts the window by the error in its believed place, so that an offset between pos() and
// geometry() is kept as it is.
void settleWindowPlace(QWidget* window, QPoint pressOnScreen, QPoint pressInWindow) {
    const QPoint real = pressOnScreen - pressInWindow;
    const QPoint believed = window->geometry().topLeft();
    if (real != believed)
        window->move(window->pos() + (real - believed));
}

} // namespace telvira
