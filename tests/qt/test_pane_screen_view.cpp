// SPDX-License-Identifier: GPL-3.0-or-later
// The pane drawn from the model against the pane drawn from a text document: the same pixels,
// scroll bar included, for a chapter, its hits in red, scrolled, at each text size, with a
// selection, and after a search's hits come in piece by piece.
#include "qt/mainwindow/PaneViewScreen.h"

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QScrollBar>
#include <QStyleHints>
#include <QTextCursor>
#include <QtTest>

#include <filesystem>
#include <functional>
#include <string>

#include "UiTestSupport.h"
#include "core/events/EventTable.h"
#include "qt/mainwindow/MainWindow.h"
#include "qt/mainwindow/PaneView.h"
#include "qt/mainwindow/QtPlatform.h"

using telvira::PaneScreenView;
using telvira::PaneView;
using telvira::ReadingPane;

namespace {

std::u16string chapter(int n) {
    ReadingPane p;
    const auto path = std::filesystem::path(TELVIRA_SAMPLE_DATA) / (std::to_string(n) + ".dos");
    if (p.loadFile(path) != telvira::OpenResult::Ok)
        return u"";
    return p.text();
}

// Both panes side by side in one window, over the same text.
struct Pair {
    QWidget window;
    ReadingPane oldModel, newModel;
    PaneView* old = new PaneView(oldModel, &window);
    PaneScreenView* now = new PaneScreenView(newModel, &window);

    // Holds the focus, so that neither pane draws a caret.
    QLineEdit* elsewhere = new QLineEdit(&window);

    Pair() {
        elsewhere->setGeometry(0, 310, 100, 20);
        old->setGeometry(0, 0, 480, 310);
        now->setGeometry(480, 0, 480, 310);
        window.resize(960, 330);
        window.show();
        elsewhere->setFocus();
    }
    template <class F> void both(F f) {
        f(oldModel);
        f(newModel);
    }
    void flush() {
        for (int i = 0; i < 100 && (old->hasPendingWork() || now->hasPendingWork()); ++i) {
            old->flush();
            now->flush();
        }
        telvira::settle();
    }
    // Differing pixels between the two, and the first of them.
    int differing(QPoint* first = nullptr) {
        const QImage a = old->grab().toImage(), b = now->grab().toImage();
        if (a.size() != b.size())
            return -1;
        int n = 0;
        for (int y = 0; y < a.height(); ++y)
            for (int x = 0; x < a.width(); ++x)
                if (a.pixel(x, y) != b.pixel(x, y) && n++ == 0 && first)
                    *first = QPoint(x, y);
        // Both shots for a look when they differ.
        if (n && qEnvironmentVariableIsSet("TELVIRA_PANE_SHOTS")) {
            a.save(QStringLiteral("old.png"));
            b.save(QStringLiteral("new.png"));
        }
        return n;
    }
    void scrollTo(int value) {
        old->verticalScrollBar()->setValue(value);
        now->verticalScrollBar()->setValue(value);
        telvira::settle();
    }
};

void colourAll(ReadingPane& p, std::u16string_view word) {
    const std::u16string& t = p.text();
    for (size_t at = t.find(word); at != std::u16string::npos; at = t.find(word, at + 1)) {
        p.setSelectionStart(at);
        p.setSelectionLength(word.size());
        p.setSelectionColour(ReadingPane::kRed);
    }
}

#define SAME_PIXELS(pair)                                                                          \
    do {                                                                                           \
        QPoint at;                                                                                 \
        const int n = (pair).differing(&at);                                                       \
        QVERIFY2(n == 0,                                                                           \
                 qPrintable(QStringLiteral("%1 pixels differ, first at %2,%3; range %4/%5")        \
                                .arg(n)                                                            \
                                .arg(at.x())                                                       \
                                .arg(at.y())                                                       \
                                .arg((pair).old->verticalScrollBar()->maximum())                   \
                                .arg((pair).now->verticalScrollBar()->maximum())));                \
    } while (0)

} // namespace

