// SPDX-License-Identifier: GPL-3.0-or-later
#include "qt/widgets/FocusMark.h"

#include <QPainter>
#include <QWidget>

namespace telvira {

void FocusCue::focusIn(Qt::FocusReason reason) {
    if (reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason ||
        reason == Qt::ShortcutFocusReason)
        shown_ = true;
    else if (reason == Qt::MouseFocusReason)
        shown_ = false;
}

bool FocusCue::shown(const QWidget& control) const {
    return shown_ && control.hasFocus();
}

void drawFocusMark(QPainter& p, const QRect& r, const QColor& colour) {
    if (r.width() <= 0 || r.height() <= 0)
        return;
    // A checkerboard along the edges: a pixel is set when its x + y is even, so the corners and
    // both sides of a rectangle line up whatever its size.
    auto dot = [&](int x, int y) {
        if (((x + y) & 1) == 0)
            p.fillRect(x, y, 1, 1, colour);
    };
    for (int x = r.left(); x <= r.right(); ++x) {
        dot(x, r.top());
        dot(x, r.bottom());
    }
    for (int y = r.top() + 1; y < r.bottom(); ++y) {
        dot(r.left(), y);
        dot(r.right(), y);
    }
}

} // namespace telvira
