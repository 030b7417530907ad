// SPDX-License-Identifier: GPL-3.0-or-later
// The behaviour both skinned buttons share, written once.
#include "qt/widgets/SkinnedControl.h"

#include "qt/widgets/HostProtocol.h"

#include <QCursor>
#include <QEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>

namespace telvira {

namespace {

// Milliseconds between polls of the pointer while the watch runs, so a departure is noticed about
// one tick late.
constexpr int kLeaveWatchMs = 10;

QPoint pointerNow() {
    return QCursor::pos();
}

} // namespace

SkinnedControl::SkinnedControl(QWidget* parent, LookOrder order, int pressedCell, int hoverCell)
    : QWidget(parent), lookOrder_(order), pressedCell_(pressedCell), hoverCell_(hoverCell),
      cursor_(pointerNow) {
    // Without tracking, moves arrive only while a button is held, and neither the hover look nor
    // the leave watch would start.
    setMouseTracking(true);
    leaveWatch_.setInterval(kLeaveWatchMs);
    connect(&leaveWatch_, &QTimer::timeout, this, &SkinnedControl::leaveWatchTick);
}

// The pressed and hover cells are fixed at construction; the resting one is left to the subclass,
// since it depends on the control's current state.
void SkinnedControl::showLook(Look look) {
    if (look == Look::Resting)
        showResting();
    else
        showCell(look == Look::Pressed ? pressedCell_ : hoverCell_);
}

void SkinnedControl::click() {
    // A Click handler may delete the control, so the second signal goes out only if it still
    // exists.
    QPointer<SkinnedControl> alive(this);
    emit Click();
    if (alive)
        emit clicked();
}

void SkinnedControl::pressByKey() {
    if (!Enabled() || keyDown_)
        return;
    keyDown_ = true;
    showLook(Look::Pressed);
}

void SkinnedControl::releaseByKey() {
    if (!keyDown_)
        return;
    // Cleared before the click, so a handler that moves the focus away does not make focusOutEvent
    // reset the look again. The click comes last because it may destroy the control.
    keyDown_ = false;
    showLook(Look::Resting);
    click();
}

void SkinnedControl::setCursorProvider(CursorProvider provider) {
    // An empty provider restores the real pointer, so cursor_ can be called at every tick.
    cursor_ = provider ? std::move(provider) : CursorProvider(pointerNow);
}

void SkinnedControl::leaveWatchTick() {
    if (!leaveWatch_.isActive())
        return;
    if (insideFace(mapFromGlobal(cursor_())))
        return;
    // Stopped before the signal, so one departure gives one MouseOut even if the handler runs an
    // event loop. The next pointerMove starts the watch again.
    leaveWatch_.stop();
    QPointer<SkinnedControl> alive(this);
    emit MouseOut();
    if (alive)
        showLook(Look::Resting);
}

bool SkinnedControl::insideFace(QPointF p) const {
    // Both far edges count as inside: on a face 113 wide, x = 113 is in and 113.5 is out.
    return !(p.x() < 0 || p.y() < 0 || p.x() > width() || p.y() > height());
}

void SkinnedControl::setEnabledQuietly(bool on) {
    inOwnSetter_ = true;
    // Qt delivers EnabledChange within this call, so the flag covers exactly that event. The
    // caller must redraw the look afterwards.
    QWidget::setEnabled(on);
    inOwnSetter_ = false;
}

void SkinnedControl::setFace(const QImage& face) {
    face_ = face;
    update();
}

void SkinnedControl::pointerPress(QMouseEvent* event, QPointF pos, bool armsClick) {
    if (event->button() == Qt::LeftButton)
        leftDown_ = armsClick;
    auto [button, shift, x, y] = pointerReport(event->button(), event->modifiers(), pos);
    const bool lookFirst = lookOrder_ == LookOrder::BeforeReport;
    if (lookFirst)
        showLook(Look::Pressed);
    QPointer<SkinnedControl> alive(this);
    emit MouseDown(button, shift, x, y);
    if (alive && !lookFirst)
        showLook(Look::Pressed);
}

void SkinnedControl::pointerMove(QMouseEvent* event, QPointF pos) {
    // Restarting would push the next tick back on every move; only switch it on.
    if (!leaveWatch_.isActive())
        leaveWatch_.start();
    // Moves beyond the edge during a drag are not reported, but the watch is already on and its
    // next tick sends MouseOut.
    if (!insideFace(pos))
        return;
    auto [button, shift, x, y] = pointerReport(event->buttons(), event->modifiers(), pos);
    QPointer<SkinnedControl> alive(this);
    emit MouseMove(button, shift, x, y);
    // The handler got button by reference, so a value it wrote there decides this look.
    if (alive)
        showLook(button == 1 ? Look::Pressed : Look::Hover);
}

void SkinnedControl::pointerRelease(QMouseEvent* event, QPointF pos, QPointF facePos) {
    // A left press and a left release over the face make a click, as a toolkit button has it.
    const bool isClick = event->button() == Qt::LeftButton && leftDown_ && insideFace(facePos);
    // Cleared only after isClick has read it, and before any handler can run.
    if (event->button() == Qt::LeftButton)
        leftDown_ = false;
    // The report keeps the hit widget's coordinates while the click test uses the face's: with a
    // caption at (16, 8), a release at (5, 5) is reported so but tested as (21, 13).
    auto [button, shift, x, y] = pointerReport(event->button(), event->modifiers(), pos);
    const bool lookFirst = lookOrder_ == LookOrder::BeforeReport;
    if (lookFirst)
        showLook(Look::Resting);
    QPointer<SkinnedControl> alive(this);
    emit MouseUp(button, shift, x, y);
    if (!alive)
        return;
    if (!lookFirst)
        showLook(Look::Resting);
    if (isClick)
        click();
}

void SkinnedControl::paintEvent(QPaintEvent*) {
    QPainter p(this);
    // An opaque control paints every pixel, also where no face of its size is made yet.
    if (testAttribute(Qt::WA_OpaquePaintEvent) && face_.size() != size())
        p.fillRect(rect(), palette().color(QPalette::Base));
    p.drawImage(0, 0, face_);
    // Over the kept face, inside its three-pixel rim; the face image itself stays as drawn.
    if (focusMarkShown())
        drawFocusMark(p, rect().adjusted(3, 3, -3, -3), QColor(0, 0, 0));
}

void SkinnedControl::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    relayout();
}

