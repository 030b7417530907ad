// SPDX-License-Identifier: GPL-3.0-or-later
// Pieces the side windows share: fonts, panels and labels, link labels,
// etched frames, dragging a window without a title bar, and the frameless tool window itself.
#pragma once

#include <QColor>
#include <QFont>
#include <QLabel>
#include <QObject>
#include <QPoint>
#include <QRect>
#include <QString>
#include <QWidget>

#include <functional>
#include <string_view>

#include "qt/widgets/FocusMark.h"
#include "qt/widgets/PlainText.h"
#include "qt/widgets/Twips.h"

class QCursor;

namespace telvira {

// The pointing hand shown over the link labels.
QCursor linkCursor();

QWidget* makePanel(QWidget* parent, const char* name, QRect place, QColor background);
// A transparent label, text at the top left as the designer's labels have it.
QLabel* makeLabel(QWidget* parent, const char* name, QRect place, const QString& text);
void setTextColour(QWidget* w, QColor colour);

// A label that reports a left click (press and release on it) and keeps the press to itself.
// Tab reaches it; Enter or Space opens it once, and so does a screen reader's press.
class LinkLabel : public QLabel {
    Q_OBJECT
public:
    LinkLabel(const QString& text, QWidget* parent);
    bool focusMarkShown() const { return cue_.shown(*this); }

signals:
    void clicked();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    bool armed_ = false;
    FocusCue cue_;
};

// A frame without a caption: an etched rectangle starting half a text line below its top.
class EtchedFrame : public QWidget {
    Q_OBJECT
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent* event) override;
};

// Starts the window system's own move of a window; false when the platform cannot.
using WindowMover = std::function<bool(QWidget* window)>;
bool systemMove(QWidget* window);

// A left press (left button alone) on the surface itself, not on one of its children, moves
// the window. Where the system move is refused the window follows the pointer until release.
class WindowDrag : public QObject {
    Q_OBJECT
public:
    WindowDrag(QWidget* window, QWidget* surface);
    void setMover(WindowMover mover) { mover_ = mover ? std::move(mover) : systemMove; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* window_;
    QWidget* surface_;
    WindowMover mover_ = systemMove;
    bool following_ = false;
    QPoint grab_;
};

// A tool window without a title bar or task bar entry, with a fixed client area and an
// optional thin frame around it. The window system's close (Alt+F4, a window manager) and
// Escape do what the window's own close does; the window itself goes only with its owner.
// Enter presses the focused button.
class SideWindowFrame : public QWidget {
    Q_OBJECT
public:
    SideWindowFrame(QWidget* parent, const char* name, QSize clientSize, bool thinFrame,
                    QColor background);

    QWidget* client() const { return client_; }
    void closeForGood();

protected:
    // The window's own close: its close button's handler, or whatever hides it.
    void setCloseAction(std::function<void()> action) { closeAction_ = std::move(action); }
    void paintEvent(QPaintEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;

private:
    QWidget* client_;
    bool thinFrame_;
    bool closing_ = false;
    std::function<void()> closeAction_;
};

} // namespace telvira
