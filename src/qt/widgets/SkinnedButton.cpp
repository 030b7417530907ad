// The skinned push button behind every command button: a face drawn from a five-look strip,
// stretched by nine slices, with a centred caption, hover/pressed looks and a leave watch.
#include "qt/widgets/SkinnedButton.h"

#include "qt/widgets/Accessibility.h"
#include "qt/widgets/EventCodes.h"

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

// The artwork lives in a static library; without this the linker may drop its resources.
static void telviraInitSkinnedButtonAssets() {
    Q_INIT_RESOURCE(assets);
}

namespace telvira {

namespace {

constexpr int kLeaveWatchMs = 10;
constexpr int kCellCount = 5;
const QColor kCaptionEnabled(0, 0, 0);
const QColor kCaptionDisabled(161, 161, 146);

// Hosts expect the desktop's virtual-key numbers, not Qt's key enumeration.
short virtualKey(int key) {
    if ((key >= Qt::Key_A && key <= Qt::Key_Z) || (key >= Qt::Key_0 && key <= Qt::Key_9))
        return static_cast<short>(key); // same numbers in both schemes
    if (key >= Qt::Key_F1 && key <= Qt::Key_F24)
        return static_cast<short>(0x70 + (key - Qt::Key_F1));
    static constexpr std::pair<int, short> named[] = {
        {Qt::Key_Backspace, 0x08}, {Qt::Key_Tab, 0x09},      {Qt::Key_Backtab, 0x09},
        {Qt::Key_Clear, 0x0C},     {Qt::Key_Return, 0x0D},   {Qt::Key_Enter, 0x0D},
        {Qt::Key_Shift, 0x10},     {Qt::Key_Control, 0x11},  {Qt::Key_Alt, 0x12},
        {Qt::Key_Pause, 0x13},     {Qt::Key_CapsLock, 0x14}, {Qt::Key_Escape, 0x1B},
        {Qt::Key_Space, 0x20},     {Qt::Key_PageUp, 0x21},   {Qt::Key_PageDown, 0x22},
        {Qt::Key_End, 0x23},       {Qt::Key_Home, 0x24},     {Qt::Key_Left, 0x25},
        {Qt::Key_Up, 0x26},        {Qt::Key_Right, 0x27},    {Qt::Key_Down, 0x28},
        {Qt::Key_Print, 0x2C},     {Qt::Key_Insert, 0x2D},   {Qt::Key_Delete, 0x2E},
        {Qt::Key_Asterisk, 0x6A},  {Qt::Key_Plus, 0x6B},     {Qt::Key_Minus, 0x6D},
        {Qt::Key_Slash, 0x6F},     {Qt::Key_NumLock, 0x90},  {Qt::Key_ScrollLock, 0x91},
        {Qt::Key_Comma, 0xBC},     {Qt::Key_Period, 0xBE},
    };
    for (const auto& [qtKey, vk] : named)
        if (qtKey == key)
            return vk;
    return static_cast<short>(key & 0x7FFF);
}

} // namespace

SkinnedButton::SkinnedButton(QWidget* parent)
    : QWidget(parent), m_cursor([] { return QCursor::pos(); }) {
    telviraInitSkinnedButtonAssets();
    installAccessibility();
    m_cellStrip.setImage(QImage(QStringLiteral(":/assets/button_strip.png")), 1, kCellCount);
    m_font = QWidget::font();

    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::StrongFocus);
    setMouseTracking(true);

    m_captionLabel = new QLabel(QStringLiteral("xpcmdbutton"), this);
    m_captionLabel->setObjectName(QStringLiteral("captionLabel"));
    m_captionLabel->setTextFormat(Qt::PlainText);
    m_captionLabel->setAlignment(Qt::AlignCenter);
    m_captionLabel->setMouseTracking(true);
    m_captionLabel->installEventFilter(this);

    // Design size of a freshly made button; the host resizes it straight away.
    resize(113, 59);
    m_captionLabel->setGeometry(16, 8, 63, 14);

    m_leaveWatch.setInterval(kLeaveWatchMs);
    connect(&m_leaveWatch, &QTimer::timeout, this, &SkinnedButton::leaveWatchTick);

    refresh();
    // The colour the enabled setter gives, from the start: a host that never calls the setter
    // for an enabled button would otherwise leave the desktop's text colour on the light face.
    applyCaptionColour();
}

SkinnedButton::~SkinnedButton() = default;

bool SkinnedButton::Enabled() const {
    return !testAttribute(Qt::WA_ForceDisabled);
}

void SkinnedButton::setEnabled(bool on) {
    m_inOwnSetter = true;
    QWidget::setEnabled(on);
    m_inOwnSetter = false;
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
    emit Click();
}

void SkinnedButton::pressByKey() {
    if (!Enabled() || m_keyDown)
        return;
    m_keyDown = true;
    drawCell(CellPressed);
}

void SkinnedButton::releaseByKey() {
    if (!m_keyDown)
        return;
    m_keyDown = false;
    refresh();
    emit Click();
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

void SkinnedButton::setCursorProvider(CursorProvider provider) {
    m_cursor = provider ? std::move(provider) : CursorProvider([] { return QCursor::pos(); });
}

void SkinnedButton::leaveWatchTick() {
    if (!m_leaveWatch.isActive())
        return;
    const QPoint p = mapFromGlobal(m_cursor());
    if (insideFace(p))
        return;
    m_leaveWatch.stop();
    emit MouseOut();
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
        m_face = QImage();
        update();
        return;
    }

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
    m_face = face;
    update();
}

