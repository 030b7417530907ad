// Accessible interfaces of the skinned controls and the status line.
#include "qt/widgets/Accessibility.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QAccessibleWidget>

#include <type_traits>

#include "core/form/Texts.h"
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

    static QString captionOf(const SkinnedButton* b) { return b->caption().simplified(); }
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

// A drop-down list named after its caption, with its entry as its value: the toolkit's own
// list names itself by its entry on this desktop, which leaves "Sure" and "Ayet" unsaid.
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
        if (t == QAccessible::Value ||
            (t == QAccessible::Name && box()->accessibleName().isEmpty()))
            return box()->currentText();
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
