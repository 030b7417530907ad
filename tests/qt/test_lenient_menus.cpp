// SPDX-License-Identifier: GPL-3.0-or-later
// The window's entries for the letter-lenient search (the search box's menu, Ctrl+T), said and
// marked as they turn, and for quoting a verse from the pane's menu, said when copied.
#include "qt/mainwindow/MainWindow.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QEventLoop>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QTimer>
#include <QtTest>

#include <functional>

#include "SampleWindow.h"
#include "UiTestSupport.h"
#include "core/events/EventTable.h"
#include "qt/mainwindow/PaneViewSurface.h"
#include "qt/mainwindow/QtPlatform.h"
#include "qt/widgets/Announcer.h"

using namespace telvira;

namespace {

using Window = SampleWindow;

// Runs `step` on the context menu once it is open, then closes it.
void onContextMenu(std::function<void(QMenu*)> step) {
    // Must be called before the menu is opened: the zero timer then fires from the next event loop
    // to run, which is the menu's own if opening it blocks. The step is captured by value because
    // this function has returned by then.
    QTimer::singleShot(0, [step] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        QVERIFY(menu);
        step(menu);
        // Reached even when a check inside the step fails, since that only returns from the step;
        // a menu left open could keep a blocking caller waiting.
        menu->close();
    });
}

QString announced(const SampleWindow& w) {
    return w.window.findChild<Announcer*>(QStringLiteral("announcer"))->lastText();
}

// sendEvent delivers at once and leaves ownership here, so the event can live on the stack. No
// mouse press comes first, so only the context menu handling is exercised.
void openMenu(QWidget* w, QPoint at) {
    QContextMenuEvent e(QContextMenuEvent::Mouse, at, w->mapToGlobal(at));
    QApplication::sendEvent(w, &e);
}

} // namespace

class LenientMenusTest : public QObject {
    Q_OBJECT

private slots:
    void searchBoxMenuEntryAndKeyToggleTheMode();
    void paneMenuQuotesTheVerseUnderThePointer();
};

// One window carries its state through the whole test: the menu turns the mode on, the key turns
// it off and on again, and the word modes are then added to it.
void LenientMenusTest::searchBoxMenuEntryAndKeyToggleTheMode() {
    Window w;
    QVERIFY(startAndWait(w.form, w.window));
    auto* box = w.window.findChild<QLineEdit*>(QStringLiteral("searchBox"));
    QVERIFY(box);
    box->setFocus();
    settle();

    // Both start as the opposite of what is expected, so the checks fail if the step never ran.
    bool checkable = false, checked = true;
    QString text;
    onContextMenu([&](QMenu* menu) {
        auto* entry = menu->findChild<QAction*>(QStringLiteral("lenientLetters"));
        QVERIFY(entry);
        checkable = entry->isCheckable();
        checked = entry->isChecked();
        text = entry->text();
        entry->trigger();
    });
    openMenu(box, box->rect().center());
    settle();
    QVERIFY(checkable);
    QVERIFY(!checked);
    QCOMPARE(text, QString::fromUtf16(u"Türkçe harfleri ayırmadan ara"));
    QVERIFY(w.form.lenientLetters());
    const QString name = QString::fromUtf16(u"Türkçe harfleri ayırmadan arama");
    QCOMPARE(announced(w), name + QString::fromUtf16(u" açık"));
    // Marked on the search box's caption line while it is on, and named for a reader.
    auto* marks = w.window.findChild<QLabel*>(QStringLiteral("optionMarks"));
    QVERIFY(marks && marks->isVisible());
    QCOMPARE(marks->text(), QString::fromUtf16(u"ç≈c"));
    QCOMPARE(marks->accessibleName(), name + QString::fromUtf16(u" açık"));

    // The key turns it off and on again; the menu shows what it left.
    w.window.activateWindow();
    // Qt matches shortcuts only in the active window, and the popup may have taken the activation.
    QVERIFY(QTest::qWaitForWindowActive(&w.window));
    box->setFocus();
    QTest::keyClick(box, Qt::Key_T, Qt::ControlModifier);
    QVERIFY(!w.form.lenientLetters());
    QCOMPARE(announced(w), name + QString::fromUtf16(u" kapalı"));
    QVERIFY(!marks->isVisible());
    QTest::keyClick(box, Qt::Key_T, Qt::ControlModifier);
    QVERIFY(w.form.lenientLetters());
    QCOMPARE(announced(w), name + QString::fromUtf16(u" açık"));
    QVERIFY(marks->isVisible());
    onContextMenu([&](QMenu* menu) {
        // The variable is still false from the first menu, so true can only come from this
        // reading.
        checked = menu->findChild<QAction*>(QStringLiteral("lenientLetters"))->isChecked();
    });
    openMenu(box, box->rect().center());
    settle();
    QVERIFY(checked);
    // The box's own text is untouched by the key.
    QVERIFY(box->text().isEmpty());

    // The word modes are said and marked the same way; all three marks fit their line.
    w.window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&w.window));
    box->setFocus();
    QTest::keyClick(box, Qt::Key_B, Qt::ControlModifier);
    QVERIFY(w.form.wordStart());
    QCOMPARE(announced(w), QString::fromUtf16(u"Kelime başında arama açık"));
    QTest::keyClick(box, Qt::Key_J, Qt::ControlModifier);
    QVERIFY(w.form.allWords());
    QCOMPARE(announced(w), QString::fromUtf16(u"Bütün kelimeleri ayrı ayrı arama açık"));
    QCOMPARE(marks->text(), QString::fromUtf16(u"ç≈c ev… a+b"));
    // A label clips text that is too wide without any sign of it, so the width is measured
    // instead.
    QVERIFY(marks->fontMetrics().horizontalAdvance(marks->text()) <= marks->contentsRect().width());
    QTest::keyClick(box, Qt::Key_B, Qt::ControlModifier);
    QVERIFY(!w.form.wordStart());
    QCOMPARE(announced(w), QString::fromUtf16(u"Kelime başında arama kapalı"));
    // Turning off the middle mode takes out its mark alone: "ç≈c ev… a+b" becomes "ç≈c a+b".
    QCOMPARE(marks->text(), QString::fromUtf16(u"ç≈c a+b"));
}

