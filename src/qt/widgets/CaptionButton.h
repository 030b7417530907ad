// The title-bar style caption button: one ready-made 21x21 picture out of four glyph strips
// (close, maximize, minimize, restore), with hover/pressed/disabled looks and a leave watch.
#pragma once

#include "qt/widgets/CellStrip.h"
#include "qt/widgets/FocusMark.h"

#include <QImage>
#include <QList>
#include <QTimer>
#include <QVariantMap>
#include <QWidget>

#include <array>
#include <functional>

namespace telvira {

class CaptionButton : public QWidget {
    Q_OBJECT
    Q_PROPERTY(qint32 Value READ Value WRITE setValue)
    Q_PROPERTY(bool Enabled READ Enabled WRITE setEnabled)

public:
    enum DispId : int {
        DispIdClick = -600,
        DispIdMouseDown = -605,
        DispIdMouseMove = -606,
        DispIdMouseUp = -607,
        DispIdMouseOut = 1,
        DispIdEnabled = -514,
    };

    // Glyph sets by strip index, and the looks inside each strip.
    enum Glyph : int { GlyphClose = 0, GlyphMaximize = 1, GlyphMinimize = 2, GlyphRestore = 3 };
    enum Cell : int { CellNormal = 0, CellHover = 1, CellPressed = 2, CellDisabled = 3 };

    static constexpr int kSide = 21; // pixels; 315 twips

    using CursorProvider = std::function<QPoint()>;

    explicit CaptionButton(QWidget* parent = nullptr);
    ~CaptionButton() override;

    qint32 Value() const { return m_Value; }
    void setValue(qint32 value);

    // The face's own enabled state; hides QWidget::setEnabled so the look follows, without
    // a changed notice.
    bool Enabled() const;
    void setEnabled(bool on);

    // Host layout: a new control, restoring saved values, and the values worth saving.
    void initProperties();
    void readProperties(const QVariantMap& bag);
    QVariantMap writeProperties() const;

    // Replaces the glyph strips (index 0..3, four cells each); missing entries stay empty.
    void setStrips(const QList<QImage>& strips);
    void setCursorProvider(CursorProvider provider);

    // A key that presses the button (Space here, Enter through the host while it has the
    // focus): the pressed look while the key is down, then Click at its release.
    void pressByKey();
    void releaseByKey();
    bool focusMarkShown() const { return m_focusCue.shown(*this); }

    // One tick of the leave watch; does nothing while the watch is off.
    void leaveWatchTick();
    bool leaveWatchActive() const { return m_leaveWatch.isActive(); }

    QImage faceImage() const { return m_face; }
    int shownCell() const { return m_shownCell; }
    int stripInUse() const { return m_stripInUse; }

signals:
    void Click();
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

private:
    void refresh();
    void showCell(int cell);
    bool insideFace(QPointF p) const;

    qint32 m_Value = 0;
    short m_stripInUse = 0;
    int m_shownCell = -1;
    bool m_leftDown = false;
    bool m_keyDown = false;
    bool m_inOwnSetter = false;
    FocusCue m_focusCue;

    std::array<CellStrip, 4> m_glyphStrips;
    QTimer m_leaveWatch;
    CursorProvider m_cursor;
    QImage m_face;
};

} // namespace telvira
