// SPDX-License-Identifier: GPL-3.0-or-later
// The pane drawn from the model against the pane drawn from a text document: the same pixels,
// scroll bar included, for a chapter, its hits in red, scrolled, at each text size, with a
// selection, and after a search's hits come in piece by piece.
#include "qt/mainwindow/PaneViewScreen.h"

#include <QApplication>
#include <QLineEdit>
#include <QScrollBar>
#include <QTextCursor>
#include <QtTest>

#include <filesystem>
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
    // blocks not yet laid out are counted as one each, and which those are depends on timing.
    for (int value : {7, 60, bar->maximum(), 0}) {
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

QTEST_MAIN(PaneScreenViewTest)
#include "test_pane_screen_view.moc"
