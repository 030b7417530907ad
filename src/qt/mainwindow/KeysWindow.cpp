// SPDX-License-Identifier: GPL-3.0-or-later
// The keys window and the keyboard's second way to the context menu.
#include "qt/mainwindow/KeysWindow.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/text/Texts.h"

namespace telvira {

namespace {

QString qs(std::u16string_view s) {
    return QString::fromUtf16(s.data(), static_cast<qsizetype>(s.size()));
}

} // namespace

QString KeysWindow::listText() {
    QStringList lines;
    for (const texts::KeyHelp& k : texts::kKeyList)
        lines << qs(k.keys) + QStringLiteral(": ") + qs(k.does);
    return lines.join(QLatin1Char('\n'));
}

KeysWindow::KeysWindow(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("keysWindow"));
    setWindowTitle(qs(texts::kKeysWindowTitle));
    auto* layout = new QVBoxLayout(this);
    auto* list = new QLabel(listText(), this);
    list->setObjectName(QStringLiteral("keyList"));
    list->setTextFormat(Qt::PlainText);
    // Reachable with Tab, so a reader can go through it line by line.
    list->setTextInteractionFlags(Qt::TextSelectableByKeyboard | Qt::TextSelectableByMouse);
    list->setFocusPolicy(Qt::StrongFocus);
    layout->addWidget(list);
    auto* close = new QPushButton(qs(texts::kKeysWindowClose), this);
    close->setObjectName(QStringLiteral("keysClose"));
    close->setDefault(true);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    layout->addWidget(close, 0, Qt::AlignRight);
    setSizeGripEnabled(false);
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

void openContextMenuByKey(QWidget* focused) {
    if (!focused || focused->contextMenuPolicy() == Qt::NoContextMenu)
        return;
    // Where the menu key opens it: at the caret, or in the middle of a widget without one.
    QRect caret = focused->inputMethodQuery(Qt::ImCursorRectangle).toRect();
    const QPoint at = caret.isValid() ? caret.center() : focused->rect().center();
    QContextMenuEvent event(QContextMenuEvent::Keyboard, at, focused->mapToGlobal(at),
                            QApplication::keyboardModifiers());
    QApplication::sendEvent(focused, &event);
}

} // namespace telvira
