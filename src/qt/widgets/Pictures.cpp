// SPDX-License-Identifier: GPL-3.0-or-later
#include "qt/widgets/Pictures.h"

#include <QList>

namespace telvira::pictures {

QImage picture(std::string_view name) {
    for (int i = 0; i < kEmbeddedCount; ++i) {
        const Embedded& e = kEmbedded[i];
        if (name != e.name)
            continue;
        // Read-only pixels: a change to the image copies them first.
        QImage image(e.bits, e.width, e.height, e.bytesPerLine, e.format);
        if (e.colourCount > 0)
            image.setColorTable(QList<QRgb>(e.colours, e.colours + e.colourCount));
        return image;
    }
    return {};
}

} // namespace telvira::pictures
