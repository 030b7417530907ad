// SPDX-License-Identifier: GPL-3.0-or-later
// The skinned push button behind every command button: a face drawn from a five-look strip,
// stretched by nine slices, with a centred caption, hover/pressed looks and a leave watch.
#include "qt/widgets/SkinnedButton.h"

#include "qt/widgets/Accessibility.h"
#include "qt/widgets/HostProtocol.h"
#include "qt/widgets/Pictures.h"

#include <QCursor>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <utility>

namespace telvira {

namespace {

constexpr int kCellCount = 5;
const QColor kCaptionEnabled(0, 0, 0);
const QColor kCaptionDisabled(161, 161, 146);

} // namespace

SkinnedButton::SkinnedButton(QWidget* parent)
    : SkinnedControl(parent, LookOrder::AfterReport, CellPressed, CellHover) {
    installAccessibility();
    // Every button has the same strip: decoded and cut once, its cells shared.
    static const CellStrip strip(pictures::picture("button_strip.png"), 1, kCellCount);
    m_cellStrip = strip;
    m_font = QWidget::font();

    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::StrongFocus);

    m_captionLabel = new QLabel(QStringLiteral("xpcmdbutton"), this);
    m_captionLabel->setObjectName(QStringLiteral("captionLabel"));
    m_captionLabel->setTextFormat(Qt::PlainText);
    m_captionLabel->setAlignment(Qt::AlignCenter);
    m_captionLabel->setMouseTracking(true);
    m_captionLabel->installEventFilter(this);

    // Design size of a freshly made button; the host resizes it straight away.
    resize(113, 59);
    m_captionLabel->setGeometry(16, 8, 63, 14);

    refresh();
    // The colour the enabled setter gives, from the start: a host that never calls the setter
    // for an enabled button would otherwise leave the desktop's text colour on the light face.
    applyCaptionColour();
}

SkinnedButton::~SkinnedButton() = default;

void SkinnedButton::setEnabled(bool on) {
    setEnabledQuietly(on);
    emit propertyChanged(QStringLiteral("Enabled"));
    refresh();
    applyCaptionColour();
}

void SkinnedButton::setState(qint32 value) {
    m_State = value;
    emit propertyChanged(QStringLiteral("State"));
    refresh();
}

QString SkinnedButton::Caption() const {
    return m_captionLabel->text();
}

void SkinnedButton::setCaption(const QString& caption) {
    m_captionLabel->setText(caption);
    relayout(); // a new text is handled as a resize of the face
    emit propertyChanged(QStringLiteral("Caption"));
}

void SkinnedButton::setFont(const QFont& font) {
    m_font = font;
    m_inOwnSetter = true;
    QWidget::setFont(m_font);
    m_captionLabel->setFont(m_font);
    m_inOwnSetter = false;
    relayout();
    emit propertyChanged(QStringLiteral("Font"));
}

void SkinnedButton::accessKeyPress() {
    click();
}

void SkinnedButton::initProperties(const Ambient& ambient) {
    setEnabled(true);
    setCaption(ambient.displayName);
    setFont(ambient.font);
}

void SkinnedButton::readProperties(const QVariantMap& bag, const Ambient& ambient) {
    m_State = savedValue(bag, QStringLiteral("State"), 0).toInt();
    setEnabled(savedValue(bag, QStringLiteral("Enabled"), true).toBool());
    setCaption(savedValue(bag, QStringLiteral("Caption"), ambient.displayName).toString());
    setFont(savedValue(bag, QStringLiteral("Font"), ambient.font).value<QFont>());
}

QVariantMap SkinnedButton::writeProperties(const Ambient& ambient) const {
    QVariantMap bag;
    if (m_State != 0)
        bag.insert(QStringLiteral("State"), m_State);
    if (!Enabled())
        bag.insert(QStringLiteral("Enabled"), false);
    if (Caption() != ambient.displayName)
        bag.insert(QStringLiteral("Caption"), Caption());
    if (m_font != ambient.font)
        bag.insert(QStringLiteral("Font"), m_font);
    return bag;
}

void SkinnedButton::setStrip(const QImage& strip) {
    m_cellStrip.setImage(strip, 1, kCellCount);
    refresh();
}

// Resting choice first, then either that look or the disabled one; the resting cell survives
// a spell of being disabled.
void SkinnedButton::refresh() {
    if (m_State == 1)
        m_restingCell = CellDefault;
    else if (m_State == 0)
        m_restingCell = CellNormal;
    drawCell(Enabled() ? int(m_restingCell) : int(CellDisabled));
}

