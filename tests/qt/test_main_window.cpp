// SPDX-License-Identifier: GPL-3.0-or-later
// The main window on screen over the sample data: layout, colours, stacking, the title-strip
// drag, the busy panel, tab order and focus, a search from the keyboard, the buttons and verse
// steps by keyboard, the selectors' wheel, ellipsis and busy rules, and "go to this verse".
#include "qt/mainwindow/MainWindow.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QDesktopServices>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTextDocument>
#include <QTimer>
#include <QtTest>

#include <cstdlib>
#include <functional>
#include <memory>

#include "SampleWindow.h"
#include "UiTestSupport.h"
#include "core/events/EventTable.h"
#include "core/text/ChapterNumber.h"
#include "core/text/Texts.h"
#include "qt/mainwindow/PaneView.h"
#include "qt/mainwindow/PaneViewSurface.h"
#include "qt/mainwindow/QtPlatform.h"
#include "qt/widgets/Announcer.h"
#include "qt/widgets/SelectorBox.h"
#include "qt/widgets/SkinnedButton.h"

using namespace telvira;

namespace {

// The window over the bundled sample data, with the real Qt platform.
struct Window : SampleWindow {
    template <class W = QWidget> W* find(const char* name) const {
        return window.findChild<W*>(QString::fromLatin1(name));
    }

    // Shows and activates the window and waits for start-up to finish.
    bool start() {
        if (!startAndWait(form, window))
            return false;
        settle();
        return true;
    }

    QImage shot() { return window.grab().toImage(); }
};

QRgb at(const QImage& img, int x, int y) {
    return img.pixel(x, y) & 0xFFFFFFu;
}

int colourDistance(QRgb a, QRgb b) {
    return std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) +
           std::abs(qBlue(a) - qBlue(b));
}

// The pixel in a rectangle closest to a colour, as its distance.
int closest(const QImage& img, QRect r, QRgb colour) {
    int best = 1000;
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            best = std::min(best, colourDistance(img.pixel(x, y), colour));
    return best;
}

void wheel(QWidget* w, int delta) {
    const QPointF at(w->width() / 2.0, w->height() / 2.0);
    QWheelEvent e(at, w->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton, Qt::NoModifier,
                  Qt::NoScrollPhase, false);
    QApplication::sendEvent(w, &e);
}

// Runs `step` on the pane's context menu once it is open, then closes the menu.
void onContextMenu(std::function<void(QMenu*)> step) {
    QTimer::singleShot(0, [step] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        QVERIFY(menu);
        step(menu);
        menu->close();
    });
}

void openContextMenu(PaneSurface* pane, size_t modelPos) {
    pane->showModelPosition(modelPos);
    const QPoint at = pane->caretRectangle().center();
    QWidget* viewport = pane->area()->viewport();
    QContextMenuEvent e(QContextMenuEvent::Mouse, at, viewport->mapToGlobal(at));
    QApplication::sendEvent(viewport, &e);
}

constexpr QRgb kPanel = 0xF1F1F1;
constexpr QRgb kSlate = 0x214865; // red 33, green 72, blue 101
constexpr QRgb kOutline = 0xC0C0C0;
constexpr QRgb kWhite = 0xFFFFFF;

} // namespace

class MainWindowTest : public QObject {
    Q_OBJECT

private slots:
    void everyElementHasItsPlace_data();
    void everyElementHasItsPlace();
    void windowHasNoFrameAndItsIcon();
    void firstShowStartsUpBeforeAnythingIsPainted();
    void aYieldingLoopIsPaintedOnceAFrameAndItsEndAtOnce();
    void colouresAfterStartUp();
    void drawnElementsStackAsDesigned();
    void onlyALeftPressOnTheTitleDrags_data();
    void onlyALeftPressOnTheTitleDrags();
    void dragFollowsThePointerWithoutASystemMove();
    void busyPanelCoversThePane();
    void hiddenCountersLieOutside();
    void tabOrderAndFocus();
    void iconPressRunsTheCoupletTimer();
    void enterSearchesOnceAndColoursTheHits();
    void inertChoiceDuringASearchSnapsBack();
    void openListShowsEightEntriesInTheSelectorsColours();
    void progressCounterClickEndsTheProgram();
    void closeFromTheWindowSystemDuringASearchEndsTheProgram();
    void buttonsByKeyboardClickOnce();
    void altArrowsStepThroughTheVerses();
    void wheelChangesOnlyAFocusedSelector();
    void longEntryIsCutWithAnEllipsisAndShownWholeAsATooltip();
    void selectorsDoNotOpenWhileAReaderRuns();
    void goToThisVerseFromThePanesMenu();
    void lateReleaseOfAStopPressStartsNoSearch();
    void markupFromOutsideShowsAsWritten();
};