class PaneScreenViewTest : public QObject {
    Q_OBJECT

private slots:
    void drawsAChapterAsTheDocumentPaneDoes_data();
    void drawsAChapterAsTheDocumentPaneDoes();
    void drawsEveryTextSize();
    void drawsASelection();
    void drawsHitsAppendedInPieces();
    void wholeWindowIsTheSameWithEitherPane();
    void appendsWaitForAFlushAndCopyingGivesTheModelText();
    void scrollRangeEndsWithTheLastLineOnceTheNewTextIsPainted();
    void keysMoveTheCaretByTheLinesOnScreen();
    void mouseSelectsAndDoubleClickTakesAWord();
    void textSizeByKeysAndWheelStaysBetween8And36();
    void screenReaderReadsLinesAndHitsAndScrollsOnRequest();
};

void PaneScreenViewTest::drawsAChapterAsTheDocumentPaneDoes_data() {
    QTest::addColumn<int>("chapter");
    QTest::addColumn<bool>("coloured");
    QTest::newRow("chapter 1") << 1 << false;
    QTest::newRow("chapter 1, red e") << 1 << true;
    QTest::newRow("chapter 2") << 2 << false;
    QTest::newRow("chapter 2, red e") << 2 << true;
    QTest::newRow("chapter 114") << 114 << false;
}

void PaneScreenViewTest::drawsAChapterAsTheDocumentPaneDoes() {
    QFETCH(int, chapter);
    QFETCH(bool, coloured);
    Pair p;
    const std::u16string text = ::chapter(chapter);
    QVERIFY(!text.empty());
    p.both([&](ReadingPane& m) { m.setText(text); });
    if (coloured)
        p.both([](ReadingPane& m) { colourAll(m, u"e"); });
    p.flush();
    SAME_PIXELS(p);
    const int max = p.old->verticalScrollBar()->maximum();
    for (int value : {1, max / 2, max, 0}) {
        p.scrollTo(value);
        SAME_PIXELS(p);
    }
}

void PaneScreenViewTest::drawsEveryTextSize() {
    Pair p;
    const std::u16string text = ::chapter(2);
    p.both([&](ReadingPane& m) { m.setText(text); });
    p.both([](ReadingPane& m) { colourAll(m, u"ve"); });
    p.flush();
    p.scrollTo(5);
    for (int size = 9; size <= 36; size += 3) {
        p.old->setTextSize(size);
        p.now->setTextSize(size);
        telvira::settle();
        SAME_PIXELS(p);
    }
    p.old->setTextSize(PaneView::kDefaultTextSize);
    p.now->setTextSize(PaneScreenView::kDefaultTextSize);
    telvira::settle();
    SAME_PIXELS(p);
}

void PaneScreenViewTest::drawsASelection() {
    Pair p;
    const std::u16string text = ::chapter(1);
    p.both([&](ReadingPane& m) { m.setText(text); });
    p.flush();
    for (auto [from, to] : {std::pair{3, 40}, std::pair{10, 400}}) {
        QTextCursor c(p.old->document());
        c.setPosition(from);
        c.setPosition(to, QTextCursor::KeepAnchor);
        p.old->setTextCursor(c);
        p.now->setSelection(from, to);
        telvira::settle();
        SAME_PIXELS(p);
    }
    // The caret, drawn steadily in the focused pane: each pane takes the focus in turn.
    QApplication::setCursorFlashTime(0);
    QTextCursor c(p.old->document());
    c.setPosition(57);
    p.old->setTextCursor(c);
    p.now->setSelection(57, 57);
    telvira::settle();
    const QImage unfocused = p.old->grab().toImage();
    p.old->setFocus();
    telvira::settle();
    const QImage old = p.old->grab().toImage();
    QVERIFY(old != unfocused);
    p.now->setFocus();
    telvira::settle();
    QCOMPARE(p.now->grab().toImage(), old);
    p.elsewhere->setFocus();
}

