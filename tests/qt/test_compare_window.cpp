// SPDX-License-Identifier: GPL-3.0-or-later
// The compare window over three translations: an ordinary window opened from the main window,
// following its chapter, verse and text size, and searching all three.
#include <QAccessible>
#include <QApplication>
#include <QContextMenuEvent>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QProcess>
#include <QPushButton>
#include <QTableView>
#include <QTimer>
#include <QtTest>

#include <memory>

#include "ThreeTranslations.h"
#include "UiTestSupport.h"
#include "core/compare/CompareForm.h"
#include "core/engine/Installed.h"
#include "core/events/EventTable.h"
#include "core/form/MainForm.h"
#include "qt/compare/CompareWindow.h"
#include "qt/mainwindow/MainWindow.h"
#include "qt/mainwindow/PaneViewSurface.h"
#include "qt/mainwindow/QtPlatform.h"

using namespace telvira;

namespace {

// Members are built in this order and destroyed in reverse: the sample folders come first because
// the platform and the compare form read from them, and compareWindow comes last so that it goes
// before the objects it was made from.
struct Setup {
    test::ThreeTranslations three;
    QtPlatform platform{three.first()};
    MainForm form{platform};
    EventTable events{form};
    MainWindow window{form, platform};
    CompareForm compare{namedTranslations(three.folders())};
    // Null until openCompare first runs; table() and header() go through it unchecked, so a test
    // opens the window before calling either.
    std::unique_ptr<CompareWindow> compareWindow;
    Setup() {
        // Made on the first call and kept, so opening again shows the same window. The lambda
        // holds this, so it works only as long as the Setup it was made in.
        window.openCompare = [this] {
            if (!compareWindow)
                compareWindow = std::make_unique<CompareWindow>(compare, form, window, platform);
            compareWindow->open();
        };
    }
    QTableView* table() const { return compareWindow->table(); }
    QString header(int column) const {
        return table()->model()->headerData(column, Qt::Horizontal).toString();
    }
};

} // namespace

// Each test that needs windows builds its own Setup, so no chapter, text size or search carries
// over to the next.
class CompareWindowTest : public QObject {
    Q_OBJECT

private slots:
    void opensByKeyAsAnOrdinaryWindowOnTheMainChapter();
    void followsChapterVerseAndTextSize();
    void searchesAllColumnsInRedAndSaysTheCount();
    void paneMenuOpensIt();
    void startOptionRefusesAnUnknownName();
};

void CompareWindowTest::opensByKeyAsAnOrdinaryWindowOnTheMainChapter() {
    Setup s;
    QVERIFY(startAndWait(s.form, s.window));
    QTest::keyClick(&s.window, Qt::Key_K, Qt::ControlModifier);
    // Only the openCompare hook fills this pointer, so a non-null value proves that Ctrl+K reached
    // it.
    QVERIFY(s.compareWindow);
    CompareWindow& w = *s.compareWindow;
    QVERIFY(w.isVisible());
    QVERIFY(w.isWindow());
    const Qt::WindowFlags flags = w.windowFlags();
    QVERIFY(!(flags & Qt::FramelessWindowHint));
    // Compared whole under the mask, because dialog and tool types contain the Qt::Window bit too
    // and would pass a plain bit test.
    QCOMPARE(flags & Qt::WindowType_Mask, Qt::Window);
    QCOMPARE(w.minimumSize(), CompareWindow::kMinimumSize);
    QVERIFY(w.maximumSize().width() > 4000);
    QVERIFY(!w.testAttribute(Qt::WA_QuitOnClose));
    QCOMPARE(w.windowTitle(), QString::fromUtf16(u"Çevirileri Karşılaştır"));

    QCOMPARE(s.table()->model()->columnCount(), 3);
    QCOMPARE(s.header(0), QStringLiteral("birinci"));
    QCOMPARE(s.header(2), QString::fromUtf16(u"üçüncü"));
    QCOMPARE(s.table()->model()->rowCount(), 5);
    // Model rows count from 0, so (2, 1) is verse 3 in the second translation, which lacks it: the
    // row stays and the cell shows a dash.
    const QModelIndex missing = s.table()->model()->index(2, 1);
    QCOMPARE(missing.data().toString(), QString::fromUtf16(u"—"));
    auto* note = w.findChild<QLabel*>(QStringLiteral("compareNote"));
    QVERIFY(note->isVisible());
    QVERIFY(note->text().startsWith(QStringLiteral("1. surede birinci çeviride 4")));

    // A screen reader hears a row whole, from any of its cells.
    QAccessibleInterface* table = QAccessible::queryAccessibleInterface(s.table());
    QVERIFY(table && table->tableInterface());
    QAccessibleInterface* cell = table->tableInterface()->cellAt(2, 1);
    QVERIFY(cell);
    QCOMPARE(cell->text(QAccessible::Name),
             QString::fromUtf16(u"3. Ayet; birinci: 3. Gece ile gündüz.; ikinci: bu ayet yok; "
                                u"üçüncü: 3. Gündüz gece."));
}

