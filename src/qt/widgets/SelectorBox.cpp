// Drop-down lists of the main window.
#include "qt/widgets/SelectorBox.h"

#include <QAbstractItemView>
#include <QPainter>
#include <QPolygon>

#include "qt/widgets/Chrome.h"
#include "qt/widgets/Fonts.h"

namespace telvira {

SelectorBox::SelectorBox(QWidget* parent) : QComboBox(parent) {
    setEditable(false);
    setMaxVisibleItems(8);
    // A list of eight entries that opens below the box, not a menu over the whole screen.
    // The open list in the box's own colours (a style sheet, since it replaces the palette).
    setStyleSheet(QStringLiteral("QComboBox { combobox-popup: 0; }"
                                 "QComboBox QAbstractItemView { background: %1; color: %2; }")
                      .arg(chrome::kSlateBlue.name(), chrome::kSelectorText.name()));
    setFont(fonts::windowBold());
    setFocusPolicy(Qt::StrongFocus);
    QPalette pal = palette();
    pal.setColor(QPalette::Base, chrome::kSlateBlue);
    pal.setColor(QPalette::Text, chrome::kSelectorText);
    pal.setColor(QPalette::Button, chrome::kSlateBlue);
    pal.setColor(QPalette::ButtonText, chrome::kSelectorText);
    setPalette(pal);
    view()->setFont(fonts::windowBold());
    view()->setTextElideMode(Qt::ElideRight);
}

void SelectorBox::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const QRect outer = rect();
    const QRect inner =
        outer.adjusted(chrome::kEdge, chrome::kEdge, -chrome::kEdge, -chrome::kEdge);
    p.fillRect(inner, chrome::kSlateBlue);
    chrome::drawSunkenEdge(p, outer);

    const QRect arrow(inner.right() - kArrowWidth + 1, inner.top(), kArrowWidth, inner.height());
    p.fillRect(arrow, chrome::buttonFace());
    chrome::drawRaisedEdge(p, arrow);
    const QPoint c = arrow.center();
    const QPolygon triangle(
        {QPoint(c.x() - 3, c.y() - 1), QPoint(c.x() + 3, c.y() - 1), QPoint(c.x(), c.y() + 2)});
    p.setPen(Qt::NoPen);
    p.setBrush(isEnabled() ? chrome::buttonText() : QColor(160, 160, 160));
    p.drawPolygon(triangle);

    QRect field(inner.left(), inner.top(), arrow.left() - inner.left(), inner.height());
    QColor ink = isEnabled() ? chrome::kSelectorText : QColor(160, 160, 160);
    if (hasFocus() && !view()->isVisible()) {
        // The focused list marks its shown entry, as a classic drop-down list does.
        const QRect mark = field.adjusted(1, 1, -1, -1);
        p.fillRect(mark, palette().color(QPalette::Active, QPalette::Highlight));
        ink = palette().color(QPalette::Active, QPalette::HighlightedText);
    }
    p.setFont(font());
    p.setPen(ink);
    p.drawText(field.adjusted(3, 0, -1, 0), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
               currentText());
}

} // namespace telvira
