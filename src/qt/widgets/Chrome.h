// SPDX-License-Identifier: GPL-3.0-or-later
// The main window's palette and the classic three-dimensional edges its boxes are drawn with.
#pragma once

#include <QColor>
#include <QRect>

class QPainter;

namespace telvira::chrome {

inline const QColor kWhite{255, 255, 255};
inline const QColor kPanel{241, 241, 241};
inline const QColor kSlateBlue{33, 72, 101};
inline const QColor kSelectorText{224, 224, 224};
inline const QColor kOutline{192, 192, 192};
inline const QColor kStatusText{128, 0, 0};
inline const QColor kBlack{0, 0, 0};

// The desktop's own colours for text on buttons and for button faces.
QColor buttonText();
QColor buttonFace();

// Width of a sunken or raised edge, in pixels.
constexpr int kEdge = 2;
// A two-pixel sunken edge just inside r.
void drawSunkenEdge(QPainter& p, const QRect& r);
// A two-pixel raised edge just inside r, as on a push button or a drop-down arrow.
void drawRaisedEdge(QPainter& p, const QRect& r);

} // namespace telvira::chrome
