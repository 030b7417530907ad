// SPDX-License-Identifier: GPL-3.0-or-later
// The hits' colour choice against the pane's ground.
#include "qt/widgets/HitColour.h"

#include <cmath>

namespace telvira {

namespace {

double luminance(QColor c) {
    auto channel = [](int v) {
        const double s = v / 255.0;
        return s <= 0.03928 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(c.red()) + 0.7152 * channel(c.green()) + 0.0722 * channel(c.blue());
}

QColor mix(QColor from, QColor to, int step) {
    // Multiplying before dividing keeps the integer steps fine: 200 toward 255 at step 100 gives
    // 200 + 5500 / 255 = 221, and step 255 lands exactly on the target.
    auto part = [step](int a, int b) { return a + (b - a) * step / 255; };
    return QColor(part(from.red(), to.red()), part(from.green(), to.green()),
                  part(from.blue(), to.blue()));
}

} // namespace

double contrastRatio(QColor a, QColor b) {
    double la = luminance(a), lb = luminance(b);
    // The lighter colour goes on top, so argument order doesn't matter and the ratio never drops
    // below 1; white on black gives 1.05 / 0.05 = 21.
    if (la < lb)
        std::swap(la, lb);
    return (la + 0.05) / (lb + 0.05);
}

QColor hitColourOn(QColor colour, QColor ground) {
    // Equal luminance counts as a light ground, so a colour identical to its ground is mixed
    // toward black.
    const bool darkGround = luminance(ground) < luminance(colour);
    if (contrastRatio(colour, ground) >= (darkGround ? kHitContrast : 3.0))
        return colour;
    const QColor toward = darkGround ? QColor(Qt::white) : QColor(Qt::black);
    // The least mix that reaches the ratio keeps the most of the colour.
    QColor best = colour;
    for (int step = 1; step <= 255; ++step) {
        const QColor c = mix(colour, toward, step);
        if (contrastRatio(c, ground) > contrastRatio(best, ground))
            best = c;
        if (contrastRatio(c, ground) >= kHitContrast)
            return c;
    }
    // Reached when even the full mix falls short, as with white on a ground of luminance above
    // about 0.183.
    return best;
}

} // namespace telvira