void MainWindowTest::everyElementHasItsPlace_data() {
    QTest::addColumn<QString>("container");
    QTest::addColumn<QRect>("geometry");
    // Pixels: the layout's twips divided by 15, rounded to the nearest. Elements inside a
    // picture box are placed in the area inside its edge.
    auto row = [](const char* name, int x, int y, int w, int h, const char* in = "") {
        QTest::newRow(name) << QString::fromLatin1(in) << QRect(x, y, w, h);
    };
    row("titleStrip", -336, 0, 1030, 22);
    row("titleIcon", 4, -2, 27, 23);
    row("titleCaption", 28, 2, 121, 17);
    row("banner", -8, 22, 713, 58);
    row("logo", 8, 30, 311, 49);
    row("webButton", 448, 56, 73, 20);
    row("aboutButton", 528, 56, 73, 20);
    row("closeButton", 608, 56, 73, 20);
    row("separator", 3, 80, 682, 7);
    row("separatorFace", 0, 0, 17, 1, "separator");
    row("separatorHighlight", 8, 85, 673, 1);
    row("chapterBox", 6, 87, 175, 33);
    row("chapterSelector", 13, 93, 161, 21);
    row("verseBoxTop", 6, 122, 175, 33);
    row("verseSelector", 13, 128, 161, 21);
    row("verseBoxCover", 7, 136, 174, 47);
    row("verseBoxMiddle", 6, 136, 175, 41);
    row("verseBoxBottom", 6, 152, 175, 33);
    row("previousButton", 48, 152, 61, 21);
    row("nextButton", 112, 152, 61, 21);
    row("searchHeading", 8, 194, 169, 17);
    row("searchRule", 6, 213, 174, 1);
    row("searchBoxCaption", 12, 221, 161, 17);
    row("searchBox", 13, 240, 161, 20);
    row("scopeCaption", 12, 269, 161, 17);
    row("scopeSelector", 13, 287, 161, 21);
    row("searchButton", 96, 320, 73, 25);
    row("statusLine", 8, 346, 169, 58);
    row("searchGroupBody", 7, 192, 174, 209);
    row("searchGroupBottom", 6, 376, 175, 33);
    row("searchGroupTop", 6, 187, 175, 33);
    row("searchGroupOutline", 6, 200, 175, 193);
    row("readingFrameTop", 190, 87, 491, 33);
    row("readingFrame", 190, 104, 491, 289);
    row("readingFrameBottom", 190, 376, 491, 33);
    row("paneGround", 191, 96, 489, 305);
    row("pane", 192, 91, 480, 310);
    row("busyPanel", 192, 88, 485, 318);
    row("busyMessage", 8, 8, 321, 41, "busyPanel");
    row("bottomEdge", 0, 416, 716, 8);
    row("bottomBand", -8, 424, 713, 58);
    row("progressCounter", 480, 427, 65, 17);
    row("progressTrack", 552, 427, 129, 17);
    row("progressFill", -2, 0, 1, 17, "progressTrack"); // empty before start-up
    row("bottomStrip", -24, 448, 737, 9);
    row("bottomStripFace", -40, -552, 513, 553, "bottomStrip");
    row("leftEdge", -2, 0, 8, 476);
    row("rightEdge", 683, 0, 8, 467);
    row("progressTotal", 432, 557, 25, 17);
    row("progressDone", 392, 557, 25, 17);
}

void MainWindowTest::everyElementHasItsPlace() {
    QFETCH(QString, container);
    QFETCH(QRect, geometry);
    Window w;
    QWidget* element = w.window.findChild<QWidget*>(QString::fromLatin1(QTest::currentDataTag()));
    QVERIFY(element);
    QCOMPARE(element->geometry(), geometry);
    QWidget* expectedBox =
        container.isEmpty() ? &w.window : w.window.findChild<QWidget*>(container);
    QVERIFY(expectedBox);
    QWidget* parent = element->parentWidget();
    QVERIFY(parent == expectedBox || parent->parentWidget() == expectedBox);
}

void MainWindowTest::windowHasNoFrameAndItsIcon() {
    Window w;
    w.window.show();
    QCOMPARE(w.window.pos(), QPoint(88, 100));
    QCOMPARE(w.window.size(), QSize(689, 450));
    QCOMPARE(w.window.minimumSize(), w.window.maximumSize());
    const Qt::WindowFlags flags = w.window.windowFlags();
    QVERIFY(flags.testFlag(Qt::FramelessWindowHint));
    QVERIFY(flags.testFlag(Qt::Tool)); // no taskbar entry
    QVERIFY(!flags.testFlag(Qt::WindowDoesNotAcceptFocus));
    QVERIFY(!w.window.windowIcon().isNull());
    // Inside a sunken box the elements start two pixels in, past its edge.
    QCOMPARE(w.find("progressFill")->mapTo(w.find("progressTrack"), QPoint(0, 0)), QPoint(0, 2));
}

void MainWindowTest::colouresAfterStartUp() {
    Window w;
    // Before start-up the progress bar shows its empty track.
    QCOMPARE(at(w.shot(), 600, 435), kPanel);
    QVERIFY(w.start());
    const QImage img = w.shot();
    QCOMPARE(at(img, 400, 30), kPanel);  // banner
    QCOMPARE(at(img, 350, 70), kPanel);  // banner, under the logo's right end
    QCOMPARE(at(img, 100, 95), kSlate);  // chapter selector
    QCOMPARE(at(img, 120, 138), kSlate); // verse selector, right of "Tamamı"
    QCOMPARE(at(img, 100, 250), kSlate); // empty search box
    QCOMPARE(at(img, 600, 435), kSlate); // progress bar full after the first chapter
    QCOMPARE(at(img, 554, 435), kSlate); // ... from its first inner pixel
    QCOMPARE(at(img, 678, 435), kSlate); // ... to its last
    QCOMPARE(w.find("progressFill")->width(), 129);
    // The pane shows the chapter from its title line.
    PaneSurface* pane = w.window.pane();
    QCOMPARE(pane->area()->verticalScrollBar()->value(), 0);
    QCOMPARE(at(img, 300, 5) == kWhite, false); // title strip is drawn
    // Heading "Arama" in slate blue.
    QVERIFY(closest(img, w.find("searchHeading")->geometry(), kSlate) <= 12);
}

