// SPDX-License-Identifier: GPL-3.0-or-later
// What a screen reader finds: every control of the main, About and credits windows with its role
// and Turkish name, the press actions going the way a click goes, and the status line naming
// every report.
#include "qt/mainwindow/MainWindow.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QApplication>
#include <QDesktopServices>
#include <QLabel>
#include <QMenu>
#include <QtTest>

#include "SampleWindow.h"
#include "UiTestSupport.h"
#include "core/events/EventTable.h"
#include "qt/mainwindow/PaneViewSurface.h"
#include "qt/mainwindow/QtPlatform.h"
#include "qt/sidewindows/SideWindowsView.h"
#include "qt/widgets/Announcer.h"
#include "qt/widgets/SelectorBox.h"

using namespace telvira;

namespace {

struct Node {
    QAccessible::Role role;
    QString name;
    QObject* object;
};

// The accessibility tree below an interface, depth first.
void walk(QAccessibleInterface* at, QList<Node>& out) {
    for (int i = 0; i < at->childCount(); ++i) {
        QAccessibleInterface* child = at->child(i);
        if (!child)
            continue;
        out << Node{child->role(), child->text(QAccessible::Name), child->object()};
        walk(child, out);
    }
}

QList<Node> tree(QWidget* window) {
    QList<Node> out;
    walk(QAccessible::queryAccessibleInterface(window), out);
    return out;
}

QStringList rolesAndNames(const QList<Node>& nodes, QAccessible::Role role) {
    QStringList out;
    for (const Node& n : nodes)
        if (n.role == role)
            out << n.name;
    return out;
}

QAccessibleInterface* named(QWidget* window, const QString& name) {
    for (const Node& n : tree(window))
        if (n.name == name && n.role != QAccessible::StaticText)
            return QAccessible::queryAccessibleInterface(n.object);
    return nullptr;
}

void press(QAccessibleInterface* at) {
    QAccessibleActionInterface* actions = at->actionInterface();
    QVERIFY(actions);
    QVERIFY(actions->actionNames().contains(QAccessibleActionInterface::pressAction()));
    actions->doAction(QAccessibleActionInterface::pressAction());
}

struct Window : SampleWindow {
    Window() { attachSideWindows(form, &window); }
    bool start() { return startAndWait(form, window); }
    QWidget* side(const char* name) { return window.findChild<QWidget*>(QLatin1String(name)); }
};

} // namespace

class AccessibilityTest : public QObject {
    Q_OBJECT

private slots:
    void mainWindowNamesEveryControl();
    void sideWindowsNameEveryControl();
    void pressActionGoesTheWayAClickGoes();
    void statusLineTellsItsChanges();
    void keysWindowAndMenuKey();
    void hiddenAndDecorativeWidgetsAreNotExposed();
    void choicesAndStepsAreSaidWithTheVerse();
};

void AccessibilityTest::mainWindowNamesEveryControl() {
    Window w;
    QVERIFY(w.start());
    const QList<Node> nodes = tree(&w.window);
    QCOMPARE(rolesAndNames(nodes, QAccessible::Button),
             (QStringList{"Ara", "Hakkında", "Web", "Kapat", "İleri", "Geri"}));
    auto entry = [](const ComboBox& c) { return QString::fromStdU16String(c.text()); };
    QCOMPARE(rolesAndNames(nodes, QAccessible::ComboBox),
             (QStringList{"Sure, " + entry(w.form.chapterSelector),
                          "Ayet, " + entry(w.form.verseSelector),
                          "Aranacak sure, " + entry(w.form.scopeSelector)}));
    QVERIFY(rolesAndNames(nodes, QAccessible::EditableText).contains("Aranacak kelime"));
    QVERIFY(rolesAndNames(nodes, QAccessible::EditableText).contains("Okuma alanı"));
    QCOMPARE(rolesAndNames(nodes, QAccessible::StatusBar).size(), 1);

    // Whatever takes the focus is found with a role of its own and a name.
    for (QWidget* control : w.window.findChildren<QWidget*>()) {
        if (!(control->focusPolicy() & Qt::TabFocus) || !control->isVisible())
            continue;
        QAccessibleInterface* at = QAccessible::queryAccessibleInterface(control);
        QVERIFY2(at->role() != QAccessible::Client, qPrintable(control->objectName()));
        QVERIFY2(!at->text(QAccessible::Name).isEmpty(), qPrintable(control->objectName()));
    }
    // A selector is named by its caption and entry, and tells its entry as its value.
    QAccessibleInterface* chapters = named(&w.window, "Sure, " + entry(w.form.chapterSelector));
    QVERIFY(chapters);
    QCOMPARE(chapters->text(QAccessible::Value),
             QString::fromStdU16String(w.form.chapterSelector.text()));
    // The step buttons are off while the whole chapter shows, the search button is the default.
    QVERIFY(named(&w.window, "İleri")->state().disabled);
    QVERIFY(named(&w.window, "Ara")->state().defaultButton);
}

