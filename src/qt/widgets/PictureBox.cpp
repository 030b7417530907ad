// SPDX-License-Identifier: GPL-3.0-or-later
#include "qt/widgets/PictureBox.h"

#include <QPainter>

#include "qt/widgets/Chrome.h"

namespace telvira {

// Fills its box and, when sunken, keeps an inner child widget inset by the edge width, so elements
// parented to client() cannot cover the edge.
PictureBox::PictureBox(Border border, QColor fill, QWidget* parent)
    : QWidget(parent), border_(border), fill_(fill), client_(this) {
    setFocusPolicy(Qt::NoFocus);
    // Qt no longer erases the background, so paintEvent has to fill the whole rectangle itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
    if (border_ == Border::Sunken) {
        client_ = new QWidget(this);
        client_->setFocusPolicy(Qt::NoFocus);
    }
}

void PictureBox::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // Without an edge client_ is this box, and setting its geometry here would move and resize the
    // box itself.
    if (client_ != this)
        client_->setGeometry(
            rect().adjusted(chrome::kEdge, chrome::kEdge, -chrome::kEdge, -chrome::kEdge));
}

void PictureBox::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), fill_);
    if (border_ == Border::Sunken)
        chrome::drawSunkenEdge(p, rect());
}

} // namespace telvira
