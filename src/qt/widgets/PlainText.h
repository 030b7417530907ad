// SPDX-License-Identifier: GPL-3.0-or-later
// Text crossing from the core into Qt, and text from outside kept from being read as markup.
#pragma once

#include <QString>

#include <string_view>

namespace telvira {

inline QString qs(std::u16string_view text) {
    return QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size()));
}

// Qt takes a tooltip for rich text when it looks like markup; a file name or a chapter name
// must show as written, so such a text is escaped into markup of its own.
QString plainToolTip(const QString& text);

} // namespace telvira
