// The main window's palette and the classic three-dimensional edges its boxes are drawn with.
#pragma once

#include <QColor>
#include <QRect>

#include <cstdint>

class QPainter;

namespace telvira::chrome {

// A colour written &H00BBGGRR&.
constexpr QRgb fromBgr(uint32_t bgr) {
    return 0xFF000000u | ((bgr & 0xFFu) << 16) | (bgr & 0xFF00u) | ((bgr >> 16) & 0xFFu);
}

inline const QColor kWhite{fromBgr(0x00FFFFFF)};
inline const QColor kPanel{fromBgr(0x00F1F1F1)};
inline const QColor kSlateBlue{fromBgr(0x00654821)};
inline const QColor kSelectorText{fromBgr(0x00E0E0E0)};
inline const QColor kOutline{fromBgr(0x00C0C0C0)};
inline const QColor kStatusText{fromBgr(0x00000080)};
inline const QColor kBlack{fromBgr(0x00000000)};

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
