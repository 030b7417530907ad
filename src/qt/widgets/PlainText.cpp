// SPDX-License-Identifier: GPL-3.0-or-later
// Escaping of outside text for tooltips.
#include "qt/widgets/PlainText.h"

#include <QTextDocument>

namespace telvira {

QString plainToolTip(const QString& text) {
    if (!Qt::mightBeRichText(text))
        return text;
    return Qt::convertFromPlainText(text, Qt::WhiteSpaceNormal);
}

} // namespace telvira
