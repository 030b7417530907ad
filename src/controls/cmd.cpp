// The skinned push button behind every command button: a face drawn from a five-look strip,
// stretched by nine slices, with a centred caption, hover/pressed looks and a leave watch.
#include "cmd.h"

#include "controls/EventCodes.h"

#include <QCursor>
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
static void telviraInitCmdAssets() {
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

cmd::cmd(QWidget* parent) : QWidget(parent), m_cursor([] { return QCursor::pos(); }) {
    telviraInitCmdAssets();
    m_pc.setImage(QImage(QStringLiteral(":/assets/cmd_strip.png")), 1, kCellCount);
    m_font = QWidget::font();

    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::StrongFocus);
    setMouseTracking(true);

    m_lbl = new QLabel(QStringLiteral("xpcmdbutton"), this);
    m_lbl->setObjectName(QStringLiteral("lbl"));
    m_lbl->setAlignment(Qt::AlignCenter);
    m_lbl->setMouseTracking(true);
    m_lbl->installEventFilter(this);

    // Design size of a freshly made button; the host resizes it straight away.
    resize(113, 59);
    m_lbl->setGeometry(16, 8, 63, 14);

    m_Timer1.setInterval(kLeaveWatchMs);
    connect(&m_Timer1, &QTimer::timeout, this, &cmd::leaveWatchTick);

    refresh();
}

cmd::~cmd() = default;

bool cmd::Enabled() const {
    return !testAttribute(Qt::WA_ForceDisabled);
}

void cmd::setEnabled(bool New_Enabled) {
    m_inOwnSetter = true;
    QWidget::setEnabled(New_Enabled);
    m_inOwnSetter = false;
    emit propertyChanged(QStringLiteral("Enabled"));
    refresh();
    applyCaptionColour();
}

void cmd::setState(qint32 vNewValue) {
    m_State = vNewValue;
    emit propertyChanged(QStringLiteral("State"));
    refresh();
}

QString cmd::Caption() const {
    return m_lbl->text();
}

void cmd::setCaption(const QString& vNewCaption) {
    m_lbl->setText(vNewCaption);
    relayout(); // a new text is handled as a resize of the face
    emit propertyChanged(QStringLiteral("Caption"));
}

void cmd::setFont(const QFont& vNewFont) {
    m_font = vNewFont;
    m_inOwnSetter = true;
    QWidget::setFont(m_font);
    m_lbl->setFont(m_font);
    m_inOwnSetter = false;
    relayout();
    emit propertyChanged(QStringLiteral("Font"));
}

void cmd::accessKeyPress() {
    emit Click();
}

void cmd::initProperties(const Ambient& ambient) {
    setEnabled(true);
    setCaption(ambient.displayName);
    setFont(ambient.font);
}

void cmd::readProperties(const QVariantMap& bag, const Ambient& ambient) {
    m_State = savedValue(bag, QStringLiteral("State"), 0).toInt();
    setEnabled(savedValue(bag, QStringLiteral("Enabled"), true).toBool());
    setCaption(savedValue(bag, QStringLiteral("Caption"), ambient.displayName).toString());
    setFont(savedValue(bag, QStringLiteral("Font"), ambient.font).value<QFont>());
}

QVariantMap cmd::writeProperties(const Ambient& ambient) const {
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

void cmd::setStrip(const QImage& strip) {
    m_pc.setImage(strip, 1, kCellCount);
    refresh();
}

void cmd::setCursorProvider(CursorProvider provider) {
    m_cursor = provider ? std::move(provider) : CursorProvider([] { return QCursor::pos(); });
}

void cmd::leaveWatchTick() {
    if (!m_Timer1.isActive())
        return;
    const QPoint p = mapFromGlobal(m_cursor());
    if (insideFace(p))
        return;
    m_Timer1.stop();
    emit MouseOut();
    refresh();
}

// Resting choice first, then either that look or the disabled one; the resting cell survives
// a spell of being disabled.
void cmd::refresh() {
    if (m_State == 1)
        m_restingCell = CellDefault;
    else if (m_State == 0)
        m_restingCell = CellNormal;
    drawCell(Enabled() ? int(m_restingCell) : int(CellDisabled));
}

void cmd::drawCell(int cell) {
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
    const QImage picture = m_pc.cell(cell);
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

void cmd::relayout() {
    refresh();
    m_lbl->adjustSize();
    const float top = (static_cast<float>(height()) - static_cast<float>(m_lbl->height())) / 2.0f;
    const float left = (static_cast<float>(width()) - static_cast<float>(m_lbl->width())) / 2.0f;
    m_lbl->move(static_cast<int>(std::nearbyint(left)), static_cast<int>(std::nearbyint(top)));
}

void cmd::applyCaptionColour() {
    QPalette pal = m_lbl->palette();
    // All colour groups: a disabled label paints from the disabled group.
    pal.setColor(QPalette::WindowText, Enabled() ? kCaptionEnabled : kCaptionDisabled);
    m_lbl->setPalette(pal);
}

bool cmd::insideFace(QPointF p) const {
    return !(p.x() < 0 || p.y() < 0 || p.x() > width() || p.y() > height());
}

void cmd::paintEvent(QPaintEvent*) {
    QPainter p(this);
    if (m_face.size() != size())
        p.fillRect(rect(), palette().color(QPalette::Base));
    p.drawImage(0, 0, m_face);
}

void cmd::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    relayout();
}

void cmd::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    refresh();
}

