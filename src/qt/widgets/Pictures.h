// SPDX-License-Identifier: GPL-3.0-or-later
// The pictures the main window shows at start-up, built into the program as ready pixels.
#pragma once

#include <QImage>

#include <string_view>

namespace telvira::pictures {

struct Embedded {
    const char* name; // the artwork's file name, as in assets/
    int width, height, bytesPerLine;
    QImage::Format format;
    const unsigned char* bits;
    const QRgb* colours;
    int colourCount;
};
extern const Embedded kEmbedded[];
extern const int kEmbeddedCount;

// The picture of that file name, sharing the built-in pixels; a null image for any other name.
QImage picture(std::string_view name);

} // namespace telvira::pictures
