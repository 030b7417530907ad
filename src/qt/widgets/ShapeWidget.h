// SPDX-License-Identifier: GPL-3.0-or-later
// A drawn shape of the window: a plain or rounded rectangle, filled and/or outlined. The
// pointer passes through it, as through any drawn decoration.
#pragma once

#include <QColor>
#include <QWidget>

#include <optional>

namespace telvira {

class ShapeWidget : public QWidget {
    Q_OBJECT

public:
    enum class Kind { Rectangle, RoundedRectangle };

    ShapeWidget(Kind kind, std::optional<QColor> fill, std::optional<QColor> outline,
                QWidget* parent = nullptr);

    Kind kind() const { return kind_; }
    // Corner radius of a rounded rectangle of this size.
    static qreal cornerRadius(QSize size);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QRectF outermostPixels() const;

    Kind kind_;
    std::optional<QColor> fill_;
    std::optional<QColor> outline_;
};

} // namespace telvira
