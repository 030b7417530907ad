// SPDX-License-Identifier: GPL-3.0-or-later
#include "qt/widgets/LineWidget.h"

#include <QPainter>

#include <algorithm>

namespace telvira {

// Shows a line as a thin widget filled with one colour, placed in its parent's coordinates; mouse
// events pass through it.
LineWidget::LineWidget(QPoint from, QPoint to, QColor colour, QWidget* parent)
    : QWidget(parent), colour_(colour) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    const int left = std::min(from.x(), to.x());
    const int top = std::min(from.y(), to.y());
    const int w = std::max(1, std::abs(to.x() - from.x()));
    const int h = std::max(1, std::abs(to.y() - from.y()));
    // From (10, 5) to (40, 5) the widget is 30 by 1, covering x 10 to 39. Equal points still give
    // one pixel.
    setGeometry(left, top, from.y() == to.y() ? w : 1, from.x() == to.x() ? h : 1);
}

void LineWidget::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), colour_);
}

} // namespace telvira
