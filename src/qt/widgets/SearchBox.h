// SPDX-License-Identifier: GPL-3.0-or-later
// The one-line search box drawn in the window's colours, inside a sunken edge.
#pragma once

#include <QLineEdit>

#include <functional>

class QMenu;

namespace telvira {

class SearchBox : public QLineEdit {
    Q_OBJECT

public:
    explicit SearchBox(QWidget* parent = nullptr);

    // Adds the window's own entries to the box's context menu before it opens.
    std::function<void(QMenu& menu)> addMenuEntries;

protected:
    void paintEvent(QPaintEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
};

} // namespace telvira
