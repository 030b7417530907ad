// SPDX-License-Identifier: GPL-3.0-or-later
// The layouts' unit, the twip, turned into pixels by one rule for every window.
#pragma once

#include <QRect>

#include <cmath>

namespace telvira {

// 15 twips make a pixel at 96 dots per inch; a part pixel goes to the nearer whole one.
inline int px(double twips) {
    return static_cast<int>(std::lround(twips / 15.0));
}

inline QRect twips(int left, int top, int width, int height) {
    return {px(left), px(top), px(width), px(height)};
}

} // namespace telvira