void SkinnedButton::drawCell(int cell) {
    m_shownCell = cell;
    const int W = width();
    const int H = height();
    if (W <= 0 || H <= 0) {
        m_faceMade.reset();
        setFace(QImage());
        return;
    }
    const FaceMade made{cell, W, H, palette().color(QPalette::Base).rgb(),
                        m_cellStrip.cell(cell).cacheKey()};
    if (m_faceMade == made)
        return;
    m_faceMade = made;

    const float w3 = static_cast<float>(W) - 3.0f;
    const float h3 = static_cast<float>(H) - 3.0f;
    const float w6 = static_cast<float>(W) - 6.0f;
    // Half-way heights go to the even neighbour, as every fraction-to-integer step here does.
    const float hcExact = std::nearbyint(static_cast<float>(H) - 6.0f);
    const auto hc = static_cast<short>(
        std::clamp(hcExact, static_cast<float>(std::numeric_limits<short>::min()),
                   static_cast<float>(std::numeric_limits<short>::max())));

    // Corners first, then the edges and the centre, each with its fixed source piece.
    const std::array<std::pair<QRectF, QRectF>, 9> pieces{{
        {{0, 0, 3, 3}, {0, 0, 3, 3}},
        {{w3, 0, 3, 3}, {15, 0, 3, 3}},
        {{w3, h3, 3, 3}, {15, 18, 3, 3}},
        {{0, h3, 3, 3}, {0, 18, 3, 3}},
        {{3, 0, w6, 3}, {3, 0, 12, 3}},
        {{w3, 3, 3, static_cast<qreal>(hc)}, {15, 3, 3, 15}},
        {{0, 3, 3, static_cast<qreal>(hc)}, {0, 3, 3, 15}},
        {{3, h3, w6, 3}, {3, 18, 12, 3}},
        {{3, 3, w6, static_cast<qreal>(hc)}, {3, 3, 12, 15}},
    }};

    QImage face(W, H, QImage::Format_RGB32);
    face.fill(palette().color(QPalette::Base));
    const QImage picture = m_cellStrip.cell(cell);
    if (!picture.isNull()) {
        QPainter p(&face);
        p.setCompositionMode(QPainter::CompositionMode_Source);
        p.setRenderHint(QPainter::SmoothPixmapTransform, false);
        for (const auto& [target, source] : pieces) {
            // Faces under 6 pixels would need mirrored copies; none is ever made.
            if (target.width() <= 0 || target.height() <= 0)
                continue;
            p.drawImage(target, picture, source);
        }
    }
    setFace(face);
}

void SkinnedButton::relayout() {
    refresh();
    auto sizedFor = std::pair(m_captionLabel->text(), m_captionLabel->font());
    if (m_captionSizedFor != sizedFor) {
        m_captionLabel->adjustSize();
        m_captionSizedFor = std::move(sizedFor);
    }
    const float top =
        (static_cast<float>(height()) - static_cast<float>(m_captionLabel->height())) / 2.0f;
    const float left =
        (static_cast<float>(width()) - static_cast<float>(m_captionLabel->width())) / 2.0f;
    m_captionLabel->move(static_cast<int>(std::nearbyint(left)),
                         static_cast<int>(std::nearbyint(top)));
}

void SkinnedButton::applyCaptionColour() {
    QPalette pal = m_captionLabel->palette();
    // All colour groups: a disabled label paints from the disabled group.
    pal.setColor(QPalette::WindowText, Enabled() ? kCaptionEnabled : kCaptionDisabled);
    m_captionLabel->setPalette(pal);
}

void SkinnedButton::changeEvent(QEvent* event) {
    SkinnedControl::changeEvent(event);
    if (m_inOwnSetter || inOwnSetter())
        return;
    if (event->type() == QEvent::StyleChange)
        m_captionSizedFor.reset();
    // Reached through a QWidget pointer the hidden setters are bypassed; the caption follows.
    if (event->type() == QEvent::EnabledChange) {
        applyCaptionColour();
    } else if (event->type() == QEvent::FontChange && QWidget::font() != m_font) {
        m_font = QWidget::font();
        m_captionLabel->setFont(m_font);
        relayout();
    }
}

void SkinnedButton::reportKeyDown(QKeyEvent* event) {
    short keyCode = virtualKey(event->key());
    short shift = shiftCode(event->modifiers());
    QPointer<SkinnedButton> alive(this);
    emit KeyDown(keyCode, shift);
    if (alive && !event->text().isEmpty()) {
        short keyAscii = static_cast<short>(event->text().at(0).unicode());
        emit KeyPress(keyAscii);
    }
}

void SkinnedButton::reportKeyUp(QKeyEvent* event) {
    short keyCode = virtualKey(event->key());
    short shift = shiftCode(event->modifiers());
    emit KeyUp(keyCode, shift);
}

bool SkinnedButton::eventFilter(QObject* watched, QEvent* event) {
    // Filters run ahead of the disabled check, so a disabled face must turn these away itself.
    if (watched != m_captionLabel || !isEnabled())
        return QWidget::eventFilter(watched, event);
    // The caption passes its own coordinates on, just as the face passes its.
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick: {
        auto* me = static_cast<QMouseEvent*>(event);
        pointerPress(me, me->position(), event->type() == QEvent::MouseButtonPress);
        return true;
    }
    case QEvent::MouseMove: {
        auto* me = static_cast<QMouseEvent*>(event);
        pointerMove(me, me->position());
        return true;
    }
    case QEvent::MouseButtonRelease: {
        auto* me = static_cast<QMouseEvent*>(event);
        pointerRelease(me, me->position(), m_captionLabel->mapToParent(me->position()));
        return true;
    }
    default:
        return QWidget::eventFilter(watched, event);
    }
}

} // namespace telvira