void SkinnedButton::relayout() {
    refresh();
    m_captionLabel->adjustSize();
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

bool SkinnedButton::insideFace(QPointF p) const {
    return !(p.x() < 0 || p.y() < 0 || p.x() > width() || p.y() > height());
}

void SkinnedButton::paintEvent(QPaintEvent*) {
    QPainter p(this);
    if (m_face.size() != size())
        p.fillRect(rect(), palette().color(QPalette::Base));
    p.drawImage(0, 0, m_face);
    // Over the kept face, inside its three-pixel rim; the face image itself stays as drawn.
    if (focusMarkShown())
        drawFocusMark(p, rect().adjusted(3, 3, -3, -3), kCaptionEnabled);
}

void SkinnedButton::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    relayout();
}

void SkinnedButton::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    refresh();
}

void SkinnedButton::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (m_inOwnSetter)
        return;
    // Reached through a QWidget pointer the hidden setters are bypassed; keep the face in step.
    if (event->type() == QEvent::EnabledChange) {
        refresh();
        applyCaptionColour();
    } else if (event->type() == QEvent::FontChange && QWidget::font() != m_font) {
        m_font = QWidget::font();
        m_captionLabel->setFont(m_font);
        relayout();
    }
}

void SkinnedButton::pointerPress(QMouseEvent* event, QPointF pos, bool armsClick) {
    if (event->button() == Qt::LeftButton)
        m_leftDown = armsClick;
    short button = buttonCode(event->button());
    short shift = shiftCode(event->modifiers());
    float x = static_cast<float>(pos.x());
    float y = static_cast<float>(pos.y());
    QPointer<SkinnedButton> alive(this);
    emit MouseDown(button, shift, x, y);
    if (alive)
        drawCell(CellPressed);
}

void SkinnedButton::pointerMove(QMouseEvent* event, QPointF pos) {
    // Restarting would push the next tick back on every move; only switch it on.
    if (!m_leaveWatch.isActive())
        m_leaveWatch.start();
    if (!insideFace(pos))
        return;
    short button = buttonCode(event->buttons());
    short shift = shiftCode(event->modifiers());
    float x = static_cast<float>(pos.x());
    float y = static_cast<float>(pos.y());
    QPointer<SkinnedButton> alive(this);
    emit MouseMove(button, shift, x, y);
    if (alive)
        drawCell(button == 1 ? CellPressed : CellHover);
}

void SkinnedButton::pointerRelease(QMouseEvent* event, QPointF pos, QPointF facePos) {
    // A left press and a left release over the face make a click, as a toolkit button has it.
    const bool click = event->button() == Qt::LeftButton && m_leftDown && insideFace(facePos);
    if (event->button() == Qt::LeftButton)
        m_leftDown = false;
    short button = buttonCode(event->button());
    short shift = shiftCode(event->modifiers());
    float x = static_cast<float>(pos.x());
    float y = static_cast<float>(pos.y());
    QPointer<SkinnedButton> alive(this);
    emit MouseUp(button, shift, x, y);
    if (!alive)
        return;
    refresh();
    if (click)
        emit Click();
}

void SkinnedButton::mousePressEvent(QMouseEvent* event) {
    pointerPress(event, event->position());
}

void SkinnedButton::mouseMoveEvent(QMouseEvent* event) {
    pointerMove(event, event->position());
}

void SkinnedButton::mouseReleaseEvent(QMouseEvent* event) {
    pointerRelease(event, event->position(), event->position());
}

void SkinnedButton::mouseDoubleClickEvent(QMouseEvent* event) {
    pointerPress(event, event->position(), false);
}

void SkinnedButton::focusInEvent(QFocusEvent* event) {
    QWidget::focusInEvent(event);
    m_focusCue.focusIn(event->reason());
    update();
}

void SkinnedButton::focusOutEvent(QFocusEvent* event) {
    QWidget::focusOutEvent(event);
    // A key press that loses the focus before its release is no click.
    if (m_keyDown) {
        m_keyDown = false;
        refresh();
    }
    update();
}

void SkinnedButton::keyPressEvent(QKeyEvent* event) {
    if (!m_focusCue.shown(*this)) {
        m_focusCue.keyPressed();
        update();
    }
    short keyCode = virtualKey(event->key());
    short shift = shiftCode(event->modifiers());
    QPointer<SkinnedButton> alive(this);
    emit KeyDown(keyCode, shift);
    if (alive && !event->text().isEmpty()) {
        short keyAscii = static_cast<short>(event->text().at(0).unicode());
        emit KeyPress(keyAscii);
    }
    if (alive && event->key() == Qt::Key_Space) {
        if (!event->isAutoRepeat())
            pressByKey();
        event->accept();
        return;
    }
    // Left unaccepted so the host window still sees keys such as Enter for its default button.
    event->ignore();
}

void SkinnedButton::keyReleaseEvent(QKeyEvent* event) {
    event->ignore();
    if (event->isAutoRepeat())
        return; // a held key comes up once, at the end
    short keyCode = virtualKey(event->key());
    short shift = shiftCode(event->modifiers());
    QPointer<SkinnedButton> alive(this);
    emit KeyUp(keyCode, shift);
    if (alive && event->key() == Qt::Key_Space) {
        event->accept();
        releaseByKey();
    }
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
