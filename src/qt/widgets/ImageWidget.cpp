// SPDX-License-Identifier: GPL-3.0-or-later
#include "qt/widgets/ImageWidget.h"

#include <QPainter>

#include "qt/widgets/Bands.h"

namespace telvira {

ImageWidget::ImageWidget(const QImage& picture, Fit fit, QWidget* parent)
    : QWidget(parent), picture_(picture), fit_(fit) {
    setFocusPolicy(Qt::NoFocus);
}

void ImageWidget::paintEvent(QPaintEvent*) {
    QPainter p(this);
    // Unscaled from the top left corner; whatever exceeds the widget is clipped.
    if (fit_ == Fit::Natural) {
        p.drawImage(0, 0, picture_);
        return;
    }
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    // The picture is fitted to the whole widget rectangle without keeping its proportions, and
    // smoothing must be set before this draws.
    bands::inBands(p, rect(), [&] { p.drawImage(rect(), picture_); });
}

} // namespace telvira
