// The main window on screen over the sample data: layout, colours, stacking, the title-strip
// drag, the busy panel, tab order and focus, and a search from the keyboard.
#include "ui/MainWindow.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QEventLoop>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTextDocument>
#include <QTimer>
#include <QtTest>

#include <cstdlib>
#include <memory>

#include "app/Texts.h"
#include "controls/cmd.h"
#include "ui/PaneView.h"
#include "ui/QtPlatform.h"

using namespace telvira;

namespace {

void settle(int ms = 20) {
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

// The window over the bundled sample data, with the real Qt platform.
struct Window {
    QtPlatform platform{TELVIRA_SAMPLE_DATA};
    Form1 form{platform};
    MainWindow window{form, platform};

    template <class W = QWidget> W* find(const char* name) const {
        return window.findChild<W*>(QString::fromLatin1(name));
    }

    // Shows and activates the window and waits for start-up to finish.
    bool start() {
        form.Initialize(u"");
        window.show();
        window.activateWindow();
        if (!QTest::qWaitForWindowActive(&window))
            return false;
        QElapsedTimer waited;
        waited.start();
        while (!(form.indexRead() && !form.readerRunning() && form.Combo2.count() > 0)) {
            if (waited.elapsed() > 20000)
                return false;
            settle(5);
        }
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
    void longStatusReportKeepsItsEndsAndShowsAllAsTooltip();
    void openListShowsEightEntriesInTheSelectorsColours();
    void progressCounterClickEndsTheProgram();
    void closeFromTheWindowSystemDuringASearchEndsTheProgram();
};

void MainWindowTest::everyElementHasItsPlace_data() {
    QTest::addColumn<QString>("container");
    QTest::addColumn<QRect>("geometry");
    // Pixels: the layout's twips divided by 15, rounded to the nearest. Elements inside a
    // picture box are placed in the area inside its edge.
    auto row = [](const char* name, int x, int y, int w, int h, const char* in = "") {
        QTest::newRow(name) << QString::fromLatin1(in) << QRect(x, y, w, h);
    };
    row("Image1", -336, 0, 1030, 22);
    row("Image2", 4, -2, 27, 23);
    row("Label1", 28, 2, 121, 17);
    row("Shape3", -8, 22, 713, 58);
    row("Image4", 8, 30, 311, 49);
    row("cmd3", 448, 56, 73, 20);
    row("cmd2", 528, 56, 73, 20);
    row("cmd4", 608, 56, 73, 20);
    row("Picture1", 3, 80, 682, 7);
    row("Picture4", 0, 0, 17, 1, "Picture1");
    row("Picture2", 8, 85, 673, 1);
    row("Shape2", 6, 87, 175, 33);
    row("Combo1", 13, 93, 161, 21);
    row("Shape4", 6, 122, 175, 33);
    row("Combo2", 13, 128, 161, 21);
    row("Shape15", 7, 136, 174, 47);
    row("Shape14", 6, 136, 175, 41);
    row("Shape13", 6, 152, 175, 33);
    row("cmd6", 48, 152, 61, 21);
    row("cmd5", 112, 152, 61, 21);
    row("Label4", 8, 194, 169, 17);
    row("Line2", 6, 213, 174, 1);
    row("Label5", 12, 221, 161, 17);
    row("Text1", 13, 240, 161, 20);
    row("Label6", 12, 269, 161, 17);
    row("Combo3", 13, 287, 161, 21);
    row("cmd1", 96, 320, 73, 25);
    row("Label7", 16, 360, 153, 17);
    row("Shape7", 7, 192, 174, 209);
    row("Shape6", 6, 376, 175, 33);
    row("Shape5", 6, 187, 175, 33);
    row("Shape8", 6, 200, 175, 193);
    row("Shape9", 190, 87, 491, 33);
    row("Shape11", 190, 104, 491, 289);
    row("Shape10", 190, 376, 491, 33);
    row("Label9", 191, 96, 489, 305);
    row("text", 192, 91, 480, 310);
    row("gizle", 192, 88, 485, 318);
    row("Label10", 8, 8, 321, 41, "gizle");
    row("Image3", 0, 416, 716, 8);
    row("Shape12", -8, 424, 713, 58);
    row("Label3", 480, 427, 65, 17);
    row("Picture5", 552, 427, 129, 17);
    row("Label2", -2, 0, 1, 17, "Picture5"); // empty before start-up
    row("Picture3", -24, 448, 737, 9);
    row("Label8", -40, -552, 513, 553, "Picture3");
    row("Image6", -2, 0, 8, 476);
    row("Image5", 683, 0, 8, 467);
    row("toplam", 432, 557, 25, 17);
    row("yuklenen", 392, 557, 25, 17);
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
    QCOMPARE(w.find("Label2")->mapTo(w.find("Picture5"), QPoint(0, 0)), QPoint(0, 2));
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
    QCOMPARE(w.find("Label2")->width(), 129);
    // The pane shows the chapter from its title line.
    PaneView* pane = w.window.pane();
    QCOMPARE(pane->verticalScrollBar()->value(), 0);
    QCOMPARE(at(img, 300, 5) == kWhite, false); // title strip is drawn
    // Heading "Arama" in slate blue.
    QVERIFY(closest(img, w.find("Label4")->geometry(), kSlate) <= 12);
}

void MainWindowTest::drawnElementsStackAsDesigned() {
    Window w;
    const QImage img = w.shot();
    // Shape15 hides the inner outlines of the verse box; its outer outline stays.
    QCOMPARE(at(img, 30, 152), kPanel);   // Shape13's top
    QCOMPARE(at(img, 30, 154), kPanel);   // Shape4's bottom
    QCOMPARE(at(img, 30, 176), kPanel);   // Shape14's bottom
    QCOMPARE(at(img, 30, 184), kOutline); // Shape13's bottom: the box's own
    QCOMPARE(at(img, 6, 150), kOutline);
    QCOMPARE(at(img, 180, 160), kOutline); // a fill without outline stops short of it
    // Shape7 does the same for the search group.
    QCOMPARE(at(img, 90, 219), kPanel); // Shape5's bottom
    QCOMPARE(at(img, 6, 300), kOutline);
    QCOMPARE(at(img, 180, 300), kOutline);
    // Line under the heading, over Shape7.
    QCOMPARE(at(img, 90, 213), kOutline);

    // Order among siblings: later in children() is higher.
    auto z = [&](const char* name) { return w.window.children().indexOf(w.find(name)); };
    const char* topFirst[] = {
        "Label7",  "Shape15", "Shape14", "Shape13", "toplam", "yuklenen", "Label3",  "Label9",
        "Image2",  "Image6",  "Image5",  "Image4",  "Shape3", "status",   "Shape12", "Image3",
        "Shape11", "Shape10", "Shape9",  "Label6",  "Label5", "Line2",    "Label4",  "Shape7",
        "Shape6",  "Shape5",  "Shape4",  "Shape2",  "Label1", "Image1",   "Shape8"};
    for (size_t i = 0; i + 1 < std::size(topFirst); ++i)
        QVERIFY2(z(topFirst[i]) > z(topFirst[i + 1]), topFirst[i]);
    for (const char* windowed : {"Combo1", "Combo2", "Combo3", "Text1", "text", "cmd1", "cmd4",
                                 "Picture1", "Picture5", "gizle"})
        QVERIFY2(z(windowed) > z("Label7"), windowed);
    QVERIFY(z("gizle") > z("text"));
    QVERIFY(z("Picture2") > z("Picture1"));
}

void MainWindowTest::onlyALeftPressOnTheTitleDrags_data() {
    QTest::addColumn<QPoint>("where");
    QTest::addColumn<Qt::MouseButton>("button");
    QTest::addColumn<QString>("receiver");
    QTest::addColumn<bool>("drags");
    QTest::newRow("strip, left") << QPoint(300, 10) << Qt::LeftButton << "Image1" << true;
    QTest::newRow("caption, left") << QPoint(60, 10) << Qt::LeftButton << "Label1" << true;
    QTest::newRow("strip, right") << QPoint(300, 10) << Qt::RightButton << "Image1" << false;
    QTest::newRow("caption, middle") << QPoint(60, 10) << Qt::MiddleButton << "Label1" << false;
    QTest::newRow("icon, left") << QPoint(15, 10) << Qt::LeftButton << "Image2" << false;
    QTest::newRow("banner, left") << QPoint(400, 40) << Qt::LeftButton << "" << false;
    QTest::newRow("logo, left") << QPoint(100, 50) << Qt::LeftButton << "Image4" << false;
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
    QWidget* caption = w.find("Label1");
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
    QWidget* panel = w.find("gizle");
    QWidget* pane = w.find("text");
    QVERIFY(!panel->isVisible());
    w.form.gizle.setVisible(true);
    QVERIFY(panel->isVisible());
    QVERIFY(panel->geometry().contains(pane->geometry()));
    QWidget* message = w.find<QLabel>("Label10");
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

    w.form.gizle.setVisible(false);
    QVERIFY(!panel->isVisible());
}

void MainWindowTest::hiddenCountersLieOutside() {
    Window w;
    QVERIFY(w.start());
    const QRect inside = w.window.rect();
    for (const char* name : {"toplam", "yuklenen"}) {
        QWidget* counter = w.find(name);
        QVERIFY2(!counter->geometry().intersects(inside), name);
    }
    // They carry the model's numbers all the same.
    w.form.toplam.setCaption(u"114");
    QCOMPARE(w.find<QLabel>("toplam")->text(), QStringLiteral("114"));
}

void MainWindowTest::tabOrderAndFocus() {
    Window w;
    QVERIFY(w.start());
    QStringList chain;
    QWidget* first = w.find("Text1");
    QWidget* x = first;
    do {
        if (x->focusPolicy() & Qt::TabFocus)
            chain << x->objectName();
        x = x->nextInFocusChain();
    } while (x != first);
    QCOMPARE(chain, (QStringList{"Text1", "Combo1", "Combo2", "Combo3", "text", "cmd1", "cmd2",
                                 "cmd3", "cmd4", "cmd5", "cmd6"}));

    // The search box holds the focus after start-up, which makes cmd1 the default button.
    QCOMPARE(QApplication::focusWidget(), first);
    QCOMPARE(w.form.focus(), FocusTarget::Text1);
    QVERIFY(w.form.cmd1.isDefault());
    QVERIFY(w.find<cmd>("cmd1")->isDefault());

    // Tab: the user moves the focus, the model follows.
    QTest::keyClick(first, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), w.find("Combo1"));
    QCOMPARE(w.form.focus(), FocusTarget::Combo1);
    QVERIFY(!w.form.cmd1.isDefault());
    QVERIFY(!w.find<cmd>("cmd1")->isDefault());

    // The model moves the focus, the window follows.
    w.form.SetFocus(FocusTarget::Pane);
    QCOMPARE(QApplication::focusWidget(), w.find("text"));
    w.form.SetFocus(FocusTarget::Text1);
    QCOMPARE(QApplication::focusWidget(), first);
    QVERIFY(w.find<cmd>("cmd1")->isDefault());
}

void MainWindowTest::iconPressRunsTheCoupletTimer() {
    Window w;
    QWidget* icon = w.find("Image2");
    auto* timer = w.window.findChild<QTimer*>(QStringLiteral("Timer1"));
    QVERIFY(timer);
    QTest::mousePress(icon, Qt::RightButton, {}, QPoint(5, 5));
    QVERIFY(w.form.Timer1.enabled());
    QVERIFY(timer->isActive());
    QCOMPARE(timer->interval(), 2000);
    QTest::mouseRelease(icon, Qt::RightButton, {}, QPoint(5, 5));
    QVERIFY(!w.form.Timer1.enabled());
    QVERIFY(!timer->isActive());
}

void MainWindowTest::enterSearchesOnceAndColoursTheHits() {
    Window w;
    QVERIFY(w.start());
    // Each search turns the caption from "Ara" to "Durdur" once.
    int searches = 0;
    auto caption = std::make_shared<std::u16string>(w.form.cmd1.caption());
    w.form.cmd1.changed.add([&w, &searches, caption] {
        if (w.form.cmd1.caption() != *caption && w.form.cmd1.caption() == texts::kDurdur)
            ++searches;
        *caption = w.form.cmd1.caption();
    });
    auto* box = w.find<QLineEdit>("Text1");
    QTest::keyClicks(box, QStringLiteral("dost"));
    QCOMPARE(w.form.Text1.text(), std::u16string(u"dost"));
    QTest::keyClick(box, Qt::Key_Return);
    settle();

    QCOMPARE(searches, 1);
    const int hits = w.form.ram().List3().count();
    QVERIFY(hits > 0);
    QCOMPARE(w.find<QLabel>("Label7")->text(), QStringLiteral("%1 kayıt bulundu.").arg(hits));
    QVERIFY(!w.find("gizle")->isVisible());
    QCOMPARE(w.find<cmd>("cmd1")->Caption(), QStringLiteral("Ara"));

    // The pane shows the model's text, its hits coloured, and the top after Ctrl+Home.
    PaneView* pane = w.window.pane();
    QString expected = QString::fromStdU16String(w.form.text.Text());
    expected.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    QCOMPARE(pane->document()->toPlainText(), expected);
    QVERIFY(!w.form.text.spans().empty());
    QCOMPARE(pane->textCursor().position(), 0);
    const QImage shown = pane->viewport()->grab().toImage();
    QVERIFY(closest(shown, shown.rect(), 0xFF0000) <= 30);

    // Status line text in dark red.
    QVERIFY(closest(w.shot(), w.find("Label7")->geometry(), 0x800000) <= 12);
}

void MainWindowTest::longStatusReportKeepsItsEndsAndShowsAllAsTooltip() {
    Window w;
    auto* status = w.find<QLabel>("Label7");
    const QString report =
        QStringLiteral("Sure dosyası bulunamadı: /çok/uzun/bir/klasör/yolu/data/0.dos");
    w.form.Label7.setCaption(report.toStdU16String());
    QVERIFY(status->text() != report);
    QVERIFY(status->text().startsWith(QStringLiteral("Sure")));
    QVERIFY(status->text().endsWith(QStringLiteral("0.dos")));
    QVERIFY(status->fontMetrics().horizontalAdvance(status->text()) <= status->width());
    QCOMPARE(status->toolTip(), report);
    w.form.Label7.setCaption(u"3 kayıt bulundu.");
    QCOMPARE(status->text(), QStringLiteral("3 kayıt bulundu."));
    QVERIFY(status->toolTip().isEmpty());
}

void MainWindowTest::openListShowsEightEntriesInTheSelectorsColours() {
    Window w;
    QVERIFY(w.start());
    auto* chapters = w.find<QComboBox>("Combo1");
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
    chapters->hidePopup();
}

void MainWindowTest::inertChoiceDuringASearchSnapsBack() {
    Window w;
    QVERIFY(w.start());
    auto* chapters = w.find<QComboBox>("Combo1");
    const std::u16string shownBefore = w.form.text.Text();
    int shownDuring = -2;
    bool wasRunning = false;
    // Runs inside the first yield of the search.
    QTimer::singleShot(0, &w.window, [&] {
        wasRunning = w.form.readerRunning();
        QTest::keyClick(chapters, Qt::Key_Down);
        shownDuring = chapters->currentIndex();
    });
    QTest::keyClicks(w.find("Text1"), QStringLiteral("ve"));
    QTest::keyClick(w.find("Text1"), Qt::Key_Return);
    settle();
    QVERIFY(wasRunning);
    QCOMPARE(shownDuring, 0);
    QCOMPARE(w.form.Combo1.selectedIndex(), int16_t(0));
    QVERIFY(w.form.text.Text() != shownBefore); // the search went on to its hits

    // Once nothing runs, the same choice loads the next chapter.
    QTest::keyClick(chapters, Qt::Key_Down);
    QCOMPARE(chapters->currentIndex(), 1);
    QCOMPARE(w.form.Combo1.selectedIndex(), int16_t(1));
}

void MainWindowTest::progressCounterClickEndsTheProgram() {
    Window w;
    QVERIFY(w.start());
    QWidget* counter = w.find("Label3");
    QTest::mouseClick(counter, Qt::RightButton, {}, QPoint(5, 5));
    QVERIFY(!w.form.ended());
    QTest::mouseClick(counter, Qt::LeftButton, {}, QPoint(5, 5));
    QVERIFY(w.form.ended());
    QVERIFY(!w.window.isVisible());
}

void MainWindowTest::closeFromTheWindowSystemDuringASearchEndsTheProgram() {
    Window w;
    QVERIFY(w.start());
    w.form.typeText1(u"e");
    int yields = 0, yieldsAtClose = -1;
    w.platform.addYieldHook([&] {
        if (++yields == 200)
            QTimer::singleShot(0, &w.window, [&] {
                yieldsAtClose = yields;
                w.window.close();
            });
    });
    w.form.click(w.form.cmd1);
    QVERIFY(w.form.ended());
    QVERIFY(!w.window.isVisible());
    QCOMPARE(yields, yieldsAtClose); // no further yield: the search stopped at once
    QVERIFY(w.form.ram().List3().count() < 6000);
}

QTEST_MAIN(MainWindowTest)
#include "test_main_window.moc"