void SkinnedControl::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    refresh();
}

void SkinnedControl::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    // A change from one of the control's own setters is skipped here, as that setter redraws by
    // itself.
    if (event->type() == QEvent::EnabledChange && !inOwnSetter_)
        showResting();
}

void SkinnedControl::mousePressEvent(QMouseEvent* event) {
    pointerPress(event, event->position(), true);
}

void SkinnedControl::mouseMoveEvent(QMouseEvent* event) {
    pointerMove(event, event->position());
}

void SkinnedControl::mouseReleaseEvent(QMouseEvent* event) {
    pointerRelease(event, event->position(), event->position());
}

void SkinnedControl::mouseDoubleClickEvent(QMouseEvent* event) {
    pointerPress(event, event->position(), false);
}

void SkinnedControl::focusInEvent(QFocusEvent* event) {
    QWidget::focusInEvent(event);
    focusCue_.focusIn(event->reason());
    update();
}

void SkinnedControl::focusOutEvent(QFocusEvent* event) {
    QWidget::focusOutEvent(event);
    // A key press that loses the focus before its release is no click.
    if (keyDown_) {
        keyDown_ = false;
        showLook(Look::Resting);
    }
    update();
}

void SkinnedControl::keyPressEvent(QKeyEvent* event) {
    focusCue_.keyPressed();
    update();
    QPointer<SkinnedControl> alive(this);
    reportKeyDown(event);
    if (alive && event->key() == Qt::Key_Space) {
        // Auto-repeated Space is reported and accepted but does not press again.
        if (!event->isAutoRepeat())
            pressByKey();
        event->accept();
        return;
    }
    // Left unaccepted so the window still sees keys such as Enter and Escape.
    event->ignore();
}

void SkinnedControl::keyReleaseEvent(QKeyEvent* event) {
    // Set first, so every early return leaves the key to the window; only Space is accepted below.
    event->ignore();
    if (event->isAutoRepeat())
        return; // a held key comes up once, at the end
    QPointer<SkinnedControl> alive(this);
    reportKeyUp(event);
    if (alive && event->key() == Qt::Key_Space) {
        event->accept();
        releaseByKey();
    }
}

} // namespace telvira
