// SPDX-License-Identifier: GPL-3.0-or-later
// The one-line search box drawn in the window's colours, inside a sunken edge.
#pragma once

#include <QLineEdit>

namespace telvira {

class SearchBox : public QLineEdit {
    Q_OBJECT

public:
    explicit SearchBox(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace telvira