void MainWindowTest::drawnElementsStackAsDesigned() {
    Window w;
    const QImage img = w.shot();
    // verseBoxCover hides the inner outlines of the verse box; its outer outline stays.
    QCOMPARE(at(img, 30, 152), kPanel);   // verseBoxBottom's top
    QCOMPARE(at(img, 30, 154), kPanel);   // verseBoxTop's bottom
    QCOMPARE(at(img, 30, 176), kPanel);   // verseBoxMiddle's bottom
    QCOMPARE(at(img, 30, 184), kOutline); // verseBoxBottom's bottom: the box's own
    QCOMPARE(at(img, 6, 150), kOutline);
    QCOMPARE(at(img, 180, 160), kOutline); // a fill without outline stops short of it
    // searchGroupBody does the same for the search group.
    QCOMPARE(at(img, 90, 219), kPanel); // searchGroupTop's bottom
    QCOMPARE(at(img, 6, 300), kOutline);
    QCOMPARE(at(img, 180, 300), kOutline);
    // Line under the heading, over searchGroupBody.
    QCOMPARE(at(img, 90, 213), kOutline);

    // Order among siblings: later in children() is higher.
    auto z = [&](const char* name) { return w.window.children().indexOf(w.find(name)); };
    const char* topFirst[] = {"statusLine",
                              "verseBoxCover",
                              "verseBoxMiddle",
                              "verseBoxBottom",
                              "progressTotal",
                              "progressDone",
                              "progressCounter",
                              "paneGround",
                              "titleIcon",
                              "leftEdge",
                              "rightEdge",
                              "logo",
                              "banner",
                              "copyright",
                              "bottomBand",
                              "bottomEdge",
                              "readingFrame",
                              "readingFrameBottom",
                              "readingFrameTop",
                              "scopeCaption",
                              "searchBoxCaption",
                              "searchRule",
                              "searchHeading",
                              "searchGroupBody",
                              "searchGroupBottom",
                              "searchGroupTop",
                              "verseBoxTop",
                              "chapterBox",
                              "titleCaption",
                              "titleStrip",
                              "searchGroupOutline"};
    for (size_t i = 0; i + 1 < std::size(topFirst); ++i)
        QVERIFY2(z(topFirst[i]) > z(topFirst[i + 1]), topFirst[i]);
    for (const char* windowed :
         {"chapterSelector", "verseSelector", "scopeSelector", "searchBox", "pane", "searchButton",
          "closeButton", "separator", "progressTrack", "busyPanel"})
        QVERIFY2(z(windowed) > z("statusLine"), windowed);
    QVERIFY(z("busyPanel") > z("pane"));
    QVERIFY(z("separatorHighlight") > z("separator"));
}

void MainWindowTest::onlyALeftPressOnTheTitleDrags_data() {
    QTest::addColumn<QPoint>("where");
    QTest::addColumn<Qt::MouseButton>("button");
    QTest::addColumn<QString>("receiver");
    QTest::addColumn<bool>("drags");
    QTest::newRow("strip, left") << QPoint(300, 10) << Qt::LeftButton << "titleStrip" << true;
    QTest::newRow("caption, left") << QPoint(60, 10) << Qt::LeftButton << "titleCaption" << true;
    QTest::newRow("strip, right") << QPoint(300, 10) << Qt::RightButton << "titleStrip" << false;
    QTest::newRow("caption, middle")
        << QPoint(60, 10) << Qt::MiddleButton << "titleCaption" << false;
    QTest::newRow("icon, left") << QPoint(15, 10) << Qt::LeftButton << "titleIcon" << false;
    QTest::newRow("banner, left") << QPoint(400, 40) << Qt::LeftButton << "" << false;
    QTest::newRow("logo, left") << QPoint(100, 50) << Qt::LeftButton << "logo" << false;
}

void MainWindowTest::onlyALeftPressOnTheTitleDrags() {
    QFETCH(QPoint, where);
    QFETCH(Qt::MouseButton, button);
    QFETCH(QString, receiver);
    QFETCH(bool, drags);
    Window w;
    int moves = 0;
    w.window.startMove = [&] { ++moves; };
    w.window.show();
    // The press goes where the window system would send it: the topmost element there.
    QWidget* hit = w.window.childAt(where);
    QCOMPARE(hit ? hit->objectName() : QString(), receiver);
    QWidget* target = hit ? hit : &w.window;
    const QPoint local = target->mapFrom(&w.window, where);
    QTest::mousePress(target, button, {}, local);
    QTest::mouseRelease(target, button, {}, local);
    QCOMPARE(moves, drags ? 1 : 0);
}

