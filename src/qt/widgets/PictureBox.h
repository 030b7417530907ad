// SPDX-License-Identifier: GPL-3.0-or-later
// A picture box of the window: a filled box, optionally with a sunken edge; its children lie
// in the area inside the edge and are clipped to it.
#pragma once

#include <QColor>
#include <QWidget>

namespace telvira {

class PictureBox : public QWidget {
    Q_OBJECT

public:
    enum class Border { None, Sunken };

    PictureBox(Border border, QColor fill, QWidget* parent = nullptr);

    // Parent of the box's own elements; the box itself when it has no edge.
    QWidget* client() const { return client_; }
    Border border() const { return border_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    Border border_;
    QColor fill_;
    QWidget* client_;
};

} // namespace telvira