void PaneScreenViewTest::drawsHitsAppendedInPieces() {
    Pair p;
    p.both([](ReadingPane& m) { m.setText(u"Aranan: e\r\n"); });
    p.flush();
    const std::u16string text = ::chapter(2);
    for (size_t from = 0; from < text.size(); from += 5000) {
        p.both([&](ReadingPane& m) { m.append(std::u16string_view(text).substr(from, 5000)); });
        p.old->flushIfDue();
        p.now->flushIfDue();
    }
    p.flush();
    SAME_PIXELS(p);
    p.both([](ReadingPane& m) { colourAll(m, u"e"); });
    p.flush();
    SAME_PIXELS(p);
    p.scrollTo(p.old->verticalScrollBar()->maximum() / 3);
    SAME_PIXELS(p);
}

namespace {

// The window's shots over the sample data with one pane or the other: after start, after a
// search for "e" in all chapters, scrolled, at text sizes up to the largest, and with the
// longest chapter chosen.
QList<QImage> windowShots(telvira::PaneKind kind) {
    using namespace telvira;
    QList<QImage> shots;
    QtPlatform platform{TELVIRA_SAMPLE_DATA};
    MainForm form{platform};
    EventTable events{form};
    MainWindow window{form, platform, nullptr, kind};
    if (!startAndWait(form, window))
        return shots;
    settle();
    const auto shoot = [&] {
        settle();
        shots << window.grab().toImage();
    };
    shoot();
    auto* box = window.findChild<QLineEdit*>(QStringLiteral("searchBox"));
    QTest::keyClicks(box, QStringLiteral("e"));
    QTest::keyClick(box, Qt::Key_Return);
    for (int i = 0; i < 2000 && (form.readerRunning() || window.pane()->hasPendingWork()); ++i)
        settle(5);
    shoot();
    QScrollBar* bar = window.pane()->area()->verticalScrollBar();
    // Places whose line is known whatever the flushes of the search were: the lines of the
    // blocks not yet laid out are counted as one each, and which those are depends on timing,
    // so the end of the scroll range is not one of them, and a place further down is walked
    // to a few lines at a time, so that every block above it has been on screen in either pane.
    for (int value : {7, 60, 0}) {
        for (int v = bar->value() + 5; v < value; v += 5) {
            bar->setValue(v);
            settle();
        }
        bar->setValue(value);
        shoot();
    }
    for (int step = 0; step < 28; ++step) {
        QTest::keyClick(window.pane()->area(), Qt::Key_Plus, Qt::ControlModifier);
        if (step % 4 == 0 || step == 27)
            shoot();
    }
    QTest::keyClick(window.pane()->area(), Qt::Key_0, Qt::ControlModifier);
    shoot();
    // The longest chapter, whole.
    size_t longest = 1, longestSize = 0;
    for (size_t n = 1; n <= 114; ++n) {
        const auto size = std::filesystem::file_size(std::filesystem::path(TELVIRA_SAMPLE_DATA) /
                                                     (std::to_string(n) + ".dos"));
        if (size > longestSize) {
            longestSize = size;
            longest = n;
        }
    }
    form.chooseChapter(static_cast<int16_t>(longest - 1));
    for (int i = 0; i < 2000 && (form.readerRunning() || window.pane()->hasPendingWork()); ++i)
        settle(5);
    shoot();
    return shots;
}

} // namespace

