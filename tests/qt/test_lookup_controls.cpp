// SPDX-License-Identifier: GPL-3.0-or-later
// The window's ways to look things up: the word modes' keys and menu entries, the go-to box,
// and the counts-per-chapter list leading to a chapter's first hit.
#include <QApplication>
#include <QContextMenuEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QTimer>
#include <QTreeWidget>
#include <QtTest>

#include <functional>

#include "SampleWindow.h"
#include "UiTestSupport.h"
#include "core/search/HitsPerChapter.h"
#include "qt/mainwindow/ChapterCountsWindow.h"
#include "qt/mainwindow/GoToBox.h"
#include "qt/mainwindow/LookupControls.h"
#include "qt/mainwindow/PaneViewSurface.h"
#include "qt/widgets/Announcer.h"

using namespace telvira;

namespace {

// Drives the lookup features through key and menu events, then compares what the widgets show with
// what the form holds. A menu is handled in two parts: the step is queued here on a zero timer,
// and only then is the context menu event sent, so the step finds the popup open and closes it
// afterwards. Every test builds its own window, so no mode or selection passes from one to
// another. Most wait for start-up to finish before acting; the start reference test leaves that
// wait out on purpose.
void onContextMenu(std::function<void(QMenu*)> step) {
    QTimer::singleShot(0, [step] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        QVERIFY(menu);
        step(menu);
        menu->close();
    });
}

void openMenu(QWidget* w) {
    const QPoint at = w->rect().center();
    QContextMenuEvent e(QContextMenuEvent::Mouse, at, w->mapToGlobal(at));
    QApplication::sendEvent(w, &e);
}

QLineEdit* searchBox(SampleWindow& w) {
    return w.window.findChild<QLineEdit*>(QStringLiteral("searchBox"));
}

} // namespace

class LookupControlsTest : public QObject {
    Q_OBJECT

private slots:
    void wordModesHaveKeysAndMenuEntries();
    void goToBoxFollowsAReferenceOrSaysWhyNot();
    void countsListLeadsToTheChaptersFirstHit();
    void startReferenceFollowsTheFirstChapter();
};

// The keys switch both word modes on, then the menu must show that state and switch one of them
// off without touching the other.
void LookupControlsTest::wordModesHaveKeysAndMenuEntries() {
    SampleWindow w;
    QVERIFY(startAndWait(w.form, w.window));
    QLineEdit* box = searchBox(w);
    box->setFocus();
    settle();
    QTest::keyClick(box, Qt::Key_B, Qt::ControlModifier);
    QTest::keyClick(box, Qt::Key_J, Qt::ControlModifier);
    QVERIFY(w.form.wordStart());
    QVERIFY(w.form.allWords());
    QVERIFY(box->text().isEmpty()); // the keys typed nothing

    QStringList order;
    onContextMenu([&](QMenu* menu) {
        // Entries without an object name are left out, and a checked one gets a plus: with word
        // start on, its entry is noted as "wordStart+".
        for (QAction* a : menu->actions())
            if (!a->objectName().isEmpty())
                order << a->objectName() + (a->isChecked() ? QStringLiteral("+") : QString());
        // Triggered after the loop, so the list holds the marks as they were before this change.
        menu->findChild<QAction*>(QStringLiteral("wordStart"))->trigger();
    });
    openMenu(box);
    settle();
    QCOMPARE(order,
             (QStringList{QStringLiteral("lenientLetters"), QStringLiteral("wordStart+"),
                          QStringLiteral("allWords+"), QStringLiteral("chapterCountsEntry")}));
    QVERIFY(!w.form.wordStart());
    QVERIFY(w.form.allWords());
}

void LookupControlsTest::goToBoxFollowsAReferenceOrSaysWhyNot() {
    SampleWindow w;
    QVERIFY(startAndWait(w.form, w.window));
    searchBox(w)->setFocus();
    settle();
    // The box does not exist until it is first asked for.
    QVERIFY(!w.window.lookup()->goToBox());
    QTest::keyClick(searchBox(w), Qt::Key_G, Qt::ControlModifier);
    // This pointer serves the rest of the test: closing the box only hides it, and the second key
    // opens the same one.
    GoToBox* goTo = w.window.lookup()->goToBox();
    QVERIFY(goTo && goTo->isVisible());
    QVERIFY(goTo->edit()->hasFocus());

    // An unknown chapter is said in the box, which stays; nothing else changes.
    const std::u16string paneBefore = w.form.pane.text();
    QTest::keyClicks(goTo->edit(), QStringLiteral("999:1"));
    QTest::keyClick(goTo->edit(), Qt::Key_Return);
    QVERIFY(goTo->isVisible());
    QVERIFY(goTo->message()->isVisible());
    QCOMPARE(goTo->message()->text(), QString::fromUtf16(u"Böyle bir sure yok: 999"));
    // A refused reference leaves the model alone: index 0, the first chapter, is still selected.
    QCOMPARE(w.form.chapterSelector.selectedIndex(), 0);
    QVERIFY(w.form.pane.text() == paneBefore);

    // Escape closes it and gives the focus back.
    QTest::keyClick(goTo->edit(), Qt::Key_Escape);
    QVERIFY(!goTo->isVisible());
    QVERIFY(searchBox(w)->hasFocus());

    // Ctrl+L opens it again; a name typed plain and a verse lead there.
    QTest::keyClick(searchBox(w), Qt::Key_L, Qt::ControlModifier);
    QVERIFY(goTo->isVisible());
    // Cleared so that the new reference is not appended to text left from the earlier attempt.
    goTo->edit()->clear();
    QTest::keyClicks(goTo->edit(), QStringLiteral("ince cinar 5"));
    QTest::keyClick(goTo->edit(), Qt::Key_Return);
    settle();
    QVERIFY(!goTo->isVisible());
    // Chapters count from 0, so this is the second one. In the verse selector entry 0 stands for
    // the whole chapter, which makes verse 5 index 5.
    QCOMPARE(w.form.chapterSelector.selectedIndex(), 1);
    QCOMPARE(w.form.verseSelector.selectedIndex(), 5);
    // Where it led is said with the verse's text, as a choice in the selectors is.
    auto* announcer = w.window.findChild<Announcer*>(QStringLiteral("announcer"));
    const QString verse = QString::fromStdU16String(w.form.selectedVerseText());
    // Needed for the last check of this test, as every string ends with an empty one.
    QVERIFY(!verse.isEmpty());
    QTRY_VERIFY(announcer->lastText().startsWith(
        QString::fromStdU16String(w.form.chapterSelector.item(1)) + QStringLiteral(", 5. Ayet")));
    QVERIFY(announcer->lastText().endsWith(verse));
}