void AccessibilityTest::sideWindowsNameEveryControl() {
    Window w;
    w.form.aboutForm.show();
    QWidget* about = w.side("aboutWindow");
    QVERIFY(about);
    QCOMPARE(QAccessible::queryAccessibleInterface(about)->text(QAccessible::Name),
             QStringLiteral("Hakkında"));
    const QList<Node> nodes = tree(about);
    QCOMPARE(rolesAndNames(nodes, QAccessible::Button), (QStringList{"Kapat", "Hakkında"}));
    QCOMPARE(rolesAndNames(nodes, QAccessible::Link),
             (QStringList{"https://example.org/telvira", "https://example.org"}));

    w.form.creditsForm.show();
    QWidget* credits = w.side("creditsWindow");
    QCOMPARE(rolesAndNames(tree(credits), QAccessible::Button), QStringList{"Kapat"});
    QVERIFY(rolesAndNames(tree(credits), QAccessible::StaticText).contains("Ad Soyad 1"));
}

void AccessibilityTest::pressActionGoesTheWayAClickGoes() {
    Window w;
    QVERIFY(w.start());
    UrlReceiver receiver;
    QDesktopServices::setUrlHandler(QStringLiteral("https"), &receiver, "open");

    press(named(&w.window, "İleri")); // off: nothing
    QCOMPARE(w.form.verseSelector.selectedIndex(), int16_t(0));
    press(named(&w.window, "Hakkında"));
    QVERIFY(w.form.aboutForm.visible());
    QWidget* about = w.side("aboutWindow");
    press(named(about, "https://example.org"));
    QCOMPARE(receiver.urls, QStringList{"https://example.org/"});
    press(named(about, "Kapat"));
    QVERIFY(!w.form.aboutForm.visible());
    press(named(&w.window, "Web"));
    QCOMPARE(receiver.urls.size(), 2);
    QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
}

// A changed name is what a screen reader is told: the status bar's name follows every report,
// whole. (Without a desktop's accessibility bus the toolkit sends no events to listen to.)
void AccessibilityTest::statusLineTellsItsChanges() {
    Window w;
    QVERIFY(w.start());
    QWidget* line = w.window.findChild<QWidget*>(QStringLiteral("statusLine"));
    QAccessibleInterface* status = QAccessible::queryAccessibleInterface(line);
    QCOMPARE(status->role(), QAccessible::StatusBar);
    QStringList told;
    w.form.statusLine.changed.add([&] { told << status->text(QAccessible::Name); });
    w.form.typeSearchWord(u"dost");
    w.form.click(w.form.searchButton);
    const QString found = QString::fromStdU16String(w.form.statusLine.caption());
    QVERIFY(found.endsWith(QStringLiteral(" kayıt bulundu.")));
    QCOMPARE(told, (QStringList{"Kayıtlarda aranıyor... ", found}));
    // A report too long for the line is told whole.
    const QString longReport =
        QStringLiteral("Sure dosyası bulunamadı: /çok/uzun/bir/yol") + QString(300, u'x');
    w.form.statusLine.setCaption(longReport.toStdU16String());
    QVERIFY(line->property("text").toString() != longReport);
    QCOMPARE(status->text(QAccessible::Name), longReport);
}

// F1 lists the keys and Escape closes the list; Shift+F10 opens the pane's menu at the caret,
// as the menu key does.
void AccessibilityTest::keysWindowAndMenuKey() {
    Window w;
    QVERIFY(w.start());
    w.window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&w.window));
    QTest::keyClick(&w.window, Qt::Key_F1);
    auto* keys = w.window.findChild<QWidget*>(QStringLiteral("keysWindow"));
    QVERIFY(keys);
    QTRY_VERIFY(keys->isVisible());
    const QString list = keys->findChild<QLabel*>(QStringLiteral("keyList"))->text();
    for (const char* line :
         {"F1: Bu listeyi gösterir", "Menü tuşu, Shift+F10: Bağlam menüsünü açar"})
        QVERIFY2(list.contains(QString::fromUtf8(line)), line);
    QTest::keyClick(keys, Qt::Key_Escape);
    QTRY_VERIFY(!keys->isVisible());

    w.window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&w.window));
    w.window.pane()->area()->setFocus();
    QTRY_VERIFY(w.window.pane()->area()->hasFocus());
    QStringList entries;
    QTimer::singleShot(0, [&] {
        QTRY_VERIFY(qobject_cast<QMenu*>(QApplication::activePopupWidget()));
        auto* menu = static_cast<QMenu*>(QApplication::activePopupWidget());
        for (QAction* a : menu->actions())
            entries << a->objectName();
        menu->close();
    });
    QTest::keyClick(w.window.pane()->area(), Qt::Key_F10, Qt::ShiftModifier);
    QTRY_VERIFY(entries.contains(QStringLiteral("goToVerse")));
}