// The whole window, pixel for pixel, whichever pane draws the text.
void PaneScreenViewTest::wholeWindowIsTheSameWithEitherPane() {
    QApplication::setCursorFlashTime(0); // carets shown steadily, not by the clock
    const QList<QImage> old = windowShots(telvira::PaneKind::Document);
    const QList<QImage> now = windowShots(telvira::PaneKind::Screen);
    QVERIFY(old.size() > 10);
    QCOMPARE(now.size(), old.size());
    for (int i = 0; i < old.size(); ++i) {
        int n = 0;
        QPoint first;
        for (int y = 0; y < old[i].height(); ++y)
            for (int x = 0; x < old[i].width(); ++x)
                if (old[i].pixel(x, y) != now[i].pixel(x, y) && n++ == 0)
                    first = QPoint(x, y);
        if (n && qEnvironmentVariableIsSet("TELVIRA_PANE_SHOTS")) {
            old[i].save(QStringLiteral("old-window.png"));
            now[i].save(QStringLiteral("new-window.png"));
        }
        QVERIFY2(n == 0, qPrintable(QStringLiteral("shot %1: %2 pixels differ, first at %3,%4")
                                        .arg(i)
                                        .arg(n)
                                        .arg(first.x())
                                        .arg(first.y())));
    }
}

namespace {

// A narrow pane over short lines, one long verse that wraps onto several lines, and the word
// "satır" in red wherever it stands.
struct Narrow {
    ReadingPane model;
    PaneScreenView view{model};
    std::u16string verse;
    std::vector<size_t> hits;
    Narrow() {
        view.resize(220, 120);
        view.show();
        for (int i = 0; i < 12; ++i)
            verse += u"uzun ayet kelimesi ";
        verse += u"son";
        std::u16string text;
        for (int i = 1; i <= 40; ++i)
            text += (i == 3 ? verse : u"kısa satır") + u"\r\n";
        model.setText(text);
        for (size_t at = text.find(u"satır"); at != std::u16string::npos;
             at = text.find(u"satır", at + 1)) {
            hits.push_back(at);
            model.setSelectionStart(at);
            model.setSelectionLength(5);
            model.setSelectionColour(ReadingPane::kRed);
        }
        view.flush();
    }
    int doc(size_t model) const { return int(view.mapping().toDocument(model)); }
    int verseStart() const { return doc(model.text().find(u"uzun")); }
    QAccessibleTextInterface* reader() {
        return QAccessible::queryAccessibleInterface(&view)->textInterface();
    }
    bool onScreen(int position) const {
        return view.viewport()->rect().contains(view.caretRect(position).center());
    }
};

} // namespace

// The range a flush of new text guesses (lines not yet laid out count one each) is made exact
// after the paint: scrolled to its end, the last line of wrapped verses sits at the bottom.
void PaneScreenViewTest::scrollRangeEndsWithTheLastLineOnceTheNewTextIsPainted() {
    ReadingPane model;
    PaneScreenView view(model);
    view.resize(300, 200);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    std::u16string verse;
    for (int i = 0; i < 30; ++i)
        verse += u"kelime ";
    for (int i = 0; i < 300; ++i)
        model.append(u"\r\n\r\n" + verse);
    model.append(u"\r\n\r\nson");
    while (view.hasPendingWork())
        view.flush();
    telvira::settle();
    QScrollBar* bar = view.verticalScrollBar();
    const int painted = bar->maximum();
    // A change of height alone computes the range afresh, from the same line counts.
    view.resize(300, 201);
    view.resize(300, 200);
    telvira::settle();
    QCOMPARE(painted, bar->maximum());
    bar->setValue(bar->maximum());
    telvira::settle();
    const QRect end = view.caretRect(view.documentLength());
    const int spacing = view.fontMetrics().lineSpacing();
    QVERIFY2(
        end.bottom() < view.viewport()->height() &&
            end.bottom() >= view.viewport()->height() - 2 * spacing,
        qPrintable(QStringLiteral("%1 in %2").arg(end.bottom()).arg(view.viewport()->height())));
}

