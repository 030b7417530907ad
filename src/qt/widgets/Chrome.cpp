// SPDX-License-Identifier: GPL-3.0-or-later
#include "qt/widgets/Chrome.h"

#include <QApplication>
#include <QPainter>
#include <QPalette>

namespace telvira::chrome {

namespace {

// Builds each two-pixel edge from two nested one-pixel frames in four fixed greys; which pair goes
// top left decides whether the box looks sunk or raised. The two colour getters instead ask the
// application palette at each call, so they follow a palette change while the edges do not.
const QColor kShadow(160, 160, 160);
const QColor kDarkShadow(105, 105, 105);
const QColor kLight(227, 227, 227);
const QColor kHighlight(255, 255, 255);

// One-pixel frame: top and left in one colour, bottom and right in another.
void frame(QPainter& p, const QRect& r, const QColor& topLeft, const QColor& bottomRight) {
    if (r.width() <= 0 || r.height() <= 0)
        return;
    p.fillRect(QRect(r.left(), r.top(), r.width(), 1), topLeft);
    p.fillRect(QRect(r.left(), r.top(), 1, r.height()), topLeft);
    // QRect::bottom() is top + height - 1, so this strip stays inside r; being drawn later, it
    // takes the bottom-left corner pixel.
    p.fillRect(QRect(r.left(), r.bottom(), r.width(), 1), bottomRight);
    p.fillRect(QRect(r.right(), r.top(), 1, r.height()), bottomRight);
}

} // namespace

QColor buttonText() {
    return QApplication::palette().color(QPalette::Active, QPalette::ButtonText);
}

QColor buttonFace() {
    return QApplication::palette().color(QPalette::Active, QPalette::Button);
}

void drawSunkenEdge(QPainter& p, const QRect& r) {
    frame(p, r, kShadow, kHighlight);
    // A box two pixels wide or less leaves the inner frame empty, and frame() then draws nothing.
    frame(p, r.adjusted(1, 1, -1, -1), kDarkShadow, kLight);
}

void drawRaisedEdge(QPainter& p, const QRect& r) {
    frame(p, r, kLight, kDarkShadow);
    frame(p, r.adjusted(1, 1, -1, -1), kHighlight, kShadow);
}

} // namespace telvira::chrome
