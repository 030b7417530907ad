// The title-bar style caption button: one ready-made 21x21 picture out of four glyph strips
// (close, maximize, minimize, restore), with hover/pressed/disabled looks and a leave watch.
#include "xptopbuttons.h"

#include "controls/EventCodes.h"

#include <QCursor>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>

// The artwork lives in a static library; without this the linker may drop its resources.
static void telviraInitCaptionAssets() {
    Q_INIT_RESOURCE(assets);
}

namespace telvira {

namespace {

constexpr int kLeaveWatchMs = 10;
constexpr int kCellCount = 4;

} // namespace

xptopbuttons::xptopbuttons(QWidget* parent)
    : QWidget(parent), m_cursor([] { return QCursor::pos(); }) {
    telviraInitCaptionAssets();
    static const char* const files[4] = {":/assets/xp_close.png", ":/assets/xp_maximize.png",
                                         ":/assets/xp_minimize.png", ":/assets/xp_restore.png"};
    for (int i = 0; i < 4; ++i)
        m_pc[i].setImage(QImage(QString::fromLatin1(files[i])), 1, kCellCount);

    setMouseTracking(true);
    setFixedSize(kSide, kSide);

    // Running from the start: the first tick notices the pointer is elsewhere.
    m_Timer1.setInterval(kLeaveWatchMs);
    connect(&m_Timer1, &QTimer::timeout, this, &xptopbuttons::leaveWatchTick);
    m_Timer1.start();

    refresh();
}

xptopbuttons::~xptopbuttons() = default;

void xptopbuttons::setValue(qint32 vNewValue) {
    m_Value = vNewValue;
    emit propertyChanged(QStringLiteral("Value"));
    refresh();
}

bool xptopbuttons::Enabled() const {
    return !testAttribute(Qt::WA_ForceDisabled);
}

void xptopbuttons::setEnabled(bool New_Enabled) {
    m_inOwnSetter = true;
    QWidget::setEnabled(New_Enabled);
    m_inOwnSetter = false;
    showCell(Enabled() ? CellNormal : CellDisabled);
}

void xptopbuttons::initProperties() {
    setValue(0);
    setEnabled(true);
}

void xptopbuttons::readProperties(const QVariantMap& bag) {
    // Stored without a refresh: the next showing of the host picks the strip up.
    m_Value = savedValue(bag, QStringLiteral("Value"), 0).toInt();
    setEnabled(savedValue(bag, QStringLiteral("Enabled"), true).toBool());
}

QVariantMap xptopbuttons::writeProperties() const {
    QVariantMap bag;
    if (m_Value != 0)
        bag.insert(QStringLiteral("Value"), m_Value);
    if (!Enabled())
        bag.insert(QStringLiteral("Enabled"), false);
    return bag;
}

void xptopbuttons::setStrips(const QList<QImage>& strips) {
    for (int i = 0; i < 4; ++i)
        m_pc[i].setImage(i < strips.size() ? strips.at(i) : QImage(), 1, kCellCount);
    showCell(m_shownCell < 0 ? CellNormal : m_shownCell);
}

void xptopbuttons::setCursorProvider(CursorProvider provider) {
    m_cursor = provider ? std::move(provider) : CursorProvider([] { return QCursor::pos(); });
}

void xptopbuttons::leaveWatchTick() {
    if (!m_Timer1.isActive())
        return;
    if (insideFace(mapFromGlobal(m_cursor())))
        return;
    m_Timer1.stop();
    QPointer<xptopbuttons> alive(this);
    emit MouseOut();
    // A disabled face keeps its disabled picture.
    if (alive && Enabled())
        showCell(CellNormal);
}

void xptopbuttons::refresh() {
    if (m_Value >= 0 && m_Value <= 3)
        m_stripInUse = static_cast<short>(m_Value);
    showCell(Enabled() ? CellNormal : CellDisabled);
}

void xptopbuttons::showCell(int cell) {
    m_shownCell = cell;
    m_face = m_pc[m_stripInUse].cell(cell);
    update();
}

bool xptopbuttons::insideFace(QPointF p) const {
    return !(p.x() < 0 || p.y() < 0 || p.x() > width() || p.y() > height());
}

void xptopbuttons::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.drawImage(0, 0, m_face);
}

void xptopbuttons::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    if (size() != QSize(kSide, kSide))
        setFixedSize(kSide, kSide);
}

void xptopbuttons::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    refresh();
}

void xptopbuttons::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    // Reached through a QWidget pointer the hidden setter is bypassed; keep the look in step.
    if (event->type() == QEvent::EnabledChange && !m_inOwnSetter)
        showCell(Enabled() ? CellNormal : CellDisabled);
}

void xptopbuttons::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton)
        m_leftDown = true;
    showCell(CellPressed);
    short button = buttonCode(event->button());
    short shift = shiftCode(event->modifiers());
    float x = static_cast<float>(event->position().x());
    float y = static_cast<float>(event->position().y());
    emit MouseDown(button, shift, x, y);
}

void xptopbuttons::mouseMoveEvent(QMouseEvent* event) {
    // Restarting would push the next tick back on every move; only switch it on.
    if (!m_Timer1.isActive())
        m_Timer1.start();
    if (!insideFace(event->position()))
        return;
    short button = buttonCode(event->buttons());
    short shift = shiftCode(event->modifiers());
    float x = static_cast<float>(event->position().x());
    float y = static_cast<float>(event->position().y());
    QPointer<xptopbuttons> alive(this);
    emit MouseMove(button, shift, x, y);
    if (alive)
        showCell(button == 1 ? CellPressed : CellHover);
}

void xptopbuttons::mouseReleaseEvent(QMouseEvent* event) {
    // A left press and a left release over the face make a click, as a toolkit button has it.
    const bool click =
        event->button() == Qt::LeftButton && m_leftDown && insideFace(event->position());
    if (event->button() == Qt::LeftButton)
        m_leftDown = false;
    showCell(CellNormal);
    short button = buttonCode(event->button());
    short shift = shiftCode(event->modifiers());
    float x = static_cast<float>(event->position().x());
    float y = static_cast<float>(event->position().y());
    QPointer<xptopbuttons> alive(this);
    emit MouseUp(button, shift, x, y);
    if (alive && click)
        emit Click();
}

} // namespace telvira
