// SPDX-License-Identifier: GPL-3.0-or-later
// Drop-down lists of the main window.
#include "qt/widgets/SelectorBox.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QPainter>
#include <QPolygon>
#include <QStandardItemModel>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

#include "qt/widgets/Accessibility.h"
#include "qt/widgets/Chrome.h"
#include "qt/widgets/Fonts.h"
#include "qt/widgets/PlainText.h"

namespace telvira {

namespace {

double luminance(const QColor& c) {
    auto channel = [](double v) {
        return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
}

double contrast(const QColor& a, const QColor& b) {
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The desktop's highlight, moved away from its text until the text reads at 4.5:1 at least:
// the standard light blue under white text is too pale.
QColor readableMark(QColor mark, const QColor& ink) {
    const bool darken = luminance(ink) > 0.5;
    for (int step = 0; step < 20 && contrast(mark, ink) < 4.5; ++step)
        mark = darken ? mark.darker(110) : mark.lighter(110);
    if (contrast(mark, ink) < 4.5)
        mark = darken ? QColor(Qt::black) : QColor(Qt::white);
    return mark;
}

// An entry's tooltip is worked out when something asks for it: measuring every entry as it
// comes in cost more than the rest of filling the lists at start-up.
class EntryModel : public QStandardItemModel {
public:
    explicit EntryModel(SelectorBox* box) : QStandardItemModel(0, 1, box), box_(box) {}
    QVariant data(const QModelIndex& index, int role) const override {
        QVariant own = QStandardItemModel::data(index, role);
        if (role != Qt::ToolTipRole || own.isValid())
            return own;
        return box_->entryToolTip(QStandardItemModel::data(index, Qt::DisplayRole).toString());
    }

private:
    SelectorBox* box_;
};

} // namespace

SelectorBox::SelectorBox(QWidget* parent) : QComboBox(parent) {
    installAccessibility();
    setModel(new EntryModel(this));
    setEditable(false);
    setMaxVisibleItems(8);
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
    connect(this, &QComboBox::currentTextChanged, this, [this] {
        updateToolTips();
        noteEntry();
    });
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

QVariant SelectorBox::entryToolTip(const QString& entry) const {
    // The open list is as wide as the box and cuts its entries the same way.
    if (fontMetrics().horizontalAdvance(entry) > textField().width())
        return plainToolTip(entry);
    return {};
}

void SelectorBox::noteEntry() {
    if (currentText() == notedEntry_)
        return;
    notedEntry_ = currentText();
    // The entry is part of the name, which is what the reader says of a focused box.
    QAccessibleEvent named(this, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&named);
    QAccessibleValueChangeEvent value(this, notedEntry_);
    QAccessible::updateAccessibility(&value);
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
    if (styleSheet().isEmpty()) {
        // A list of eight entries that opens below the box, not a menu over the whole screen,
        // in the box's own colours (a style sheet, since it replaces the palette). Given when
        // the list first opens: the style sheet costs a good part of the window's start-up.
        setStyleSheet(QStringLiteral("QComboBox { combobox-popup: 0; }"
                                     "QComboBox QAbstractItemView { background: %1; color: %2; }")
                          .arg(chrome::kSlateBlue.name(), chrome::kSelectorText.name()));
        // The list took its scroll bar rule from the menu-like popup it was made for.
        view()->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    }
    QComboBox::showPopup();
}

bool SelectorBox::choiceFromList() const {
    return view()->isVisible() || (listClosed_.isValid() && listClosed_.elapsed() < 500);
}

void SelectorBox::hidePopup() {
    // Asked also of a closed list, when the box is disabled or emptied.
    if (view()->isVisible())
        listClosed_.start();
    QComboBox::hidePopup();
}

void SelectorBox::resizeEvent(QResizeEvent* event) {
    QComboBox::resizeEvent(event);
    updateToolTips();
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
        ink = palette().color(QPalette::Active, QPalette::HighlightedText);
        p.fillRect(mark, readableMark(palette().color(QPalette::Active, QPalette::Highlight), ink));
    }
    p.setFont(font());
    p.setPen(ink);
    p.drawText(textField(), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, shownText());
}

} // namespace telvira
