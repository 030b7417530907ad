// SPDX-License-Identifier: GPL-3.0-or-later
// The status line: a label that a screen reader knows as the window's status bar, and that
// fits every report into its box by wrapping it rather than cutting it.
#pragma once

#include <QLabel>

namespace telvira {

class StatusLabel : public QLabel {
    Q_OBJECT
public:
    explicit StatusLabel(QWidget* parent = nullptr);

    // The line's own place in the layout, inside the label: a report's lines stand there,
    // and wrap below, while they fit. A longer report uses the whole label.
    void setLinePlace(QRect place) { linePlace_ = place; }

    // Shows the report wrapped at its words in the line's font; one too long for the line is
    // shown in the whole label, in smaller type if need be, and only one that does not fit
    // even so (a very long path) is shortened in its middle, in the line's font.
    void showReport(const QString& report);
    QString report() const { return report_; }
    // The text shown is not the whole report.
    bool shortened() const { return text() != report_; }

    // The smallest type a report is shrunk to, in pixels.
    static constexpr int kSmallestPixels = 9;

private:
    void show(const QString& text, const QFont& font, QRect place);
    bool fits(const QString& text, const QFont& font, QRect place) const;

    QFont baseFont_;
    bool baseFontKept_ = false;
    QString report_;
    QRect linePlace_;
};

} // namespace telvira