void cmd::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (m_inOwnSetter)
        return;
    // Reached through a QWidget pointer the hidden setters are bypassed; keep the face in step.
    if (event->type() == QEvent::EnabledChange) {
        refresh();
        applyCaptionColour();
    } else if (event->type() == QEvent::FontChange && QWidget::font() != m_font) {
        m_font = QWidget::font();
        m_lbl->setFont(m_font);
        relayout();
    }
}

void cmd::pointerPress(QMouseEvent* event, QPointF pos) {
    if (event->button() == Qt::LeftButton)
        m_leftDown = true;
    short button = buttonCode(event->button());
    short shift = shiftCode(event->modifiers());
    float x = static_cast<float>(pos.x());
    float y = static_cast<float>(pos.y());
    QPointer<cmd> alive(this);
    emit MouseDown(button, shift, x, y);
    if (alive)
        drawCell(CellPressed);
}

void cmd::pointerMove(QMouseEvent* event, QPointF pos) {
    // Restarting would push the next tick back on every move; only switch it on.
    if (!m_Timer1.isActive())
        m_Timer1.start();
    if (!insideFace(pos))
        return;
    short button = buttonCode(event->buttons());
    short shift = shiftCode(event->modifiers());
    float x = static_cast<float>(pos.x());
    float y = static_cast<float>(pos.y());
    QPointer<cmd> alive(this);
    emit MouseMove(button, shift, x, y);
    if (alive)
        drawCell(button == 1 ? CellPressed : CellHover);
}

void cmd::pointerRelease(QMouseEvent* event, QPointF pos, QPointF facePos) {
    // A left press and a left release over the face make a click, as a toolkit button has it.
    const bool click = event->button() == Qt::LeftButton && m_leftDown && insideFace(facePos);
    if (event->button() == Qt::LeftButton)
        m_leftDown = false;
    short button = buttonCode(event->button());
    short shift = shiftCode(event->modifiers());
    float x = static_cast<float>(pos.x());
    float y = static_cast<float>(pos.y());
    QPointer<cmd> alive(this);
    emit MouseUp(button, shift, x, y);
    if (!alive)
        return;
    refresh();
    if (click)
        emit Click();
}

void cmd::mousePressEvent(QMouseEvent* event) {
    pointerPress(event, event->position());
}

void cmd::mouseMoveEvent(QMouseEvent* event) {
    pointerMove(event, event->position());
}

void cmd::mouseReleaseEvent(QMouseEvent* event) {
    pointerRelease(event, event->position(), event->position());
}

void cmd::keyPressEvent(QKeyEvent* event) {
    short keyCode = virtualKey(event->key());
    short shift = shiftCode(event->modifiers());
    QPointer<cmd> alive(this);
    emit KeyDown(keyCode, shift);
    if (alive && !event->text().isEmpty()) {
        short keyAscii = static_cast<short>(event->text().at(0).unicode());
        emit KeyPress(keyAscii);
    }
    // Left unaccepted so the host window still sees keys such as Enter for its default button.
    event->ignore();
}

void cmd::keyReleaseEvent(QKeyEvent* event) {
    event->ignore();
    if (event->isAutoRepeat())
        return; // a held key comes up once, at the end
    short keyCode = virtualKey(event->key());
    short shift = shiftCode(event->modifiers());
    emit KeyUp(keyCode, shift);
}

bool cmd::eventFilter(QObject* watched, QEvent* event) {
    // Filters run ahead of the disabled check, so a disabled face must turn these away itself.
    if (watched != m_lbl || !isEnabled())
        return QWidget::eventFilter(watched, event);
    // The caption passes its own coordinates on, just as the face passes its.
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick: {
        auto* me = static_cast<QMouseEvent*>(event);
        pointerPress(me, me->position());
        return true;
    }
    case QEvent::MouseMove: {
        auto* me = static_cast<QMouseEvent*>(event);
        pointerMove(me, me->position());
        return true;
    }
    case QEvent::MouseButtonRelease: {
        auto* me = static_cast<QMouseEvent*>(event);
        pointerRelease(me, me->position(), m_lbl->mapToParent(me->position()));
        return true;
    }
    default:
        return QWidget::eventFilter(watched, event);
    }
}

} // namespace telvira
