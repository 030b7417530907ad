// SPDX-License-Identifier: GPL-3.0-or-later
// Enter on a focused button.
#include "qt/widgets/ButtonKeys.h"

#include <QKeyEvent>
#include <QWidget>

#include "qt/widgets/CaptionButton.h"
#include "qt/widgets/SkinnedButton.h"

namespace telvira {

namespace {

template <class B> bool pressOrRelease(QWidget* focused, QKeyEvent* event) {
    auto* button = qobject_cast<B*>(focused);
    if (!button)
        return false;
    event->accept();
    if (event->isAutoRepeat())
        return true; // one click per key, however long it is held
    if (event->type() == QEvent::KeyPress)
        button->pressByKey();
    else
        button->releaseByKey();
    return true;
}

} // namespace

bool enterPressesFocusedButton(QWidget* window, QKeyEvent* event) {
    if (event->key() != Qt::Key_Return && event->key() != Qt::Key_Enter)
        return false;
    QWidget* focused = window->focusWidget();
    return pressOrRelease<SkinnedButton>(focused, event) ||
           pressOrRelease<CaptionButton>(focused, event);
}

} // namespace telvira
