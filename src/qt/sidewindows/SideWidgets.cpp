// SPDX-License-Identifier: GPL-3.0-or-later
#include "qt/sidewindows/SideWidgets.h"

#include "qt/widgets/Accessibility.h"
#include "qt/widgets/ButtonKeys.h"
#include "qt/widgets/Fonts.h"
#include "qt/widgets/WindowPlace.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QCloseEvent>
#include <QCursor>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QWindow>

// The artwork lives in a static library; without this the linker may drop its resources.
static void telviraInitSideAssets() {
    // Stays at global scope because the macro declares the resource's init function where it is
    // expanded, and inside a namespace that name would not link.
    Q_INIT_RESOURCE(assets);
}

namespace telvira {

namespace {

const QColor kFrameLine(96, 96, 96);

// A link, named by its address; pressing it opens the address as a click does.
class LinkAccessible : public QAccessibleWidget {
public:
    explicit LinkAccessible(QWidget* w) : QAccessibleWidget(w, QAccessible::Link) {}
    QString text(QAccessible::Text t) const override {
        // An accessible name set on the label wins; the visible text is only the fallback.
        if (t == QAccessible::Name && widget()->accessibleName().isEmpty())
            return static_cast<QLabel*>(widget())->text();
        return QAccessibleWidget::text(t);
    }
    QStringList actionNames() const override {
        return QStringList{pressAction()} + QAccessibleWidget::actionNames();
    }
    // The signal is raised by name through the meta-object, so a screen reader's press runs the
    // same slots as a mouse click.
    void doAction(const QString& action) override {
        if (action == pressAction())
            QMetaObject::invokeMethod(widget(), "clicked");
        else
            QAccessibleWidget::doAction(action);
    }
};

// Qt asks with the object's class name and then its base classes' names, so a subclass of
// LinkLabel is served too. Null passes the question on to the other factories.
QAccessibleInterface* linkFactory(const QString& className, QObject* object) {
    if (className == QLatin1String("telvira::LinkLabel") && object && object->isWidgetType())
        return new LinkAccessible(static_cast<QWidget*>(object));
    return nullptr;
}

} // namespace

QCursor linkCursor() {
    return QCursor(QPixmap(QStringLiteral(":/assets/hand_cursor.png")), 5, 0);
}

QWidget* makePanel(QWidget* parent, const char* name, QRect place, QColor background) {
    auto* panel = new QWidget(parent);
    panel->setObjectName(QLatin1String(name));
    panel->setGeometry(place);
    // A plain child widget shows its parent through unless it fills itself, so the colour needs
    // both the palette entry and the auto-fill flag.
    QPalette pal = panel->palette();
    pal.setColor(QPalette::Window, background);
    panel->setPalette(pal);
    panel->setAutoFillBackground(true);
    return panel;
}

QLabel* makeLabel(QWidget* parent, const char* name, QRect place, const QString& text) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(QLatin1String(name));
    label->setGeometry(place);
    // Without this QLabel guesses the format, and text that looks like markup would be rendered
    // instead of shown as written.
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return label;
}

void setTextColour(QWidget* w, QColor colour) {
    QPalette pal = w->palette();
    pal.setColor(QPalette::WindowText, colour);
    w->setPalette(pal);
}

LinkLabel::LinkLabel(const QString& text, QWidget* parent) : QLabel(text, parent) {
    // A function-local static, so the factory is installed once, with the first label, however
    // many follow.
    static const bool accessible = [] {
        QAccessible::installFactory(linkFactory);
        return true;
    }();
    Q_UNUSED(accessible);
    // Reached by Tab; a click opens the link without moving the focus.
    setFocusPolicy(Qt::TabFocus);
}

void LinkLabel::mousePressEvent(QMouseEvent* event) {
    // Assigned, not just set: pressing another button while the left one is down disarms the
    // click.
    armed_ = event->button() == Qt::LeftButton;
    event->accept();
}

void LinkLabel::mouseDoubleClickEvent(QMouseEvent* event) {
    // The second press of a double click opens nothing: one click, one browser.
    armed_ = false;
    event->accept();
}

void LinkLabel::keyPressEvent(QKeyEvent* event) {
    // Every key counts for the focus cue, also those passed on below, hence the repaint before the
    // key is looked at.
    cue_.keyPressed();
    update();
    const int key = event->key();
    if (key != Qt::Key_Return && key != Qt::Key_Enter && key != Qt::Key_Space) {
        // QLabel leaves such keys unhandled, so they travel up to the window; this is how Escape
        // still closes it from a focused link.
        QLabel::keyPressEvent(event);
        return;
    }
    event->accept();
    // A held key repeats its press; only the first one opens the link.
    if (!event->isAutoRepeat())
        emit clicked();
}

void LinkLabel::focusInEvent(QFocusEvent* event) {
    QLabel::focusInEvent(event);
    cue_.focusIn(event->reason());
    update();
}

void LinkLabel::focusOutEvent(QFocusEvent* event) {
    QLabel::focusOutEvent(event);
    update();
}

void LinkLabel::paintEvent(QPaintEvent* event) {
    QLabel::paintEvent(event);
    if (!focusMarkShown())
        return;
    // Round the text, in its own colour, as the desktop marks a focused link.
    QPainter p(this);
    // The text's own rectangle, not the label's, widened by a pixel on each side and cut to the
    // widget: text starting at x 0 gives -1, which comes back to 0.
    const QRect text = fontMetrics().boundingRect(contentsRect(), int(alignment()), this->text());
    drawFocusMark(p, text.adjusted(-1, 0, 1, 0).intersected(rect()),
                  palette().color(foregroundRole()));
}