void LookupControlsTest::countsListLeadsToTheChaptersFirstHit() {
    SampleWindow w;
    QVERIFY(startAndWait(w.form, w.window));
    LookupControls* lookup = w.window.lookup();

    w.form.typeSearchWord(u"mötasal");
    w.form.click(w.form.searchButton);
    settle();
    const std::vector<ChapterHits> expected = hitsPerChapter(w.form);
    // Rows 1 and 2 are used below, so at least three chapters must have hits.
    QVERIFY(expected.size() > 2);
    int total = 0;
    for (const ChapterHits& c : expected)
        total += c.hits;
    // The chapters' counts must add up to the form's own number of hits, so none is dropped or
    // counted twice overall.
    QCOMPARE(static_cast<size_t>(total), w.form.hitOrigins.count());

    w.window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&w.window));
    searchBox(w)->setFocus();
    QTest::keyClick(searchBox(w), Qt::Key_I, Qt::ControlModifier);
    settle();
    ChapterCountsWindow* counts = lookup->countsWindow();
    QVERIFY(counts && counts->isVisible());
    QVERIFY(counts->isWindow());
    QTreeWidget* list = counts->list();
    QCOMPARE(list->topLevelItemCount(), static_cast<int>(expected.size()));
    QCOMPARE(list->topLevelItem(1)->text(0), QString::fromStdU16String(expected[1].name));
    QCOMPARE(list->topLevelItem(1)->text(1), QString::number(expected[1].hits));

    // The third row, not the first: its first hit differs from the first hit of the whole search,
    // so a jump to the top of the results would fail.
    list->setCurrentItem(list->topLevelItem(2));
    QTest::keyClick(list, Qt::Key_Return);
    settle();
    PaneSurface* pane = w.window.pane();
    // The firstHit value is a position in the pane's model text, the same measure the caret is
    // reported in.
    QCOMPARE(pane->caretModelPosition(), expected[2].firstHit);
    QVERIFY(pane->area()->hasFocus());
    // The hit's line is in view.
    QVERIFY(pane->area()->viewport()->rect().contains(pane->caretRectangle().center()));

    // Once the pane shows something else, the list says a search comes first.
    w.form.chooseChapter(3);
    settle();
    lookup->openChapterCounts();
    // isVisibleTo asks whether the list would show if its window did, so the result does not hang
    // on the window's own state.
    QVERIFY(!list->isVisibleTo(counts));
    QVERIFY(counts->findChild<QLabel*>(QStringLiteral("chapterCountsEmpty"))->isVisibleTo(counts));
}

void LookupControlsTest::startReferenceFollowsTheFirstChapter() {
    // As main() runs it: the start, then the reference, without waiting for anything between.
    SampleWindow w;
    w.form.initialize(u"");
    w.window.showAndStart();
    // Of the range 7-9 the first verse is selected, hence index 7 below.
    w.window.goToAtStart(u"ince cinar 7-9");
    QCOMPARE(w.form.chapterSelector.selectedIndex(), 1);
    QCOMPARE(w.form.verseSelector.selectedIndex(), 7);

    // A second window, because the first has already followed a reference. With no go-to box open,
    // the refusal is read from the status line and the first chapter stays selected.
    SampleWindow unknown;
    unknown.form.initialize(u"");
    unknown.window.showAndStart();
    unknown.window.goToAtStart(u"999");
    QCOMPARE(unknown.form.chapterSelector.selectedIndex(), 0);
    QCOMPARE(QString::fromStdU16String(unknown.form.statusLine.caption()),
             QString::fromUtf16(u"Böyle bir sure yok: 999"));
}

QTEST_MAIN(LookupControlsTest)
#include "test_lookup_controls.moc"