void PaneScreenViewTest::appendsWaitForAFlushAndCopyingGivesTheModelText() {
    ReadingPane model;
    PaneScreenView view(model);
    model.setText(u"Başlık\r\n");
    for (int i = 1; i <= 200; ++i)
        model.append(u"\r\n" + std::u16string(i % 7 ? u"satır " : u"") + u"\r");
    model.append(u"\nson ");
    // A line long enough to be cut into several blocks: the cuts are no line breaks of it.
    for (int i = 0; i < 3000; ++i)
        model.append(u"kelime ");
    QCOMPARE(view.shownText(), QStringLiteral("Başlık\n"));
    QVERIFY(view.hasPendingWork());
    view.flush();
    QVERIFY(!view.hasPendingWork());
    QString expected = QString::fromStdU16String(model.text());
    expected.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
    QCOMPARE(view.shownText(), expected);
    QVERIFY(view.mapping().blockCount() > 205);
    QTest::keyClick(&view, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(&view, Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QGuiApplication::clipboard()->text(), expected);
    view.setSelection(3, view.documentLength() - 3);
    view.copy();
    QCOMPARE(QGuiApplication::clipboard()->text(), expected.mid(3, expected.size() - 6));
    // New text leaves the caret and the view where they were.
    view.setSelection(2, 2);
    model.append(u"\r\nyeni");
    view.flush();
    QCOMPARE(view.position(), 2);
    // When the event loop goes idle, what is left goes in.
    model.append(u"\r\nboşta");
    telvira::settle();
    QVERIFY(view.shownText().endsWith(QStringLiteral("\nboşta")));
}

void PaneScreenViewTest::keysMoveTheCaretByTheLinesOnScreen() {
    Narrow p;
    const int verse = p.verseStart();
    p.view.setSelection(verse, verse);
    const PaneScreenView::TextRange first = p.view.visualLineAt(verse);
    QVERIFY(first.end < verse + int(p.verse.size()));
    QTest::keyClick(&p.view, Qt::Key_Down);
    QCOMPARE(p.view.position(), first.end);
    QTest::keyClick(&p.view, Qt::Key_End);
    QCOMPARE(p.view.position(), p.view.visualLineAt(first.end).end - 1);
    QTest::keyClick(&p.view, Qt::Key_Home);
    QCOMPARE(p.view.position(), first.end);
    QTest::keyClick(&p.view, Qt::Key_Up, Qt::ShiftModifier);
    QCOMPARE(p.view.position(), verse);
    QCOMPARE(p.view.anchor(), first.end);
    QTest::keyClick(&p.view, Qt::Key_Right);
    QCOMPARE(p.view.selectionStart(), p.view.selectionEnd());
    // By words: "uzun ayet kelimesi ...", from the verse's start.
    p.view.setSelection(verse, verse);
    QTest::keyClick(&p.view, Qt::Key_Right, Qt::ControlModifier);
    QCOMPARE(p.view.position(), verse + 5);
    QTest::keyClick(&p.view, Qt::Key_Right, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(p.view.text(p.view.selectionStart(), p.view.selectionEnd()), QStringLiteral("ayet "));
    QTest::keyClick(&p.view, Qt::Key_Left, Qt::ControlModifier);
    QCOMPARE(p.view.position(), verse + 5);
    p.view.setSelection(verse, verse);
    QTest::keyClick(&p.view, Qt::Key_Left, Qt::ControlModifier); // into the line before
    QCOMPARE(p.view.position(), verse - 1);
    // Far down and back to the top, the view following the caret.
    QTest::keyClick(&p.view, Qt::Key_End, Qt::ControlModifier);
    QCOMPARE(p.view.position(), p.view.documentLength());
    QVERIFY(p.view.verticalScrollBar()->value() > 0);
    QVERIFY(p.onScreen(p.view.position()));
    QTest::keyClick(&p.view, Qt::Key_PageUp);
    QVERIFY(p.onScreen(p.view.position()));
    QTest::keyClick(&p.view, Qt::Key_Home, Qt::ControlModifier);
    QCOMPARE(p.view.position(), 0);
    QCOMPARE(p.view.verticalScrollBar()->value(), 0);
}

void PaneScreenViewTest::mouseSelectsAndDoubleClickTakesAWord() {
    Narrow p;
    const QPoint second = p.view.caretRect(p.doc(p.model.text().find(u"kısa", 12))).center();
    const QPoint start = p.view.caretRect(2).center() + QPoint(1, 0);
    QTest::mousePress(p.view.viewport(), Qt::LeftButton, {}, start);
    QMouseEvent drag(QEvent::MouseMove, second, p.view.viewport()->mapToGlobal(second),
                     Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(p.view.viewport(), &drag);
    QTest::mouseRelease(p.view.viewport(), Qt::LeftButton, {}, second);
    QCOMPARE(p.view.anchor(), 2);
    QCOMPARE(p.view.position(), p.doc(p.model.text().find(u"kısa", 12)));
    const QPoint inHit = p.view.caretRect(p.doc(p.hits[0]) + 2).center();
    QTest::mouseDClick(p.view.viewport(), Qt::LeftButton, {}, inHit);
    QCOMPARE(p.view.text(p.view.selectionStart(), p.view.selectionEnd()), QStringLiteral("satır"));
    QTest::mouseClick(p.view.viewport(), Qt::LeftButton, {}, inHit); // a third: the line
    QCOMPARE(p.view.text(p.view.selectionStart(), p.view.selectionEnd()),
             QStringLiteral("kısa satır\n"));
    QTest::qWait(QGuiApplication::styleHints()->mouseDoubleClickInterval() + 10);
    // Held below the pane, the selection goes on down and the view with it.
    QTest::mousePress(p.view.viewport(), Qt::LeftButton, {}, start);
    const QPoint below(20, p.view.viewport()->height() + 20);
    QMouseEvent out(QEvent::MouseMove, below, p.view.viewport()->mapToGlobal(below), Qt::NoButton,
                    Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(p.view.viewport(), &out);
    const int reached = p.view.position();
    QTRY_VERIFY(p.view.position() > reached + 20);
    QTest::mouseRelease(p.view.viewport(), Qt::LeftButton, {}, below);
    QCOMPARE(p.view.anchor(), 2);
    QVERIFY(p.view.verticalScrollBar()->value() > 0);
}

void PaneScreenViewTest::textSizeByKeysAndWheelStaysBetween8And36() {
    Narrow p;
    QCOMPARE(p.view.textSize(), 8.25);
    QCOMPARE(p.view.font().pixelSize(), 11);
    const auto wheel = [&](int delta, Qt::KeyboardModifiers mods = Qt::ControlModifier) {
        const QPointF at(10, 10);
        QWheelEvent e(at, p.view.viewport()->mapToGlobal(at), QPoint(), QPoint(0, delta),
                      Qt::NoButton, mods, Qt::NoScrollPhase, false);
        QApplication::sendEvent(p.view.viewport(), &e);
    };
    struct Step {
        std::function<void()> act;
        qreal size;
    };
    const Step steps[] = {
        {[&] { QTest::keyClick(&p.view, Qt::Key_Plus, Qt::ControlModifier | Qt::ShiftModifier); },
         9},
        {[&] { QTest::keyClick(&p.view, Qt::Key_Equal, Qt::ControlModifier); }, 10},
        {[&] { QTest::keyClick(&p.view, Qt::Key_Minus, Qt::ControlModifier); }, 9},
        {[&] { QTest::keyClick(&p.view, Qt::Key_0, Qt::ControlModifier); }, 8.25},
        {[&] { wheel(60); }, 8.25}, // half a notch
        {[&] { wheel(60); }, 9},
        {[&] { wheel(120 * 40); }, 36},
        {[&] { QTest::keyClick(&p.view, Qt::Key_Plus, Qt::ControlModifier); }, 36},
        {[&] { wheel(-120 * 40); }, 8},
        {[&] { wheel(-120, Qt::NoModifier); }, 8}, // a plain wheel scrolls
    };
    for (const Step& s : steps) {
        s.act();
        QCOMPARE(p.view.textSize(), s.size);
    }
    QCOMPARE(p.view.verticalScrollBar()->value() > 0, true);
    // A hit still lands on its characters in the new size.
    const int hit = p.doc(p.hits[5]);
    QCOMPARE(p.view.modelPositionAt(p.view.caretRect(hit + 1).center() + QPoint(1, 0)),
             p.hits[5] + 1);
}

// Lines as they are shown, the hits' colour, F3 to the next and previous hit, and a reader's
// request to scroll somewhere.
void PaneScreenViewTest::screenReaderReadsLinesAndHitsAndScrollsOnRequest() {
    Narrow p;
    QAccessibleTextInterface* text = p.reader();
    QVERIFY(text);
    const int verseStart = p.verseStart();
    QString joined;
    QStringList lines;
    int s = 0, e = 0;
    for (int at = verseStart; at < verseStart + int(p.verse.size()); at = e) {
        lines << text->textAtOffset(at, QAccessible::LineBoundary, &s, &e);
        QCOMPARE(s, at);
        joined += lines.back();
    }
    QVERIFY(lines.size() >= 3);
    QCOMPARE(joined, QString::fromStdU16String(p.verse) + QLatin1Char('\n'));
    const int middle = verseStart + int(lines[0].size()) + 3;
    QCOMPARE(text->textBeforeOffset(middle, QAccessible::LineBoundary, &s, &e), lines[0]);
    QCOMPARE(text->textAfterOffset(middle, QAccessible::LineBoundary, &s, &e), lines[2]);
    QCOMPARE(text->textBeforeOffset(2, QAccessible::LineBoundary, &s, &e), QString());
    QCOMPARE(text->textAfterOffset(text->characterCount() - 1, QAccessible::LineBoundary, &s, &e),
             QString());

    const int hit = p.doc(p.hits[0]);
    int runStart = 0, runEnd = 0;
    QCOMPARE(text->attributes(hit + 1, &runStart, &runEnd), QStringLiteral("color:rgb(255,0,0);"));
    QCOMPARE(text->text(runStart, runEnd), QStringLiteral("satır"));
    QCOMPARE(text->attributes(hit - 2, &runStart, &runEnd), QString());
    QCOMPARE(runEnd, hit);

    QTest::keyClick(&p.view, Qt::Key_F3);
    QCOMPARE(p.view.selectionStart(), hit);
    QTest::keyClick(&p.view, Qt::Key_F3);
    QCOMPARE(p.view.selectionStart(), p.doc(p.hits[1]));
    QTest::keyClick(&p.view, Qt::Key_F3, Qt::ShiftModifier);
    QTest::keyClick(&p.view, Qt::Key_F3, Qt::ShiftModifier); // none before the first
    QCOMPARE(p.view.selectionStart(), hit);
    p.view.setSelection(p.view.documentLength(), p.view.documentLength());
    QTest::keyClick(&p.view, Qt::Key_F3, Qt::ShiftModifier);
    QCOMPARE(p.view.selectionStart(), p.doc(p.hits.back()));
    QVERIFY(p.onScreen(p.view.position()));

    QTest::keyClick(&p.view, Qt::Key_Home, Qt::ControlModifier);
    const int last = text->characterCount() - 3;
    QVERIFY(!p.onScreen(last));
    text->scrollToSubstring(last, last + 2);
    QVERIFY(p.onScreen(last));
    text->setCursorPosition(verseStart);
    QVERIFY(p.onScreen(verseStart));
    QCOMPARE(text->cursorPosition(), verseStart);
}

QTEST_MAIN(PaneScreenViewTest)
#include "test_pane_screen_view.moc"