void MainWindowTest::dragFollowsThePointerWithoutASystemMove() {
    Window w;
    w.window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w.window));
    QWidget* caption = w.find("titleCaption");
    const QPoint start = w.window.pos();
    QTest::mousePress(caption, Qt::LeftButton, {}, QPoint(20, 8));
    QTest::mouseMove(caption, QPoint(50, 28));
    QTest::mouseRelease(caption, Qt::LeftButton, {}, QPoint(50, 28));
    QCOMPARE(w.window.pos(), start + QPoint(30, 20));
    // After the release the pointer no longer carries the window.
    QTest::mouseMove(caption, QPoint(10, 10));
    QCOMPARE(w.window.pos(), start + QPoint(30, 20));
}

void MainWindowTest::busyPanelCoversThePane() {
    Window w;
    QVERIFY(w.start());
    QWidget* panel = w.find("busyPanel");
    QWidget* pane = w.find("pane");
    QVERIFY(!panel->isVisible());
    w.form.busyPanel.setVisible(true);
    QVERIFY(panel->isVisible());
    QVERIFY(panel->geometry().contains(pane->geometry()));
    QWidget* message = w.find<QLabel>("busyMessage");
    QCOMPARE(static_cast<QLabel*>(message)->text(), QStringLiteral("Lütfen bekleyiniz..."));

    // Over the pane nothing but white, and the message's dark text at the top left.
    const QImage img = w.shot();
    const QRect messageBox(panel->mapTo(&w.window, message->pos()), message->size());
    const QRect paneBox = pane->geometry();
    bool onlyWhite = true;
    for (int y = paneBox.top(); y <= paneBox.bottom() && onlyWhite; ++y)
        for (int x = paneBox.left(); x <= paneBox.right(); ++x)
            if (!messageBox.contains(x, y) && at(img, x, y) != kWhite) {
                onlyWhite = false;
                break;
            }
    QVERIFY(onlyWhite);
    QVERIFY(closest(img, messageBox, 0x000000) < 60);
    QVERIFY(closest(img, QRect(messageBox.topLeft(), QSize(20, 20)), 0x000000) < 200);

    w.form.busyPanel.setVisible(false);
    QVERIFY(!panel->isVisible());
}

void MainWindowTest::hiddenCountersLieOutside() {
    Window w;
    QVERIFY(w.start());
    const QRect inside = w.window.rect();
    for (const char* name : {"progressTotal", "progressDone"}) {
        QWidget* counter = w.find(name);
        QVERIFY2(!counter->geometry().intersects(inside), name);
    }
    // They carry the model's numbers all the same.
    w.form.progressTotal.setCaption(u"114");
    QCOMPARE(w.find<QLabel>("progressTotal")->text(), QStringLiteral("114"));
}

void MainWindowTest::tabOrderAndFocus() {
    Window w;
    QVERIFY(w.start());
    QStringList chain;
    QWidget* first = w.find("searchBox");
    QWidget* x = first;
    do {
        if (x->focusPolicy() & Qt::TabFocus)
            chain << x->objectName();
        x = x->nextInFocusChain();
    } while (x != first);
    QCOMPARE(chain, (QStringList{"searchBox", "chapterSelector", "verseSelector", "scopeSelector",
                                 "pane", "searchButton", "aboutButton", "webButton", "closeButton",
                                 "nextButton", "previousButton"}));

    // The search box holds the focus after start-up, which makes searchButton the default button.
    QCOMPARE(QApplication::focusWidget(), first);
    QCOMPARE(w.form.focus(), FocusTarget::SearchBox);
    QVERIFY(w.form.searchButton.isDefault());
    QVERIFY(w.find<SkinnedButton>("searchButton")->isDefault());

    // Tab: the user moves the focus, the model follows.
    QTest::keyClick(first, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), w.find("chapterSelector"));
    QCOMPARE(w.form.focus(), FocusTarget::ChapterSelector);
    QVERIFY(!w.form.searchButton.isDefault());
    QVERIFY(!w.find<SkinnedButton>("searchButton")->isDefault());

    // The model moves the focus, the window follows.
    w.form.setFocus(FocusTarget::Pane);
    QCOMPARE(QApplication::focusWidget(), w.find("pane"));
    w.form.setFocus(FocusTarget::SearchBox);
    QCOMPARE(QApplication::focusWidget(), first);
    QVERIFY(w.find<SkinnedButton>("searchButton")->isDefault());
}

void MainWindowTest::iconPressRunsTheCoupletTimer() {
    Window w;
    QWidget* icon = w.find("titleIcon");
    auto* timer = w.window.findChild<QTimer*>(QStringLiteral("holdTimer"));
    QVERIFY(timer);
    QTest::mousePress(icon, Qt::RightButton, {}, QPoint(5, 5));
    QVERIFY(w.form.holdTimer.enabled());
    QVERIFY(timer->isActive());
    QCOMPARE(timer->interval(), 2000);
    QTest::mouseRelease(icon, Qt::RightButton, {}, QPoint(5, 5));
    QVERIFY(!w.form.holdTimer.enabled());
    QVERIFY(!timer->isActive());
}