void CompareWindowTest::followsChapterVerseAndTextSize() {
    Setup s;
    QVERIFY(startAndWait(s.form, s.window));
    s.window.openCompare();
    // Chapter indexes count from 0, so this is chapter 2, with two verses.
    s.form.chooseChapter(1);
    while (s.form.readerRunning())
        QTest::qWait(5);
    settle();
    QCOMPARE(s.table()->model()->rowCount(), 2);
    // Index 0 is the whole chapter, so 2 means verse 2, which is row 1 of the table.
    s.form.chooseVerse(2);
    settle();
    QVERIFY(s.table()->selectionModel()->isRowSelected(1, {}));

    const int before = s.table()->font().pixelSize();
    QTest::keyClick(s.window.pane()->area(), Qt::Key_Plus, Qt::ControlModifier);
    QTest::keyClick(s.window.pane()->area(), Qt::Key_Plus, Qt::ControlModifier);
    QVERIFY(s.table()->font().pixelSize() > before);
    // Points become pixels at a fixed 96 to the inch, rounded: 12 points give 16 pixels, 14 give
    // 19.
    QCOMPARE(s.table()->font().pixelSize(), qRound(s.window.pane()->textSize() * 96.0 / 72.0));
}

void CompareWindowTest::searchesAllColumnsInRedAndSaysTheCount() {
    Setup s;
    QVERIFY(startAndWait(s.form, s.window));
    s.window.openCompare();
    CompareWindow& w = *s.compareWindow;
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    auto* box = w.findChild<QLineEdit*>(QStringLiteral("compareSearchBox"));
    box->setText(QString::fromUtf16(u"şükür"));
    // The results are read straight after this call with no wait between, so the search has to be
    // over when it returns.
    w.searchOrStop();
    auto* status = w.findChild<QLabel*>(QStringLiteral("compareStatus"));
    QCOMPARE(status->text(),
             QString::fromUtf16(u"birinci: 3, ikinci: 3, üçüncü: 2 kayıt bulundu."));
    // Eight hits (3 + 3 + 2) fill only five rows, since the translations share a row instead of
    // each hit taking its own. Rows are headed chapter:verse, as hits may come from any chapter.
    QCOMPARE(s.table()->model()->rowCount(), 5);
    QCOMPARE(s.table()->model()->headerData(4, Qt::Vertical).toString(), QStringLiteral("2:2"));
    settle();
    // The word is drawn red in the cells it is in.
    const QImage shot = s.table()->viewport()->grab().toImage();
    int red = 0;
    for (int y = 0; y < shot.height(); ++y)
        for (int x = 0; x < shot.width(); ++x) {
            const QColor c = shot.pixelColor(x, y);
            // Adds 1 for each nearly pure red pixel. Black text fails on red and a white ground on
            // green, and blended letter edges mostly drop out, so the count needs only a modest
            // threshold.
            red += c.red() > 200 && c.green() < 60 && c.blue() < 60;
        }
    QVERIFY(red > 20);
    QCOMPARE(w.findChild<QPushButton*>(QStringLiteral("compareSearchButton"))->text(),
             QStringLiteral("Ara"));
}

void CompareWindowTest::paneMenuOpensIt() {
    Setup s;
    QVERIFY(startAndWait(s.form, s.window));
    // Queued before the menu is asked for: a menu running its own event loop would hold sendEvent
    // below until it closes, so the entry must be triggered and the menu closed from inside that
    // loop.
    QTimer::singleShot(0, [] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        QVERIFY(menu);
        auto* entry = menu->findChild<QAction*>(QStringLiteral("openCompare"));
        QVERIFY(entry && entry->isEnabled());
        entry->trigger();
        menu->close();
    });
    QWidget* viewport = s.window.pane()->area()->viewport();
    // Sent to the viewport, not the scroll area, because that is the widget under the pointer in a
    // real right click.
    QContextMenuEvent e(QContextMenuEvent::Mouse, viewport->rect().center(),
                        viewport->mapToGlobal(viewport->rect().center()));
    QApplication::sendEvent(viewport, &e);
    settle();
    QVERIFY(s.compareWindow && s.compareWindow->isVisible());
}

// Runs the real program as a process of its own, since the exit code and the error output are what
// is tested.
void CompareWindowTest::startOptionRefusesAnUnknownName() {
    test::ThreeTranslations three;
    QProcess reader;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Needs no display, and the two XDG folders below keep translations installed on the machine
    // out of the list the program prints.
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("XDG_DATA_HOME"), QString::fromStdString(three.userData().string()));
    env.insert(QStringLiteral("XDG_DATA_DIRS"),
               QString::fromStdString(three.systemData().string()));
    reader.setProcessEnvironment(env);
    // One known name and one unknown: the message must name only the unknown one.
    reader.start(QStringLiteral(TELVIRA_BIN_DIR "/telvira"),
                 {QStringLiteral("--data"), QString::fromStdString(three.first().string()),
                  QStringLiteral("--compare"), QStringLiteral("ikinci,yok")});
    // A program that accepted the names would open its windows and run on, failing here after 20
    // s.
    QVERIFY(reader.waitForFinished(20000));
    QCOMPARE(reader.exitCode(), 2);
    // The output ends in a line break, so the last field is empty and -3 keeps the final two
    // lines; toolkit warnings printed before them are cut off.
    QCOMPARE(QString::fromUtf8(reader.readAllStandardError()).section(u'\n', -3),
             QString::fromUtf16(u"telvira: böyle bir çeviri yok: yok\n"
                                u"Bulunan çeviriler: birinci, ikinci, üçüncü\n"));
}

QTEST_MAIN(CompareWindowTest)
#include "test_compare_window.moc"
