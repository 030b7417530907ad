// SPDX-License-Identifier: GPL-3.0-or-later
// Accessible interfaces of the skinned controls and the status line.
#include "qt/widgets/Accessibility.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QLabel>

#include <type_traits>

#include "core/text/Texts.h"
#include "qt/widgets/CaptionButton.h"
#include "qt/widgets/PlainText.h"
#include "qt/widgets/SelectorBox.h"
#include "qt/widgets/SkinnedButton.h"
#include "qt/widgets/StatusLabel.h"

namespace telvira {

namespace {

// A button whose caption is its name; its caption label is no separate child. Pressing it goes
// the way Space does, so the host sees the one Click a mouse click gives.
template <class B> class ButtonAccessible : public QAccessibleWidget {
public:
    explicit ButtonAccessible(B* b) : QAccessibleWidget(b, QAccessible::Button) {}

    int childCount() const override { return 0; }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }

    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Name && widget()->accessibleName().isEmpty())
            return captionOf(button());
        return QAccessibleWidget::text(t);
    }

    QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        if constexpr (std::is_same_v<B, SkinnedButton>)
            s.defaultButton = button()->isDefault();
        return s;
    }

    QStringList actionNames() const override {
        return QStringList{pressAction()} + QAccessibleWidget::actionNames();
    }
    void doAction(const QString& action) override {
        if (action != pressAction()) {
            QAccessibleWidget::doAction(action);
            return;
        }
        if (!button()->Enabled())
            return;
        button()->pressByKey();
        button()->releaseByKey();
    }
    QStringList keyBindingsForAction(const QString& action) const override {
        if (action == pressAction())
            return {QStringLiteral("Space")};
        return QAccessibleWidget::keyBindingsForAction(action);
    }

private:
    B* button() const { return static_cast<B*>(widget()); }

    // "İleri >" and "< Geri" are said without their arrows.
    static QString captionOf(const SkinnedButton* b) {
        QString caption = b->caption();
        caption.remove(QLatin1Char('<')).remove(QLatin1Char('>'));
        return caption.simplified();
    }
    static QString captionOf(const CaptionButton* b) {
        switch (b->stripInUse()) {
        case CaptionButton::GlyphMaximize:
            return qs(texts::kMaximizeGlyphName);
        case CaptionButton::GlyphMinimize:
            return qs(texts::kMinimizeGlyphName);
        case CaptionButton::GlyphRestore:
            return qs(texts::kRestoreGlyphName);
        default:
            return qs(texts::kCloseGlyphName);
        }
    }
};

// A drop-down list named after its caption and its entry ("Sure, 2. …"), with the entry as its
// value: a reader of this desktop says a combo box's name alone, on focus and when it changes.
class SelectorAccessible : public QAccessibleWidget {
public:
    explicit SelectorAccessible(SelectorBox* b) : QAccessibleWidget(b, QAccessible::ComboBox) {}

    // The open list is its one child.
    int childCount() const override { return 1; }
    QAccessibleInterface* child(int index) const override {
        return index == 0 ? QAccessible::queryAccessibleInterface(box()->view()) : nullptr;
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        return child && child->object() == box()->view() ? 0 : -1;
    }

    QString text(QAccessible::Text t) const override {
        const QString entry = box()->currentText();
        if (t == QAccessible::Value)
            return entry;
        if (t == QAccessible::Name) {
            const QString label = box()->accessibleName();
            return label.isEmpty() || entry.isEmpty() ? label + entry
                                                      : label + QStringLiteral(", ") + entry;
        }
        return QAccessibleWidget::text(t);
    }

    QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        s.expandable = true;
        s.expanded = box()->view()->isVisible();
        s.collapsed = !s.expanded;
        return s;
    }

    QStringList actionNames() const override {
        return QStringList{showMenuAction(), pressAction()} + QAccessibleWidget::actionNames();
    }
    void doAction(const QString& action) override {
        if (action == showMenuAction() || action == pressAction())
            box()->showPopup(); // still refused while the list is busy
        else
            QAccessibleWidget::doAction(action);
    }

private:
    SelectorBox* box() const { return static_cast<SelectorBox*>(widget()); }
};