void LenientMenusTest::paneMenuQuotesTheVerseUnderThePointer() {
    Window w;
    QVERIFY(startAndWait(w.form, w.window));
    settle();
    PaneSurface* pane = w.window.pane();
    const std::u16string verse(w.form.lineLists().chapterLines().at(5));
    const size_t at = w.form.pane.text().find(verse);
    QVERIFY(at != std::u16string::npos);
    // Known content beforehand, so the later comparison cannot pass on something already in the
    // clipboard.
    QApplication::clipboard()->setText(QStringLiteral("önceki"));

    auto open = [&](size_t modelPos) {
        // The position is shown first because the caret rectangle is read from it; the rectangle
        // is in the viewport's coordinates, which is why the event goes to the viewport.
        pane->showModelPosition(modelPos);
        openMenu(pane->area()->viewport(), pane->caretRectangle().center());
        settle();
    };
    bool enabled = true;
    onContextMenu([&](QMenu* menu) {
        auto* quote = menu->findChild<QAction*>(QStringLiteral("copyVerseQuote"));
        QVERIFY(quote);
        enabled = quote->isEnabled();
    });
    open(0); // the title
    QVERIFY(!enabled);

    QStringList entries;
    onContextMenu([&](QMenu* menu) {
        for (QAction* a : menu->actions())
            entries << a->objectName();
        auto* quote = menu->findChild<QAction*>(QStringLiteral("copyVerseQuote"));
        // Being enabled matters for the next step too: triggering a disabled QAction does nothing.
        QVERIFY(quote && quote->isEnabled());
        QCOMPARE(quote->text(), QString::fromUtf16(u"Ayeti kaynağıyla kopyala"));
        quote->trigger();
    });
    // Four characters in lies past the "3. " prefix, inside the verse's own text.
    open(at + 4);
    QVERIFY(entries.contains(QStringLiteral("edit-copy")));
    // The quote drops the three characters of "3. " and adds a line with the chapter's name and
    // 1/3, chapter 1 and verse 3.
    const std::u16string expected = verse.substr(3) + u"\n(Ürkek Ambar 1/3)";
    QCOMPARE(QApplication::clipboard()->text(),
             QString::fromUtf16(expected.data(), static_cast<qsizetype>(expected.size())));
    // Retried, unlike the clipboard check, because the announcement may come a little after the
    // copy.
    QTRY_COMPARE(announced(w), QString::fromUtf16(u"Ayet kaynağıyla kopyalandı."));
}

QTEST_MAIN(LenientMenusTest)
#include "test_lenient_menus.moc"