void MainWindowTest::enterSearchesOnceAndColoursTheHits() {
    Window w;
    QVERIFY(w.start());
    // Each search turns the caption from "Ara" to "Durdur" once.
    int searches = 0;
    auto caption = std::make_shared<std::u16string>(w.form.searchButton.caption());
    w.form.searchButton.changed.add([&w, &searches, caption] {
        if (w.form.searchButton.caption() != *caption &&
            w.form.searchButton.caption() == texts::kStopCaption)
            ++searches;
        *caption = w.form.searchButton.caption();
    });
    auto* box = w.find<QLineEdit>("searchBox");
    QTest::keyClicks(box, QStringLiteral("dost"));
    QCOMPARE(w.form.searchBox.text(), std::u16string(u"dost"));
    QTest::keyClick(box, Qt::Key_Return);
    settle();

    QCOMPARE(searches, 1);
    const int hits = w.form.lineLists().hits().count();
    QVERIFY(hits > 0);
    QCOMPARE(w.find<QLabel>("statusLine")->text(), QStringLiteral("%1 kayıt bulundu.").arg(hits));
    QVERIFY(!w.find("busyPanel")->isVisible());
    QCOMPARE(w.find<SkinnedButton>("searchButton")->Caption(), QStringLiteral("Ara"));

    // The pane shows the model's text, its hits coloured, and the top after Ctrl+Home.
    PaneSurface* pane = w.window.pane();
    QString expected = QString::fromStdU16String(w.form.pane.text());
    expected.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    QCOMPARE(pane->shownText(), expected);
    QVERIFY(!w.form.pane.spans().empty());
    QCOMPARE(pane->caretModelPosition(), size_t(0));
    const QImage shown = pane->area()->viewport()->grab().toImage();
    QVERIFY(closest(shown, shown.rect(), 0xFF0000) <= 30);

    // Status line text in dark red.
    QVERIFY(closest(w.shot(), w.find("statusLine")->geometry(), 0x800000) <= 12);
}

void MainWindowTest::openListShowsEightEntriesInTheSelectorsColours() {
    Window w;
    QVERIFY(w.start());
    auto* chapters = w.find<QComboBox>("chapterSelector");
    chapters->showPopup();
    QAbstractItemView* list = chapters->view();
    QTRY_VERIFY(list->isVisible());
    const int row = list->sizeHintForRow(0);
    QVERIFY(list->viewport()->height() <= 8 * row + 2);
    QVERIFY(list->mapToGlobal(QPoint(0, 0)).y() >= chapters->mapToGlobal(QPoint(0, 0)).y());
    const QImage shown = list->viewport()->grab().toImage();
    // Below the highlighted first entry: slate ground with light text.
    const QRect second(0, row + 1, shown.width(), row - 2);
    QVERIFY(closest(shown, second, kSlate) <= 6);
    QVERIFY(closest(shown, second, 0xE0E0E0) <= 40);
    QVERIFY(list->verticalScrollBar()->isVisible()); // a list, not a menu with scroll arrows
    chapters->hidePopup();
}

void MainWindowTest::inertChoiceDuringASearchSnapsBack() {
    Window w;
    QVERIFY(w.start());
    auto* chapters = w.find<QComboBox>("chapterSelector");
    const std::u16string shownBefore = w.form.pane.text();
    int shownDuring = -2;
    bool wasRunning = false;
    // Runs inside the first yield of the search.
    QTimer::singleShot(0, &w.window, [&] {
        wasRunning = w.form.readerRunning();
        QTest::keyClick(chapters, Qt::Key_Down);
        shownDuring = chapters->currentIndex();
    });
    QTest::keyClicks(w.find("searchBox"), QStringLiteral("ve"));
    QTest::keyClick(w.find("searchBox"), Qt::Key_Return);
    settle();
    QVERIFY(wasRunning);
    QCOMPARE(shownDuring, 0);
    QCOMPARE(w.form.chapterSelector.selectedIndex(), int16_t(0));
    QVERIFY(w.form.pane.text() != shownBefore); // the search went on to its hits

    // Once nothing runs, the same choice loads the next chapter.
    QTest::keyClick(chapters, Qt::Key_Down);
    QCOMPARE(chapters->currentIndex(), 1);
    QCOMPARE(w.form.chapterSelector.selectedIndex(), int16_t(1));
}

void MainWindowTest::progressCounterClickEndsTheProgram() {
    Window w;
    QVERIFY(w.start());
    QWidget* counter = w.find("progressCounter");
    QTest::mouseClick(counter, Qt::RightButton, {}, QPoint(5, 5));
    QVERIFY(!w.form.ended());
    QTest::mouseClick(counter, Qt::LeftButton, {}, QPoint(5, 5));
    QVERIFY(w.form.ended());
    QVERIFY(!w.window.isVisible());
}

void MainWindowTest::closeFromTheWindowSystemDuringASearchEndsTheProgram() {
    Window w;
    QVERIFY(w.start());
    w.form.typeSearchWord(u"e");
    long long yieldsAtClose = -1;
    bool posted = false;
    w.platform.addYieldHook([&] {
        if (!posted && w.platform.yields() >= 200) {
            posted = true;
            QTimer::singleShot(0, &w.window, [&] {
                yieldsAtClose = w.platform.yields();
                w.window.close();
            });
        }
    });
    w.form.click(w.form.searchButton);
    QVERIFY(w.form.ended());
    QVERIFY(!w.window.isVisible());
    // No further yield: the search stopped at once.
    QCOMPARE(w.platform.yields(), yieldsAtClose);
    QVERIFY(w.form.lineLists().hits().count() < 6000);
}

