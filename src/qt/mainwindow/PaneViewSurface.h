// SPDX-License-Identifier: GPL-3.0-or-later
// What the window asks of its reading pane, whichever view draws it: the view drawn from the
// model's text, or the one over a text document that it was measured against.
#pragma once

#include <QAbstractScrollArea>
#include <QRect>
#include <QString>

#include <cstddef>
#include <functional>

class QMenu;

namespace telvira {

// Which view draws the pane: the one over a text document stays for comparisons.
enum class PaneKind { Screen, Document };

class PaneSurface {
public:
    virtual ~PaneSurface() = default;

    virtual QAbstractScrollArea* area() = 0;
    // Puts what the model holds on screen now, or when the last flush is old enough.
    virtual void flush() = 0;
    virtual void flushIfDue() = 0;
    virtual bool hasPendingWork() const = 0;
    // The program's own entries for the pane's context menu, given the model position the menu
    // was opened on.
    virtual void setMenuEntries(std::function<void(QMenu& menu, size_t modelPosition)> add) = 0;
    // The entries set so far, so that another part can add its own after them.
    virtual std::function<void(QMenu& menu, size_t modelPosition)> menuEntries() const = 0;

    // The text as shown, each line break one LF.
    virtual QString shownText() const = 0;
    virtual size_t caretModelPosition() const = 0;
    // Puts the caret at a model position and scrolls it into view.
    virtual void showModelPosition(size_t modelPosition) = 0;
    // The caret's rectangle in the viewport.
    virtual QRect caretRectangle() const = 0;
    virtual qreal textSize() const = 0;
};

} // namespace telvira
