// SPDX-License-Identifier: GPL-3.0-or-later
// The skinned push button behind every command button: a face drawn from a five-look strip,
// stretched by nine slices, with a centred caption, hover/pressed looks and a leave watch.
#pragma once

#include "qt/widgets/CellStrip.h"
#include "qt/widgets/SkinnedControl.h"

#include <QFont>
#include <QImage>
#include <QString>
#include <QVariantMap>

#include <optional>
#include <utility>

class QLabel;

namespace telvira {

class SkinnedButton : public SkinnedControl {
    Q_OBJECT
    Q_PROPERTY(bool Enabled READ Enabled WRITE setEnabled)
    Q_PROPERTY(qint32 State READ State WRITE setState)
    Q_PROPERTY(QString Caption READ Caption WRITE setCaption)
    Q_PROPERTY(QFont Font READ Font WRITE setFont)
    Q_CLASSINFO("State", "Returns/sets the state of the command button when mouse_out.")

public:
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

    explicit SkinnedButton(QWidget* parent = nullptr);
    ~SkinnedButton() override;

    // Hides QWidget::setEnabled so the look and caption follow.
    void setEnabled(bool on);

    qint32 State() const { return m_State; }
    void setState(qint32 value);

    QString Caption() const;
    QString caption() const { return Caption(); }
    void setCaption(const QString& caption);

    // Face and caption share one font; hides QWidget::setFont for that reason.
    QFont Font() const { return m_font; }
    void setFont(const QFont& font);

    // The window's default-button flag: kept for the host, it does not change the look.
    void setDefault(bool on) { m_default = on; }
    bool isDefault() const { return m_default; }
    // The host's Enter while this is its default button; the key itself is not looked at.
    void accessKeyPress();

    // Host layout: a new button, restoring saved values, and the values worth saving.
    void initProperties(const Ambient& ambient);
    void readProperties(const QVariantMap& bag, const Ambient& ambient);
    QVariantMap writeProperties(const Ambient& ambient) const;

    // Replaces the face strip (five cells side by side) and redraws.
    void setStrip(const QImage& strip);

    int restingCell() const { return m_restingCell; }
    int shownCell() const { return m_shownCell; }
    QLabel* captionLabel() const { return m_captionLabel; }

signals:
    void KeyDown(short& KeyCode, short& Shift);
    void KeyPress(short& KeyAscii);
    void KeyUp(short& KeyCode, short& Shift);

protected:
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showCell(int cell) override { drawCell(cell); }
    void showResting() override { refresh(); }
    void reportKeyDown(QKeyEvent* event) override;
    void reportKeyUp(QKeyEvent* event) override;
    void refresh() override;
    // Also places the caption, centred, after a new size, text or font.
    void relayout() override;

private:
    void drawCell(int cell);
    void applyCaptionColour();

    qint32 m_State = 0;
    short m_restingCell = CellNormal;
    int m_shownCell = -1;
    QFont m_font;
    // What the face and the caption's size were last made from: the same again changes
    // nothing, and a button gets its state, font, size and caption one by one as it is built.
    struct FaceMade {
        int cell, width, height;
        QRgb ground;
        qint64 strip;
        bool operator==(const FaceMade&) const = default;
    };
    std::optional<FaceMade> m_faceMade;
    std::optional<std::pair<QString, QFont>> m_captionSizedFor;
    bool m_default = false;
    bool m_inOwnSetter = false; // the font setter's, beside the base's enabled one

    QLabel* m_captionLabel = nullptr;
    CellStrip m_cellStrip;
};

} // namespace telvira
