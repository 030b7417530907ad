// SPDX-License-Identifier: GPL-3.0-or-later
// The colour a hit is drawn in on the pane's ground: the model's red where it reads, a lighter
// or darker red of the same hue where the desktop's ground would swallow it.
#pragma once

#include <QColor>

namespace telvira {

// The contrast of two colours, 1 to 21, by their relative luminance.
double contrastRatio(QColor a, QColor b);

// The ratio a hit's colour keeps against the ground.
inline constexpr double kHitContrast = 4.5;

// On a ground darker than the colour, the colour mixed with white just so far that it reaches
// kHitContrast. On a lighter ground the colour as it is while it keeps 3:1 (the light
// palette's white keeps the model's red, 4:1), else mixed with black until it reaches
// kHitContrast. Where no mix reaches it, the mix that comes closest.
QColor hitColourOn(QColor colour, QColor ground);

} // namespace telvira
