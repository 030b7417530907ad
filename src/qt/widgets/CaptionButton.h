// SPDX-License-Identifier: GPL-3.0-or-later
// The title-bar style caption button: one ready-made 21x21 picture out of four glyph strips
// (close, maximize, minimize, restore), with hover/pressed/disabled looks and a leave watch.
#pragma once

#include "qt/widgets/CellStrip.h"
#include "qt/widgets/SkinnedControl.h"

#include <QImage>
#include <QList>
#include <QVariantMap>

#include <array>

namespace telvira {

class CaptionButton : public SkinnedControl {
    Q_OBJECT
    Q_PROPERTY(qint32 Value READ Value WRITE setValue)
    Q_PROPERTY(bool Enabled READ Enabled WRITE setEnabled)

public:
    // Glyph sets by strip index, and the looks inside each strip.
    enum Glyph : int { GlyphClose = 0, GlyphMaximize = 1, GlyphMinimize = 2, GlyphRestore = 3 };
    enum Cell : int { CellNormal = 0, CellHover = 1, CellPressed = 2, CellDisabled = 3 };

    static constexpr int kSide = 21; // pixels; 315 twips

    explicit CaptionButton(QWidget* parent = nullptr);
    ~CaptionButton() override;

    qint32 Value() const { return m_Value; }
    void setValue(qint32 value);

    // Hides QWidget::setEnabled so the look follows, without a changed notice.
    void setEnabled(bool on);

    // Host layout: a new control, restoring saved values, and the values worth saving.
    void initProperties();
    void readProperties(const QVariantMap& bag);
    QVariantMap writeProperties() const;

    // Replaces the glyph strips (index 0..3, four cells each); missing entries stay empty.
    void setStrips(const QList<QImage>& strips);

    int shownCell() const { return m_shownCell; }
    int stripInUse() const { return m_stripInUse; }

protected:
    void showCell(int cell) override;
    void showResting() override;
    void refresh() override;
    void relayout() override;

private:
    qint32 m_Value = 0;
    short m_stripInUse = 0;
    int m_shownCell = -1;
    std::array<CellStrip, 4> m_glyphStrips;
};

} // namespace telvira
