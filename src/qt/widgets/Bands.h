// SPDX-License-Identifier: GPL-3.0-or-later
// Qt's raster engine hands a fill of more than 96 rows to its thread pool and waits for it; for
// the window's tall thin pictures the hand-over costs more than the fill. Drawn in bands of 64
// rows, each band is filled on the spot, to the same pixels. Only for drawing that covers each
// pixel once: what overlays itself, such as a style's antialiased edges, darkens per band.
#pragma once

#include <QPainter>
#include <QRect>

#include <algorithm>

namespace telvira::bands {

constexpr int kRows = 64;

// Runs draw once per band of the area, with the painter clipped to that band.
template <class Draw> void inBands(QPainter& p, const QRect& area, Draw draw) {
    for (int top = area.top(); top <= area.bottom(); top += kRows) {
        p.save();
        p.setClipRect(
            QRect(area.left(), top, area.width(), std::min(kRows, area.bottom() + 1 - top)),
            Qt::IntersectClip);
        draw();
        p.restore();
    }
}

} // namespace telvira::bands