void MainWindowTest::buttonsByKeyboardClickOnce() {
    Window w;
    QVERIFY(w.start());
    UrlReceiver receiver;
    QDesktopServices::setUrlHandler(QStringLiteral("https"), &receiver, "open");
    // From the search box, Tab reaches the buttons in their order.
    for (int i = 0; i < 6; ++i)
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    auto* about = w.find<SkinnedButton>("aboutButton");
    QCOMPARE(QApplication::focusWidget(), about);
    QVERIFY(about->focusMarkShown());

    QTest::keyPress(about, Qt::Key_Space);
    QCOMPARE(about->shownCell(), int(SkinnedButton::CellPressed));
    QVERIFY(!w.form.aboutForm.visible());
    QTest::keyRelease(about, Qt::Key_Space);
    QVERIFY(w.form.aboutForm.visible());

    // Enter on the focused Web button, held long enough to repeat: one page opened.
    QTest::keyClick(about, Qt::Key_Tab);
    auto* web = w.find<SkinnedButton>("webButton");
    QCOMPARE(QApplication::focusWidget(), web);
    QTest::keyPress(web, Qt::Key_Return);
    QCOMPARE(web->shownCell(), int(SkinnedButton::CellPressed));
    QKeyEvent repeat(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"), true);
    QApplication::sendEvent(web, &repeat);
    QTest::keyRelease(web, Qt::Key_Return);
    QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
    QCOMPARE(receiver.urls.size(), 1);
    QCOMPARE(web->shownCell(), int(SkinnedButton::CellNormal));
}

void MainWindowTest::altArrowsStepThroughTheVerses() {
    Window w;
    QVERIFY(w.start());
    QWidget* box = w.find("searchBox");
    // The whole chapter is shown: the step buttons, and with them the keys, are off.
    QTest::keyClick(box, Qt::Key_Right, Qt::AltModifier);
    QCOMPARE(w.form.verseSelector.selectedIndex(), int16_t(0));
    w.form.chooseVerse(3);
    QTest::keyClick(box, Qt::Key_Right, Qt::AltModifier);
    QCOMPARE(w.form.verseSelector.selectedIndex(), int16_t(4));
    QTest::keyClick(w.find("pane"), Qt::Key_Left, Qt::AltModifier);
    QTest::keyClick(w.find("pane"), Qt::Key_Left, Qt::AltModifier);
    QCOMPARE(w.form.verseSelector.selectedIndex(), int16_t(2));
    QCOMPARE(w.form.pane.text().substr(w.form.pane.text().rfind(u"\r\n") + 2, 3),
             std::u16string(u"2. "));
}

void MainWindowTest::wheelChangesOnlyAFocusedSelector() {
    Window w;
    QVERIFY(w.start());
    auto* chapters = w.find<QComboBox>("chapterSelector");
    const std::u16string shown = w.form.pane.text();
    wheel(chapters, -120); // the pointer over the closed list, the focus in the search box
    QCOMPARE(chapters->currentIndex(), 0);
    QCOMPARE(w.form.chapterSelector.selectedIndex(), int16_t(0));
    QCOMPARE(w.form.pane.text(), shown);
    chapters->setFocus(Qt::TabFocusReason);
    wheel(chapters, -120);
    QCOMPARE(w.form.chapterSelector.selectedIndex(), int16_t(1));
}

void MainWindowTest::firstShowStartsUpBeforeAnythingIsPainted() {
    // The first show is the first activation, whether or not the window system activates the
    // window; within the hold nothing is painted until the first chapter is in place.
    struct PaintCounter : QObject {
        QWidget* window = nullptr;
        int paints = 0;
        bool eventFilter(QObject* o, QEvent* e) override {
            if (e->type() == QEvent::Paint && o->isWidgetType() &&
                static_cast<QWidget*>(o)->window() == window)
                ++paints;
            return false;
        }
    } counter;
    Window w;
    counter.window = &w.window;
    qApp->installEventFilter(&counter);
    w.form.initialize(u"");
    w.window.showAndStart(3'600'000'000'000);
    QVERIFY(w.form.indexRead());
    QVERIFY(!w.form.readerRunning());
    QCOMPARE(w.form.chapterSelector.selectedIndex(), int16_t(0));
    QVERIFY(w.form.verseSelector.count() > 1);
    QCOMPARE(w.window.pane()->shownText().isEmpty(), false);
    QCOMPARE(counter.paints, 0);

    QVERIFY(QTest::qWaitForWindowExposed(&w.window));
    settle();
    QVERIFY(counter.paints > 0);
    qApp->removeEventFilter(&counter);
}

// A loop that yields runs the event loop every millisecond, but the window paints what it
// changed at most once a frame; once the loop ends, its last change is painted in the next pass.
void MainWindowTest::aYieldingLoopIsPaintedOnceAFrameAndItsEndAtOnce() {
    struct PaintCounter : QObject {
        int paints = 0;
        bool eventFilter(QObject* o, QEvent* e) override {
            paints += e->type() == QEvent::Paint;
            return QObject::eventFilter(o, e);
        }
    } counter;
    Window w;
    QVERIFY(w.start());
    QWidget* status = w.find("statusLine");
    QVERIFY(status);
    status->installEventFilter(&counter);
    QElapsedTimer t;
    t.start();
    int steps = 0;
    while (t.elapsed() < 80) {
        w.form.statusLine.setCaption(u"adım " + decimalText(++steps));
        QElapsedTimer spin;
        spin.start();
        while (spin.nsecsElapsed() < 1'100'000)
            ; // the work of a loop between two yields
        w.platform.yield();
    }
    const qint64 took = t.elapsed();
    QVERIFY2(counter.paints <= took / 16 + 2,
             qPrintable(QStringLiteral("%1 in %2 ms").arg(counter.paints).arg(took)));
    QVERIFY(counter.paints >= 2);
    const int during = counter.paints;
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    QVERIFY(counter.paints > during);
    status->removeEventFilter(&counter);
}

void MainWindowTest::longEntryIsCutWithAnEllipsisAndShownWholeAsATooltip() {
    QWidget host;
    auto* box = new SelectorBox(&host);
    box->setGeometry(13, 93, 161, 21);
    const QString longName = QStringLiteral("112. Çok uzun adlı bir sure, bütün adıyla");
    box->addItem(QStringLiteral("1. Kısa"));
    box->addItem(longName);
    QCOMPARE(box->shownText(), QStringLiteral("1. Kısa"));
    QVERIFY(box->toolTip().isEmpty());
    QVERIFY(box->itemData(0, Qt::ToolTipRole).isNull());

    box->setCurrentIndex(1);
    QVERIFY(box->shownText().endsWith(QChar(0x2026)));
    QVERIFY(longName.startsWith(box->shownText().chopped(1)));
    QCOMPARE(box->toolTip(), longName);
    QCOMPARE(box->itemData(1, Qt::ToolTipRole).toString(), longName); // in the open list too
    box->resize(600, 21); // wide enough now: the tooltip goes
    QVERIFY(box->itemData(1, Qt::ToolTipRole).isNull());
}

void MainWindowTest::selectorsDoNotOpenWhileAReaderRuns() {
    Window w;
    QVERIFY(w.start());
    auto* chapters = w.find<SelectorBox>("chapterSelector");
    auto* scope = w.find<SelectorBox>("scopeSelector");
    bool opened = true;
    Qt::CursorShape pointer = Qt::ArrowCursor;
    QTimer::singleShot(0, &w.window, [&] { // inside the search's first yield
        pointer = chapters->cursor().shape();
        chapters->showPopup();
        opened = chapters->view()->isVisible();
    });
    w.form.typeSearchWord(u"ve");
    w.form.click(w.form.searchButton);
    QVERIFY(!opened);
    QCOMPARE(pointer, Qt::BusyCursor);
    QVERIFY(!scope->busy()); // the scope may still be chosen
    QVERIFY(!chapters->busy());
    QCOMPARE(chapters->cursor().shape(), Qt::ArrowCursor);
    chapters->showPopup();
    QTRY_VERIFY(chapters->view()->isVisible());
    chapters->hidePopup();
}

void MainWindowTest::goToThisVerseFromThePanesMenu() {
    Window w;
    QVERIFY(w.start());
    w.form.typeSearchWord(u"dost");
    w.form.click(w.form.searchButton);
    settle();
    PaneSurface* pane = w.window.pane();
    const std::u16string& text = w.form.pane.text();
    // A hit whose line is a verse of a chapter other than the first.
    size_t at = 0;
    std::optional<HitOrigin> hit;
    for (size_t from = 4; from < text.size(); from = text.find(u"\r\n\r\n", from) + 4) {
        hit = w.form.hitAt(from + 1);
        if (hit && hit->verse > 0 && hit->chapter > 0) {
            at = from + 1;
            break;
        }
        if (text.find(u"\r\n\r\n", from) == std::u16string::npos)
            break;
    }
    QVERIFY(at > 0);

    bool offHitEnabled = true;
    onContextMenu([&](QMenu* menu) {
        auto* go = menu->findChild<QAction*>(QStringLiteral("goToVerse"));
        QVERIFY(go);
        offHitEnabled = go->isEnabled();
    });
    openContextMenu(pane, 0); // the line breaks before the first hit
    QVERIFY(!offHitEnabled);

    QStringList entries;
    onContextMenu([&](QMenu* menu) {
        for (QAction* a : menu->actions())
            entries << (a->isSeparator() ? QStringLiteral("|") : a->objectName());
        auto* go = menu->findChild<QAction*>(QStringLiteral("goToVerse"));
        QVERIFY(go && go->isEnabled());
        QCOMPARE(go->text(), QStringLiteral("Bu ayete git"));
        go->trigger();
    });
    openContextMenu(pane, at);
    settle();
    // Qt's own entries stay, after ours.
    QCOMPARE(entries.first(), QStringLiteral("goToVerse"));
    QVERIFY(entries.contains(QStringLiteral("edit-copy")));
    QVERIFY(entries.contains(QStringLiteral("select-all")));
    QCOMPARE(w.form.chapterSelector.selectedIndex(), hit->chapter);
    QCOMPARE(w.form.verseSelector.selectedIndex(), hit->verse);
    QCOMPARE(w.find<QComboBox>("verseSelector")->currentIndex(), int(hit->verse));
    QVERIFY(w.form.nextButton.enabled());
    // A reader hears where it went: the chapter, the verse and its text.
    const QString chapter = w.find<QComboBox>("chapterSelector")->currentText();
    const QString verse = QString::fromStdU16String(w.form.selectedVerseText());
    QVERIFY(!verse.isEmpty());
    QTRY_COMPARE(w.find<Announcer>("announcer")->lastText(),
                 chapter + QStringLiteral(", %1. Ayet. ").arg(hit->verse) + verse);
}

void MainWindowTest::lateReleaseOfAStopPressStartsNoSearch() {
    Window w;
    QVERIFY(w.start());
    int searches = 0;
    w.form.searchButton.changed.add(
        [&] { searches += w.form.searchButton.caption() == texts::kStopCaption; });
    auto* button = w.find<SkinnedButton>("searchButton");
    const QPoint middle = button->rect().center();
    // The press lands in a yield of the search; its release comes after the search returned.
    int yields = 0;
    std::function<void()> press;
    w.platform.addYieldHook([&] {
        if (++yields == 3 && press)
            press();
    });
    w.form.typeSearchWord(u"e");
    press = [&] { QTest::mousePress(button, Qt::LeftButton, {}, middle); };
    QTest::mouseClick(button, Qt::LeftButton, {}, middle);
    QCOMPARE(searches, 1);
    QVERIFY(yields >= 3);
    QVERIFY(!w.form.searchRunning());
    const std::u16string status = w.form.statusLine.caption();
    QTest::mouseRelease(button, Qt::LeftButton, {}, middle);
    settle();
    QCOMPARE(searches, 1);
    QCOMPARE(w.form.statusLine.caption(), status);
    // The next click, pressed while idle, searches again.
    press = nullptr;
    QTest::mouseClick(button, Qt::LeftButton, {}, middle);
    QCOMPARE(searches, 2);

    // Space pressed on the button during a search and let go after it: no search either.
    yields = 0;
    press = [&] { QTest::keyPress(button, Qt::Key_Space); };
    QTest::mouseClick(button, Qt::LeftButton, {}, middle);
    QCOMPARE(searches, 3);
    QTest::keyRelease(button, Qt::Key_Space);
    QCOMPARE(searches, 3);
    press = nullptr;
    QTest::keyClick(button, Qt::Key_Space);
    QCOMPARE(searches, 4);
}

// What a tooltip shows: Qt takes it for rich text when it looks like markup.
QString shownToolTip(const QString& tip) {
    if (!Qt::mightBeRichText(tip))
        return tip;
    QTextDocument document;
    document.setHtml(tip);
    return document.toPlainText().replace(QChar::Nbsp, QLatin1Char(' '));
}

void MainWindowTest::markupFromOutsideShowsAsWritten() {
    const QString markup = QStringLiteral("<b>x</b><font color=red>y</font>");
    QTemporaryDir root;
    QVERIFY(QDir(root.path()).mkpath(markup));          // its slashes make three nested folders
    const QString folder = root.path() + u'/' + markup; // holds no index: the start reports it
    QtPlatform platform{folder.toStdU16String()};
    MainForm form{platform};
    EventTable events{form};
    MainWindow window{form, platform};
    form.initialize(u"");
    window.show();
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    QTRY_VERIFY_WITH_TIMEOUT(!form.statusLine.caption().empty(), 20000);

    auto* status = window.findChild<QLabel*>(QStringLiteral("statusLine"));
    const QString report = QString::fromStdU16String(form.statusLine.caption());
    QVERIFY(report.contains(markup));
    QCOMPARE(status->textFormat(), Qt::PlainText);
    QCOMPARE(status->text(), report); // wrapped whole
    const QString detail = QString::fromStdU16String(form.statusLine.detail());
    if (!detail.isEmpty())
        QCOMPARE(shownToolTip(status->toolTip()), detail);
    QCOMPARE(status->accessibleName(), report);
    // Too long for the line, it is cut in the middle, so the whole is the tooltip.
    const QString longer = report + QString(300, u'x');
    form.statusLine.setCaption(longer.toStdU16String());
    QVERIFY(status->text() != longer);
    QCOMPARE(shownToolTip(status->toolTip()), longer);

    // A chapter name from the data, too long for its box, in the box's and the list's tooltips.
    QWidget host;
    auto* box = new SelectorBox(&host);
    box->setGeometry(13, 93, 161, 21);
    const QString name = QStringLiteral("7. ") + markup + QStringLiteral(" uzun bir sure adı");
    box->addItem(name);
    box->setCurrentIndex(0);
    QCOMPARE(shownToolTip(box->toolTip()), name);
    QCOMPARE(shownToolTip(box->itemData(0, Qt::ToolTipRole).toString()), name);
}

QTEST_MAIN(MainWindowTest)
#include "test_main_window.moc"