// The whole report, also when the line shows it shortened.
class StatusAccessible : public QAccessibleWidget {
public:
    explicit StatusAccessible(StatusLabel* l) : QAccessibleWidget(l, QAccessible::StatusBar) {}
    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Name && widget()->accessibleName().isEmpty())
            return static_cast<StatusLabel*>(widget())->text();
        return QAccessibleWidget::text(t);
    }
};

// Widgets that only draw the window's look: boxes, edges, pictures, empty fills.
bool decoration(const QWidget* w) {
    if (w->inherits("telvira::ImageWidget") || w->inherits("telvira::ShapeWidget") ||
        w->inherits("telvira::LineWidget"))
        return true;
    const auto* label = qobject_cast<const QLabel*>(w);
    return label && label->metaObject() == &QLabel::staticMetaObject && label->text().isEmpty() &&
           label->pixmap().isNull();
}

// Containers with nothing to say of their own: their controls count as the window's.
bool plainContainer(const QWidget* w) {
    return w->metaObject() == &QWidget::staticMetaObject || w->inherits("telvira::PictureBox") ||
           w->inherits("telvira::EtchedFrame");
}

// What a reader finds in a window: the controls and texts that are shown, in window order,
// without the decoration, without what is hidden or lies outside the window.
void collectSpoken(const QWidget* container, QList<QWidget*>& out) {
    const QRect inside = container->rect();
    for (QObject* o : container->children()) {
        auto* w = qobject_cast<QWidget*>(o);
        if (!w || w->isWindow() || w->isHidden() || !w->geometry().intersects(inside) ||
            decoration(w))
            continue;
        if (plainContainer(w))
            collectSpoken(w, out);
        else
            out << w;
    }
}

// A top-level window as a frame (the main window) or a dialog (the side windows).
class WindowAccessible : public QAccessibleWidget {
public:
    WindowAccessible(QWidget* w, QAccessible::Role role) : QAccessibleWidget(w, role) {}

    int childCount() const override { return static_cast<int>(spoken().size()); }
    QAccessibleInterface* child(int index) const override {
        const QList<QWidget*> list = spoken();
        return index >= 0 && index < list.size()
                   ? QAccessible::queryAccessibleInterface(list[index])
                   : nullptr;
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        if (!child || !child->object() || !child->object()->isWidgetType())
            return -1;
        return static_cast<int>(spoken().indexOf(static_cast<QWidget*>(child->object())));
    }

private:
    QList<QWidget*> spoken() const {
        QList<QWidget*> list;
        collectSpoken(widget(), list);
        return list;
    }
};

// A notification named by its text.
class AnnouncerAccessible : public QAccessibleWidget {
public:
    explicit AnnouncerAccessible(QWidget* w) : QAccessibleWidget(w, QAccessible::Notification) {}
    QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        s.focusable = false;
        return s;
    }
};

QAccessibleInterface* factory(const QString& className, QObject* object) {
    if (!object || !object->isWidgetType())
        return nullptr;
    if (className == QLatin1String("telvira::SkinnedButton"))
        return new ButtonAccessible<SkinnedButton>(static_cast<SkinnedButton*>(object));
    if (className == QLatin1String("telvira::CaptionButton"))
        return new ButtonAccessible<CaptionButton>(static_cast<CaptionButton*>(object));
    if (className == QLatin1String("telvira::SelectorBox"))
        return new SelectorAccessible(static_cast<SelectorBox*>(object));
    if (className == QLatin1String("telvira::StatusLabel"))
        return new StatusAccessible(static_cast<StatusLabel*>(object));
    auto* widget = static_cast<QWidget*>(object);
    if (className == QLatin1String("telvira::MainWindow"))
        return new WindowAccessible(widget, QAccessible::Window);
    if (className == QLatin1String("telvira::SideWindowFrame"))
        return new WindowAccessible(widget, QAccessible::Dialog);
    if (className == QLatin1String("telvira::Announcer"))
        return new AnnouncerAccessible(widget);
    return nullptr;
}

} // namespace

void installAccessibility() {
    static const bool installed = [] {
        QAccessible::installFactory(factory);
        return true;
    }();
    Q_UNUSED(installed);
}

} // namespace telvira
