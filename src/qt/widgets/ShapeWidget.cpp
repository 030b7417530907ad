// SPDX-License-Identifier: GPL-3.0-or-later
#include "qt/widgets/ShapeWidget.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace telvira {

ShapeWidget::ShapeWidget(Kind kind, std::optional<QColor> fill, std::optional<QColor> outline,
                         QWidget* parent)
    : QWidget(parent), kind_(kind), fill_(fill), outline_(outline) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
}

qreal ShapeWidget::cornerRadius(QSize size) {
    // Small boxes get a sixth of their short side; tall bodies keep the small boxes' corners,
    // so a body drawn over a box's inner outlines does not bare them at its corners.
    return std::min(std::min(size.width(), size.height()) / 6.0, 6.0);
}

QRectF ShapeWidget::outermostPixels() const {
    // At a fractional scale the widget starts and ends inside device pixels that its
    // neighbours draw too, and a neighbour stacked above would paint over an outline there:
    // the outline goes on the outermost device pixels wholly the widget's own.
    const qreal dpr = devicePixelRatioF();
    const QPointF origin = mapTo(window(), QPointF(0, 0)) * dpr;
    const QPointF end = origin + QPointF(width(), height()) * dpr;
    const qreal left = std::ceil(origin.x()), top = std::ceil(origin.y());
    const qreal right = std::floor(end.x()) - 1, bottom = std::floor(end.y()) - 1;
    return QRectF((left - origin.x()) / dpr, (top - origin.y()) / dpr, (right - left) / dpr,
                  (bottom - top) / dpr);
}

void ShapeWidget::paintEvent(QPaintEvent*) {
    QPainter p(this);
    // Hard pixel edges, as the boxes were designed; smoothing would grey the outlines.
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(outline_ ? QPen(*outline_, 0) : QPen(Qt::NoPen));
    p.setBrush(fill_ ? QBrush(*fill_) : QBrush(Qt::NoBrush));
    // An outline runs along the outermost pixels. Without one the fill stops a pixel short
    // on the right and at the bottom, as the layout's boxes were drawn, and an outline of
    // a shape below shows there.
    const QRectF box = outermostPixels();
    if (kind_ == Kind::Rectangle) {
        p.drawRect(box);
    } else {
        const qreal r = cornerRadius(size());
        p.drawRoundedRect(box, r, r);
    }
}

} // namespace telvira
