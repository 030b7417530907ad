// SPDX-License-Identifier: GPL-3.0-or-later
// The title-bar style caption button: one ready-made 21x21 picture out of four glyph strips
// (close, maximize, minimize, restore), with hover/pressed/disabled looks and a leave watch.
#include "qt/widgets/CaptionButton.h"

#include "qt/widgets/Accessibility.h"
#include "qt/widgets/HostProtocol.h"

// The artwork lives in a static library; without this the linker may drop its resources.
static void telviraInitCaptionAssets() {
    Q_INIT_RESOURCE(assets);
}

namespace telvira {

namespace {

constexpr int kCellCount = 4;

} // namespace

CaptionButton::CaptionButton(QWidget* parent)
    : SkinnedControl(parent, LookOrder::BeforeReport, CellPressed, CellHover) {
    telviraInitCaptionAssets();
    installAccessibility();
    static const char* const files[4] = {
        ":/assets/caption_close.png", ":/assets/caption_maximize.png",
        ":/assets/caption_minimize.png", ":/assets/caption_restore.png"};
    for (int i = 0; i < 4; ++i)
        m_glyphStrips[i].setImage(QImage(QString::fromLatin1(files[i])), 1, kCellCount);

    setFixedSize(kSide, kSide);
    // Reached by Tab; a click does not move the focus, as on a title bar.
    setFocusPolicy(Qt::TabFocus);

    // Running from the start: the first tick notices the pointer is elsewhere.
    leaveWatch_.start();

    refresh();
}

CaptionButton::~CaptionButton() = default;

void CaptionButton::setValue(qint32 value) {
    m_Value = value;
    emit propertyChanged(QStringLiteral("Value"));
    refresh();
}

void CaptionButton::setEnabled(bool on) {
    setEnabledQuietly(on);
    showCell(Enabled() ? CellNormal : CellDisabled);
}

void CaptionButton::initProperties() {
    setValue(0);
    setEnabled(true);
}

void CaptionButton::readProperties(const QVariantMap& bag) {
    // Stored without a refresh: the next showing of the host picks the strip up.
    m_Value = savedValue(bag, QStringLiteral("Value"), 0).toInt();
    setEnabled(savedValue(bag, QStringLiteral("Enabled"), true).toBool());
}

QVariantMap CaptionButton::writeProperties() const {
    QVariantMap bag;
    if (m_Value != 0)
        bag.insert(QStringLiteral("Value"), m_Value);
    if (!Enabled())
        bag.insert(QStringLiteral("Enabled"), false);
    return bag;
}

void CaptionButton::setStrips(const QList<QImage>& strips) {
    for (int i = 0; i < 4; ++i)
        m_glyphStrips[i].setImage(i < strips.size() ? strips.at(i) : QImage(), 1, kCellCount);
    showCell(m_shownCell < 0 ? CellNormal : m_shownCell);
}

void CaptionButton::refresh() {
    if (m_Value >= 0 && m_Value <= 3)
        m_stripInUse = static_cast<short>(m_Value);
    showCell(Enabled() ? CellNormal : CellDisabled);
}

void CaptionButton::showCell(int cell) {
    m_shownCell = cell;
    setFace(m_glyphStrips[m_stripInUse].cell(cell));
}

void CaptionButton::showResting() {
    // A disabled face keeps its disabled picture.
    showCell(Enabled() ? CellNormal : CellDisabled);
}

void CaptionButton::relayout() {
    // One size only, whatever the host asks for.
    if (size() != QSize(kSide, kSide))
        setFixedSize(kSide, kSide);
}

} // namespace telvira