void LinkLabel::mouseReleaseEvent(QMouseEvent* event) {
    // Worked out before armed_ is cleared. Dragging off the label and releasing there gives no
    // click, and the release of another button leaves the left press armed.
    const bool click =
        event->button() == Qt::LeftButton && armed_ && rect().contains(event->position().toPoint());
    if (event->button() == Qt::LeftButton)
        armed_ = false;
    event->accept();
    if (click)
        emit clicked();
}

void EtchedFrame::paintEvent(QPaintEvent*) {
    QPainter p(this);
    // Grey first, then white one pixel right and down. At 100 by 60 with a font height of 16, top
    // is 8 and the box 98 by 50; drawRect covers one pixel more each way, so grey spans 0 to 98
    // and 8 to 58, and white ends on the last column and row, 99 and 59.
    const int top = fontMetrics().height() / 2;
    const QRect box(0, top, width() - 2, height() - top - 2);
    p.setPen(QColor(160, 160, 160));
    p.drawRect(box);
    p.setPen(Qt::white);
    p.drawRect(box.translated(1, 1));
}

bool systemMove(QWidget* window) {
    // There is no handle until the native window exists; false then sends WindowDrag to its own
    // following.
    QWindow* handle = window->windowHandle();
    return handle && handle->startSystemMove();
}

// Owned by the surface, so the filter goes when the surface does.
WindowDrag::WindowDrag(QWidget* window, QWidget* surface)
    : QObject(surface), window_(window), surface_(surface) {
    surface->installEventFilter(this);
}

bool WindowDrag::eventFilter(QObject* watched, QEvent* event) {
    if (watched != surface_)
        return false;
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        auto* e = static_cast<QMouseEvent*>(event);
        // A press that reached the surface from a child belongs to that child.
        if (e->button() != Qt::LeftButton || e->buttons() != Qt::LeftButton ||
            surface_->childAt(e->position().toPoint()))
            return false;
        const QPoint onScreen = e->globalPosition().toPoint();
        settleWindowPlace(window_, onScreen, surface_->mapTo(window_, e->position().toPoint()));
        if (!mover_(window_)) {
            following_ = true;
            // The pointer's offset within the window, kept for the whole drag: pressed at (500,
            // 300) with the window at (400, 250) it is (100, 50), and a pointer at (520, 310) puts
            // the window at (420, 260).
            grab_ = onScreen - window_->pos();
        }
        return true;
    }
    case QEvent::MouseMove: {
        auto* e = static_cast<QMouseEvent*>(event);
        if (!following_)
            return false;
        window_->move(e->globalPosition().toPoint() - grab_);
        return true;
    }
    case QEvent::MouseButtonRelease:
        if (static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton)
            following_ = false;
        // Not consumed, so the surface still gets its release.
        return false;
    default:
        return false;
    }
}

SideWindowFrame::SideWindowFrame(QWidget* parent, const char* name, QSize clientSize,
                                 bool thinFrame, QColor background)
    : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint), thinFrame_(thinFrame) {
    // Runs before any derived constructor body, which may already load pictures from the
    // resources.
    telviraInitSideAssets();
    installAccessibility(); // exposed as a dialog
    setObjectName(QLatin1String(name));
    // Controls without a font of their own use the designer's default face; those without a
    // text colour of their own the standard scheme's black, since every ground here is fixed.
    setFont(fonts::caption());
    QPalette pal = palette();
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text})
        pal.setColor(role, Qt::black);
    setPalette(pal);
    // The frame is added outside the client area: a 300 by 200 client with a thin frame gives a
    // 302 by 202 window with the client at (1, 1).
    const int edge = thinFrame ? 1 : 0;
    setFixedSize(clientSize + QSize(2 * edge, 2 * edge));
    client_ = makePanel(this, "client", QRect(QPoint(edge, edge), clientSize), background);
}

void SideWindowFrame::closeForGood() {
    // Set first, because close() delivers closeEvent before it returns. Nothing is deleted here;
    // that is left to the caller.
    closing_ = true;
    close();
}

void SideWindowFrame::paintEvent(QPaintEvent*) {
    if (!thinFrame_)
        return;
    QPainter p(this);
    p.setPen(kFrameLine);
    // One less each way, since drawRect reaches a pixel past the size and the right and bottom
    // lines would fall outside.
    p.drawRect(rect().adjusted(0, 0, -1, -1));
}

void SideWindowFrame::closeEvent(QCloseEvent* event) {
    // Hiding and closing follow the window's model: a close from outside goes through the
    // model's own handler, which hides the window, and the window itself stays.
    if (closing_) {
        event->accept();
        return;
    }
    // Refused before the action runs; with no action set, a close from outside does nothing.
    event->ignore();
    if (closeAction_)
        closeAction_();
}

void SideWindowFrame::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        event->accept();
        // Repeats of a held Escape are swallowed, so the action runs once per press. With a
        // modifier, Escape is treated like other keys.
        if (closeAction_ && !event->isAutoRepeat())
            closeAction_();
        return;
    }
    if (!enterPressesFocusedButton(this, event))
        QWidget::keyPressEvent(event);
}

// Releases go through the same helper as presses, so it sees both halves of an Enter.
void SideWindowFrame::keyReleaseEvent(QKeyEvent* event) {
    if (!enterPressesFocusedButton(this, event))
        QWidget::keyReleaseEvent(event);
}

} // namespace telvira
