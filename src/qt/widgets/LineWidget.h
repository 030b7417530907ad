// SPDX-License-Identifier: GPL-3.0-or-later
// A drawn one-pixel line of the window, horizontal or vertical, from its start up to but not
// including its end point.
#pragma once

#include <QColor>
#include <QWidget>

namespace telvira {

class LineWidget : public QWidget {
    Q_OBJECT

public:
    LineWidget(QPoint from, QPoint to, QColor colour, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor colour_;
};

} // namespace telvira
