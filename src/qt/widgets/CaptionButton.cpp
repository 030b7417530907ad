// The title-bar style caption button: one ready-made 21x21 picture out of four glyph strips
// (close, maximize, minimize, restore), with hover/pressed/disabled looks and a leave watch.
#include "qt/widgets/CaptionButton.h"

#include "qt/widgets/Accessibility.h"
#include "qt/widgets/EventCodes.h"

#include <QCursor>
#include <QFocusEvent>
#include <QKeyEvent>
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

CaptionButton::CaptionButton(QWidget* parent)
    : QWidget(parent), m_cursor([] { return QCursor::pos(); }) {
    telviraInitCaptionAssets();
    installAccessibility();
    static const char* const files[4] = {
        ":/assets/caption_close.png", ":/assets/caption_maximize.png",
        ":/assets/caption_minimize.png", ":/assets/caption_restore.png"};
    for (int i = 0; i < 4; ++i)
        m_glyphStrips[i].setImage(QImage(QString::fromLatin1(files[i])), 1, kCellCount);

    setMouseTracking(true);
    setFixedSize(kSide, kSide);
    // Reached by Tab; a click does not move the focus, as on a title bar.
    setFocusPolicy(Qt::TabFocus);

    // Running from the start: the first tick notices the pointer is elsewhere.
    m_leaveWatch.setInterval(kLeaveWatchMs);
    connect(&m_leaveWatch, &QTimer::timeout, this, &CaptionButton::leaveWatchTick);
    m_leaveWatch.start();

    refresh();
}

CaptionButton::~CaptionButton() = default;

void CaptionButton::setValue(qint32 value) {
    m_Value = value;
    emit propertyChanged(QStringLiteral("Value"));
    refresh();
}

bool CaptionButton::Enabled() const {
    return !testAttribute(Qt::WA_ForceDisabled);
}

void CaptionButton::setEnabled(bool on) {
    m_inOwnSetter = true;
    QWidget::setEnabled(on);
    m_inOwnSetter = false;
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

void CaptionButton::pressByKey() {
    if (!Enabled() || m_keyDown)
        return;
    m_keyDown = true;
    showCell(CellPressed);
}

void CaptionButton::releaseByKey() {
    if (!m_keyDown)
        return;
    m_keyDown = false;
    showCell(CellNormal);
    emit Click();
}

void CaptionButton::setCursorProvider(CursorProvider provider) {
    m_cursor = provider ? std::move(provider) : CursorProvider([] { return QCursor::pos(); });
}

void CaptionButton::leaveWatchTick() {
    if (!m_leaveWatch.isActive())
        return;
    if (insideFace(mapFromGlobal(m_cursor())))
        return;
    m_leaveWatch.stop();
    QPointer<CaptionButton> alive(this);
    emit MouseOut();
    // A disabled face keeps its disabled picture.
    if (alive && Enabled())
        showCell(CellNormal);
}

void CaptionButton::refresh() {
    if (m_Value >= 0 && m_Value <= 3)
        m_stripInUse = static_cast<short>(m_Value);
    showCell(Enabled() ? CellNormal : CellDisabled);
}

void CaptionButton::showCell(int cell) {
    m_shownCell = cell;
    m_face = m_glyphStrips[m_stripInUse].cell(cell);
    update();
}

bool CaptionButton::insideFace(QPointF p) const {
    return !(p.x() < 0 || p.y() < 0 || p.x() > width() || p.y() > height());
}

void CaptionButton::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.drawImage(0, 0, m_face);
    // Over the glyph's face, inside its rim.
    if (focusMarkShown())
        drawFocusMark(p, rect().adjusted(3, 3, -3, -3), QColor(0, 0, 0));
}

void CaptionButton::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    if (size() != QSize(kSide, kSide))
        setFixedSize(kSide, kSide);
}

void CaptionButton::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    refresh();
}

void CaptionButton::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    // Reached through a QWidget pointer the hidden setter is bypassed; keep the look in step.
    if (event->type() == QEvent::EnabledChange && !m_inOwnSetter)
        showCell(Enabled() ? CellNormal : CellDisabled);
}

void CaptionButton::mousePressEvent(QMouseEvent* event) {
    // The second press of a double click shows and reports the press but makes no click.
    if (event->button() == Qt::LeftButton)
        m_leftDown = event->type() == QEvent::MouseButtonPress;
    showCell(CellPressed);
    short button = buttonCode(event->button());
    short shift = shiftCode(event->modifiers());
    float x = static_cast<float>(event->position().x());
    float y = static_cast<float>(event->position().y());
    emit MouseDown(button, shift, x, y);
}

void CaptionButton::mouseMoveEvent(QMouseEvent* event) {
    // Restarting would push the next tick back on every move; only switch it on.
    if (!m_leaveWatch.isActive())
        m_leaveWatch.start();
    if (!insideFace(event->position()))
        return;
    short button = buttonCode(event->buttons());
    short shift = shiftCode(event->modifiers());
    float x = static_cast<float>(event->position().x());
    float y = static_cast<float>(event->position().y());
    QPointer<CaptionButton> alive(this);
    emit MouseMove(button, shift, x, y);
    if (alive)
        showCell(button == 1 ? CellPressed : CellHover);
}

void CaptionButton::mouseReleaseEvent(QMouseEvent* event) {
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
    QPointer<CaptionButton> alive(this);
    emit MouseUp(button, shift, x, y);
    if (alive && click)
        emit Click();
}

void CaptionButton::mouseDoubleClickEvent(QMouseEvent* event) {
    mousePressEvent(event);
}

void CaptionButton::focusInEvent(QFocusEvent* event) {
    QWidget::focusInEvent(event);
    m_focusCue.focusIn(event->reason());
    update();
}

void CaptionButton::focusOutEvent(QFocusEvent* event) {
    QWidget::focusOutEvent(event);
    if (m_keyDown) {
        m_keyDown = false;
        showCell(Enabled() ? CellNormal : CellDisabled);
    }
    update();
}

void CaptionButton::keyPressEvent(QKeyEvent* event) {
    m_focusCue.keyPressed();
    update();
    if (event->key() != Qt::Key_Space) {
        event->ignore(); // Enter and Escape belong to the window
        return;
    }
    if (!event->isAutoRepeat())
        pressByKey();
    event->accept();
}

void CaptionButton::keyReleaseEvent(QKeyEvent* event) {
    if (event->key() != Qt::Key_Space || event->isAutoRepeat()) {
        event->ignore();
        return;
    }
    event->accept();
    releaseByKey();
}

} // namespace telvira
