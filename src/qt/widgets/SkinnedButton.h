// The skinned push button behind every command button: a face drawn from a five-look strip,
// stretched by nine slices, with a centred caption, hover/pressed looks and a leave watch.
#pragma once

#include "qt/widgets/CellStrip.h"
#include "qt/widgets/FocusMark.h"

#include <QFont>
#include <QImage>
#include <QString>
#include <QTimer>
#include <QVariantMap>
#include <QWidget>

#include <functional>

class QLabel;

namespace telvira {

class SkinnedButton : public QWidget {
    Q_OBJECT
    Q_PROPERTY(bool Enabled READ Enabled WRITE setEnabled)
    Q_PROPERTY(qint32 State READ State WRITE setState)
    Q_PROPERTY(QString Caption READ Caption WRITE setCaption)
    Q_PROPERTY(QFont Font READ Font WRITE setFont)
    Q_CLASSINFO("State", "Returns/sets the state of the command button when mouse_out.")

public:
    // Dispatch identities under which a host sees the events and properties.
    enum DispId : int {
        DispIdClick = -600,
        DispIdKeyDown = -602,
        DispIdKeyPress = -603,
        DispIdKeyUp = -604,
        DispIdMouseDown = -605,
        DispIdMouseMove = -606,
        DispIdMouseUp = -607,
        DispIdMouseOut = 1,
        DispIdEnabled = -514,
        DispIdCaption = -518,
        DispIdFont = -512,
    };

    // Cells of the face strip, left to right.
    enum Cell : int {
        CellNormal = 0,
        CellPressed = 1,
        CellDisabled = 2,
        CellHover = 3,
        CellDefault = 4
    };

    // What the host supplies as defaults for a saved layout: its name for the button and its font.
    struct Ambient {
        QString displayName;
        QFont font;
    };

    // Gives the pointer position in global (screen) pixels.
    using CursorProvider = std::function<QPoint()>;

    explicit SkinnedButton(QWidget* parent = nullptr);
    ~SkinnedButton() override;

    // The face's own enabled state; hides QWidget::setEnabled so the look and caption follow.
    bool Enabled() const;
    void setEnabled(bool on);

    qint32 State() const { return m_State; }
    void setState(qint32 value);

    QString Caption() const;
    void setCaption(const QString& caption);

    // Face and caption share one font; hides QWidget::setFont for that reason.
    QFont Font() const { return m_font; }
    void setFont(const QFont& font);

    // The window's default-button flag: kept for the host, it does not change the look.
    void setDefault(bool on) { m_default = on; }
    bool isDefault() const { return m_default; }
    // The host's Enter while this is its default button; the key itself is not looked at.
    void accessKeyPress();
    // A key that presses the button (Space here, Enter through the host while it has the
    // focus): the pressed look while the key is down, then Click at its release.
    void pressByKey();
    void releaseByKey();
    bool focusMarkShown() const { return m_focusCue.shown(*this); }

    // Host layout: a new button, restoring saved values, and the values worth saving.
    void initProperties(const Ambient& ambient);
    void readProperties(const QVariantMap& bag, const Ambient& ambient);
    QVariantMap writeProperties(const Ambient& ambient) const;

    // Replaces the face strip (five cells side by side) and redraws.
    void setStrip(const QImage& strip);
    void setCursorProvider(CursorProvider provider);

    // One tick of the leave watch; does nothing while the watch is off.
    void leaveWatchTick();
    bool leaveWatchActive() const { return m_leaveWatch.isActive(); }

    QImage faceImage() const { return m_face; }
    int restingCell() const { return m_restingCell; }
    int shownCell() const { return m_shownCell; }
    QLabel* captionLabel() const { return m_captionLabel; }

signals:
    void Click();
    void KeyDown(short& KeyCode, short& Shift);
    void KeyPress(short& KeyAscii);
    void KeyUp(short& KeyCode, short& Shift);
    void MouseOut();
    void MouseDown(short& Button, short& Shift, float& X, float& Y);
    void MouseMove(short& Button, short& Shift, float& X, float& Y);
    void MouseUp(short& Button, short& Shift, float& X, float& Y);
    void propertyChanged(const QString& name);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void refresh();
    void drawCell(int cell);
    void relayout();
    void applyCaptionColour();
    bool insideFace(QPointF p) const;

    // The face and the caption label share these; pos is in the coordinates of the widget hit.
    // The second press of a double click shows and reports the press but makes no click.
    void pointerPress(QMouseEvent* event, QPointF pos, bool armsClick = true);
    void pointerMove(QMouseEvent* event, QPointF pos);
    void pointerRelease(QMouseEvent* event, QPointF pos, QPointF facePos);

    qint32 m_State = 0;
    short m_restingCell = CellNormal;
    int m_shownCell = -1;
    QFont m_font;
    bool m_default = false;
    bool m_leftDown = false;
    bool m_keyDown = false;
    bool m_inOwnSetter = false;
    FocusCue m_focusCue;

    QLabel* m_captionLabel = nullptr;
    CellStrip m_cellStrip;
    QTimer m_leaveWatch;
    CursorProvider m_cursor;
    QImage m_face;
};

} // namespace telvira
