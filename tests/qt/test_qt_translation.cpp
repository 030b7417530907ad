// SPDX-License-Identifier: GPL-3.0-or-later
// Qt's own texts in the main window's standard context menus are Turkish when Qt's Turkish
// translation is installed.
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QtTest>

#include "core/events/EventTable.h"
#include "qt/mainwindow/MainWindow.h"
#include "qt/mainwindow/PaneViewScreen.h"
#include "qt/mainwindow/QtPlatform.h"
#include "qt/mainwindow/QtTranslation.h"

using namespace telvira;

namespace {

// The menu's entries without their mnemonic marks and shortcuts.
QStringList entries(QMenu* menu) {
    // A QAction keeps its shortcut after a tab in its text, so the cut at the first tab comes
    // before the marks go: "&Kopyala\tCtrl+C" gives "Kopyala". Separators carry no entry and are
    // passed over.
    QStringList out;
    for (QAction* a : menu->actions())
        if (!a->isSeparator())
            out << a->text().section(QLatin1Char('\t'), 0, 0).remove(QLatin1Char('&'));
    return out;
}

} // namespace

class QtTranslationTest : public QObject {
    Q_OBJECT
private slots:
    void searchBoxAndPaneMenusReadTurkish();
};

void QtTranslationTest::searchBoxAndPaneMenusReadTurkish() {
    // The translator goes in before the window and its menus are built, because a standard menu
    // takes its texts when it is created. A machine without the translation file skips the test
    // rather than failing it.
    if (!installQtTurkish(*QCoreApplication::instance()))
        QSKIP("Qt's Turkish translation (qtbase_tr.qm) is not installed");
    QtPlatform platform{TELVIRA_SAMPLE_DATA};
    MainForm form{platform};
    EventTable events{form};
    MainWindow window{form, platform};
    for (const char* name : {"searchBox", "pane"}) {
        QWidget* w = window.findChild<QWidget*>(QString::fromLatin1(name));
        QVERIFY2(w, name);
        // The caller owns a menu from createStandardContextMenu, so each round deletes its own. A
        // widget of none of the three classes leaves the pointer null and fails the check below.
        std::unique_ptr<QMenu> menu;
        if (auto* line = qobject_cast<QLineEdit*>(w))
            menu.reset(line->createStandardContextMenu());
        else if (auto* text = qobject_cast<QPlainTextEdit*>(w))
            menu.reset(text->createStandardContextMenu());
        else if (auto* pane = qobject_cast<PaneScreenView*>(w))
            menu.reset(pane->createStandardContextMenu());
        QVERIFY2(menu, name);
        const QStringList texts = entries(menu.get());
        // The list is searched for a whole entry, not for part of one. On failure the message
        // shows all the texts that were found.
        QVERIFY2(texts.contains(QStringLiteral("Kopyala")), qPrintable(texts.join(u", ")));
        QVERIFY2(texts.contains(QStringLiteral("Tümünü Seç")), qPrintable(texts.join(u", ")));
    }
}

QTEST_MAIN(QtTranslationTest)
#include "test_qt_translation.moc"
