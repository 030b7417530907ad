// SPDX-License-Identifier: GPL-3.0-or-later
// What the two skinned buttons share: pointer and key handling that ends in a click, the
// leave watch that notices the pointer has gone, the face painted with its focus mark, and the
// host's events.
#pragma once

#include "qt/widgets/FocusMark.h"

#include <QImage>
#include <QTimer>
#include <QWidget>

#include <functional>

namespace telvira {

class SkinnedControl : public QWidget {
    Q_OBJECT

public:
    // Gives the pointer position in global (screen) pixels.
    using CursorProvider = std::function<QPoint()>;

    // The face's own enabled state; hides QWidget's so the look follows.
    bool Enabled() const { return !testAttribute(Qt::WA_ForceDisabled); }

    // A key that presses the button (Space here, Enter through the host while it has the
    // focus): the pressed look while the key is down, then a click at its release.
    void pressByKey();
    void releaseByKey();
    bool focusMarkShown() const { return focusCue_.shown(*this); }

    void setCursorProvider(CursorProvider provider);
    // One tick of the leave watch; does nothing while the watch is off.
    void leaveWatchTick();
    bool leaveWatchActive() const { return leaveWatch_.isActive(); }

    QImage faceImage() const { return face_; }

signals:
    // Qt's name for a click, for the windows; Click is the host's, sent first.
    void clicked();
    void Click();
    void MouseOut();
    void MouseDown(short& Button, short& Shift, float& X, float& Y);
    void MouseMove(short& Button, short& Shift, float& X, float& Y);
    void MouseUp(short& Button, short& Shift, float& X, float& Y);
    void propertyChanged(const QString& name);

protected:
    enum class Look { Pressed, Hover, Resting };
    // Whether a press or release shows its look before the host hears of it, or after.
    enum class LookOrder { BeforeReport, AfterReport };

    // The cells of the face strip that show the pressed and the hover look.
    SkinnedControl(QWidget* parent, LookOrder order, int pressedCell, int hoverCell);

    virtual void showCell(int cell) = 0;
    // The look when nothing is pressed or hovered: the resting or the disabled cell.
    virtual void showResting() = 0;
    // The face made again from all its properties, as at each showing.
    virtual void refresh() = 0;
    // The face fitted to the widget's new size.
    virtual void relayout() = 0;
    // The host's key events, where the control has them.
    virtual void reportKeyDown(QKeyEvent*) {}
    virtual void reportKeyUp(QKeyEvent*) {}

    void click();
    bool insideFace(QPointF p) const;
    // Enables or disables the widget without the look's own follow-up in changeEvent.
    void setEnabledQuietly(bool on);
    bool inOwnSetter() const { return inOwnSetter_; }
    void setFace(const QImage& face);

    // pos is in the coordinates of the widget hit, which need not be the face itself. The
    // second press of a double click shows and reports the press but makes no click.
    void pointerPress(QMouseEvent* event, QPointF pos, bool armsClick);
    void pointerMove(QMouseEvent* event, QPointF pos);
    void pointerRelease(QMouseEvent* event, QPointF pos, QPointF facePos);

    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    // Keeps the look in step with an enabled change made through QWidget, around the setters.
    void changeEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;

    QTimer leaveWatch_;

private:
    void showLook(Look look);

    LookOrder lookOrder_;
    int pressedCell_;
    int hoverCell_;
    bool leftDown_ = false;
    bool keyDown_ = false;
    bool inOwnSetter_ = false;
    FocusCue focusCue_;
    CursorProvider cursor_;
    QImage face_;
};

} // namespace telvira
