// SPDX-License-Identifier: GPL-3.0-or-later
// The status line's fitting of a report into its box.
#include "qt/widgets/StatusLabel.h"

#include <QFontMetrics>

#include "qt/widgets/Accessibility.h"

namespace telvira {

StatusLabel::StatusLabel(QWidget* parent) : QLabel(parent) {
    installAccessibility();
    setWordWrap(true);
}

bool StatusLabel::fits(const QString& text, const QFont& font, QRect place) const {
    // Laid out as QLabel lays out plain wrapped text: at words, and a word longer than the
    // line anywhere.
    const QRect needed = QFontMetrics(font).boundingRect(
        QRect(0, 0, place.width(), 1 << 20), Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, text);
    return needed.width() <= place.width() && needed.height() <= place.height();
}

void StatusLabel::show(const QString& text, const QFont& font, QRect place) {
    setContentsMargins(place.left(), place.top(), width() - place.right() - 1,
                       height() - place.bottom() - 1);
    setFont(font);
    setText(text);
}

void StatusLabel::showReport(const QString& report) {
    if (!baseFontKept_) {
        baseFont_ = font(); // the layout's font, set after the label was made
        baseFontKept_ = true;
    }
    report_ = report;
    const QRect line = linePlace_.isValid() ? linePlace_ : rect();
    // The line's own place and what lies below it, as the layout has them.
    const QRect underLine(line.left(), line.top(), line.width(), height() - line.top());
    if (fits(report, baseFont_, underLine)) {
        show(report, baseFont_, underLine);
        return;
    }
    QFont f = baseFont_;
    const int base = f.pixelSize() > 0 ? f.pixelSize() : QFontMetrics(f).height();
    for (int pixels = base; pixels >= kSmallestPixels; --pixels) {
        f.setPixelSize(pixels);
        if (fits(report, f, rect())) {
            show(report, f, rect());
            return;
        }
    }
    // Still too long (a path): in the line's own type, keep both ends, the start says what
    // and the end which file.
    int kept = 0, tooMany = static_cast<int>(report.size());
    auto shortenedTo = [&](int n) {
        return report.left((n + 1) / 2) + QChar(0x2026) + report.right(n / 2);
    };
    while (tooMany - kept > 1) {
        const int n = (kept + tooMany) / 2;
        (fits(shortenedTo(n), baseFont_, rect()) ? kept : tooMany) = n;
    }
    show(shortenedTo(kept), baseFont_, rect());
}

} // namespace telvira
