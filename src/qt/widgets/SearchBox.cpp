// SPDX-License-Identifier: GPL-3.0-or-later
#include "qt/widgets/SearchBox.h"

#include <QContextMenuEvent>
#include <QMenu>
#include <QPainter>

#include <memory>

#include "qt/widgets/Chrome.h"
#include "qt/widgets/Fonts.h"

namespace telvira {

// Restyles a line edit whose base class still does the editing and paints first, with the edge
// drawn over the result.
SearchBox::SearchBox(QWidget* parent) : QLineEdit(parent) {
    setFrame(false);
    // Keeps the text clear of the two-pixel edge painted on top, with one more pixel on the left.
    setTextMargins(chrome::kEdge + 1, chrome::kEdge, chrome::kEdge, chrome::kEdge);
    setFont(fonts::windowBold());
    QPalette pal = palette();
    pal.setColor(QPalette::Base, chrome::kSlateBlue);
    pal.setColor(QPalette::Text, chrome::kSelectorText);
    setPalette(pal);
}

void SearchBox::paintEvent(QPaintEvent* event) {
    QLineEdit::paintEvent(event);
    QPainter p(this);
    chrome::drawSunkenEdge(p, rect());
}

void SearchBox::contextMenuEvent(QContextMenuEvent* event) {
    // The caller owns this menu; exec() blocks until it closes, so it is freed only after use.
    std::unique_ptr<QMenu> menu(createStandardContextMenu());
    if (addMenuEntries)
        addMenuEntries(*menu);
    menu->exec(event->globalPos());
}

} // namespace telvira
