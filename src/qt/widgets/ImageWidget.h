// SPDX-License-Identifier: GPL-3.0-or-later
// A drawn picture of the window, stretched to its box or at its natural size.
#pragma once

#include <QImage>
#include <QWidget>

namespace telvira {

class ImageWidget : public QWidget {
    Q_OBJECT

public:
    enum class Fit { Stretch, Natural };

    ImageWidget(const QImage& picture, Fit fit, QWidget* parent = nullptr);

    const QImage& picture() const { return picture_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QImage picture_;
    Fit fit_;
};

} // namespace telvira
