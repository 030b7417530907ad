// Drop-down lists of the main window.
#include "qt/widgets/SelectorBox.h"

#include <QAbstractItemView>
#include <QPainter>
#include <QPolygon>
#include <QWheelEvent>

#include "qt/widgets/Accessibility.h"
#include "qt/widgets/Chrome.h"
#include "qt/widgets/Fonts.h"
#include "qt/widgets/PlainText.h"

namespace telvira {

SelectorBox::SelectorBox(QWidget* parent) : QComboBox(parent) {
    installAccessibility();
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
    connect(this, &QComboBox::currentTextChanged, this, [this] { updateToolTips(); });
    connect(model(), &QAbstractItemModel::rowsInserted, this,
            [this](const QModelIndex&, int first, int last) { markLongEntries(first, last); });
}

QRect SelectorBox::textField() const {
    const QRect inner =
        rect().adjusted(chrome::kEdge, chrome::kEdge, -chrome::kEdge, -chrome::kEdge);
    const int arrowLeft = inner.right() - kArrowWidth + 1;
    return QRect(inner.left(), inner.top(), arrowLeft - inner.left(), inner.height())
        .adjusted(3, 0, -1, 0);
}

QString SelectorBox::shownText() const {
    return fontMetrics().elidedText(currentText(), Qt::ElideRight, textField().width());
}

void SelectorBox::updateToolTips() {
    setToolTip(shownText() == currentText() ? QString() : plainToolTip(currentText()));
}

void SelectorBox::markLongEntries(int first, int last) {
    // The open list is as wide as the box and cuts its entries the same way.
    const int room = textField().width();
    for (int i = first; i <= last; ++i) {
        const QString entry = itemText(i);
        if (fontMetrics().horizontalAdvance(entry) > room)
            setItemData(i, plainToolTip(entry), Qt::ToolTipRole);
    }
}

void SelectorBox::setBusy(bool on) {
    if (busy_ == on)
        return;
    busy_ = on;
    if (on) {
        setCursor(Qt::BusyCursor);
        hidePopup();
    } else {
        unsetCursor();
    }
}

void SelectorBox::showPopup() {
    if (busy_)
        return;
    QComboBox::showPopup();
}

void SelectorBox::resizeEvent(QResizeEvent* event) {
    QComboBox::resizeEvent(event);
    updateToolTips();
    if (count() > 0)
        markLongEntries(0, count() - 1);
}

void SelectorBox::wheelEvent(QWheelEvent* event) {
    if (!hasFocus()) {
        event->ignore();
        return;
    }
    QComboBox::wheelEvent(event);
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

    const QRect field(inner.left(), inner.top(), arrow.left() - inner.left(), inner.height());
    QColor ink = isEnabled() ? chrome::kSelectorText : QColor(160, 160, 160);
    if (hasFocus() && !view()->isVisible()) {
        // The focused list marks its shown entry, as a classic drop-down list does.
        const QRect mark = field.adjusted(1, 1, -1, -1);
        p.fillRect(mark, palette().color(QPalette::Active, QPalette::Highlight));
        ink = palette().color(QPalette::Active, QPalette::HighlightedText);
    }
    p.setFont(font());
    p.setPen(ink);
    p.drawText(textField(), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, shownText());
}

} // namespace telvira