// The tree holds what the window shows: no decoration, no hidden or off-window counters.
void AccessibilityTest::hiddenAndDecorativeWidgetsAreNotExposed() {
    Window w;
    QVERIFY(w.start());
    QAccessibleInterface* frame = QAccessible::queryAccessibleInterface(&w.window);
    QCOMPARE(frame->role(), QAccessible::Window);
    const QList<Node> nodes = tree(&w.window);
    QStringList exposed;
    for (const Node& n : nodes)
        if (n.object) // a list's entries have none
            exposed << n.object->objectName();
    for (const char* absent : {"progressTotal", "progressDone", "banner", "logo", "paneGround",
                               "separator", "progressFill", "busyPanel", "busyMessage"})
        QVERIFY2(!exposed.contains(QLatin1String(absent)), absent);
    for (const Node& n : nodes)
        QVERIFY2(n.role != QAccessible::Client, qPrintable(n.name));
    // Shown, the busy message is read.
    w.form.busyPanel.setVisible(true);
    QVERIFY(rolesAndNames(tree(&w.window), QAccessible::StaticText)
                .contains(QString::fromUtf16(u"Lütfen bekleyiniz...")));
    w.form.busyPanel.setVisible(false);
    w.form.aboutForm.show();
    QCOMPARE(QAccessible::queryAccessibleInterface(w.side("aboutWindow"))->role(),
             QAccessible::Dialog);
    // The couplet's lines are said where its focus rests.
    w.form.coupletForm.show();
    QWidget* couplet = w.side("coupletWindow");
    QVERIFY(couplet);
    const QString lines = QString::fromUtf16(u"Kah çıkarım gökyüzüne seyrederim alemi, Kah inerim");
    QVERIFY(QAccessible::queryAccessibleInterface(couplet->findChild<QWidget*>("keyCatcher"))
                ->text(QAccessible::Name)
                .startsWith(lines));
}

// What moves the reading without moving the focus there is said as a notification: a chapter
// chosen from the open list, a verse chosen, a step (with the verse's text), and F2 opens
// the couplet as the held title icon does.
void AccessibilityTest::choicesAndStepsAreSaidWithTheVerse() {
    Window w;
    QVERIFY(w.start());
    w.window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&w.window));
    auto said = [&] {
        return w.window.findChild<Announcer*>(QStringLiteral("announcer"))->lastText();
    };
    auto* chapters = w.window.findChild<SelectorBox*>(QStringLiteral("chapterSelector"));
    auto* verses = w.window.findChild<SelectorBox*>(QStringLiteral("verseSelector"));

    QVERIFY(!w.form.coupletForm.visible());
    QTest::keyClick(w.window.findChild<QWidget*>(QStringLiteral("searchBox")), Qt::Key_F2);
    QVERIFY(w.form.coupletForm.visible());
    w.form.sideWindowEvent([&] { w.form.coupletForm.hide(); });
    w.window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&w.window));

    chapters->setFocus();
    chapters->showPopup();
    QTRY_VERIFY(chapters->view()->isVisible());
    QTest::keyClick(chapters->view(), Qt::Key_Down);
    QTest::keyClick(chapters->view(), Qt::Key_Return);
    QTRY_VERIFY(!w.form.readerRunning() && w.form.chapterSelector.selectedIndex() == 1);
    // Said once the list's closing has been told.
    QTRY_VERIFY2(said().startsWith(QStringLiteral("Sure, 2. ")), qPrintable(said()));

    auto verse = [&](int k) {
        QString line =
            QString::fromStdU16String(std::u16string(w.form.lineLists().chapterLines().at(k + 2)));
        return line.mid(line.indexOf(QStringLiteral(". ")) + 2);
    };
    verses->setFocus();
    QTest::keyClick(verses, Qt::Key_Down);
    QTRY_VERIFY(!w.form.readerRunning());
    QCOMPARE(said(), QStringLiteral("Ayet, 1. Ayet. ") + verse(1));
    press(named(&w.window, QStringLiteral("İleri")));
    QTRY_COMPARE(said(), QStringLiteral("2. Ayet. ") + verse(2));
    // Back on the whole chapter, the entry alone.
    verses->setFocus();
    QTest::keyClick(verses, Qt::Key_Home);
    QTRY_VERIFY(!w.form.readerRunning());
    QCOMPARE(said(), QStringLiteral("Ayet, Tamamı"));
}

QTEST_MAIN(AccessibilityTest)
#include "test_accessibility.moc"
