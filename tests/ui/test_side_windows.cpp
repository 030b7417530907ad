// The side windows on screen: layout and texts, the About -> credits flow, one window per model,
// drags only from the right surface, one browser open per link click, the couplet's focus and
// the end of the program from the information window and from Kapat.
#include "windows/qt/SideWindowsView.h"

#include "FormHarness.h"
#include "app/Settings.h"
#include "app/Texts.h"
#include "controls/xptopbuttons.h"
#include "windows/qt/AboutWindow.h"
#include "windows/qt/CreditsWindow.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QDesktopServices>
#include <QLabel>
#include <QPointer>
#include <QUrl>
#include <QtTest>

#include <memory>

using namespace telvira;
using telvira::test::FormHarness;
using telvira::test::ScriptedPlatform;
using telvira::test::TempDataFolder;

namespace {

// The length goes along with the pointer, so the view needs no terminating zero, and the QString
// holds its own copy of the characters.
QString qstr(std::u16string_view s) {
    return QString::fromUtf16(s.data(), qsizetype(s.size()));
}

// Opens addresses the way the program on screen does, so a URL handler sees them.
struct DesktopPlatform : ScriptedPlatform {
    using ScriptedPlatform::ScriptedPlatform;
    // The scripted version runs first for its side effects and its result is dropped. The answer
    // comes from openUrl(), which passes the address to a handler set for its scheme, if there is
    // one, and otherwise to the desktop.
    bool openAddress(const std::u16string& address) override {
        ScriptedPlatform::openAddress(address);
        return QDesktopServices::openUrl(QUrl(qstr(address)));
    }
};

// Offers the members platform and form, which Screen and its tests reach through h. The order of
// declaration matters: the platform is built from the folder in data and the form from the
// platform, and they are destroyed in reverse.
struct DesktopHarness {
    TempDataFolder data;
    DesktopPlatform platform{data.programFolder()};
    Form1 form{platform};
};

// A main window with the side windows attached, over either harness.
template <class Harness = FormHarness> struct Screen {
    // Must stay declared before main. Members are destroyed in reverse order, so the main window
    // and the side windows below it go while the form they were attached to still exists.
    Harness h;
    QWidget main;

    Screen() {
        main.setGeometry(100, 100, 800, 600);
        attachSideWindows(h.form, &main);
        main.show();
    }
    // Side windows are windows of their own on screen but children of main in the object tree,
    // which is why findChild() reaches them. It gives null when there is no such window.
    QWidget* window(const char* name) { return main.findChild<QWidget*>(QLatin1String(name)); }
    // Looks up the window first because control names repeat: Label1, for one, exists in both
    // Form3 and Form4, and a search from main could return the wrong one. Null if either the
    // window or the control is missing.
    QWidget* control(const char* windowName, const char* name) {
        QWidget* w = window(windowName);
        return w ? w->findChild<QWidget*>(QLatin1String(name)) : nullptr;
    }
    // Shows the four models directly, without the buttons and timer that lead to them in use, so a
    // test can look into any window at once.
    void showAll() {
        h.form.form2.Show();
        h.form.form3.Show();
        h.form.form4.Show();
        h.form.form5.Show();
    }
};

// deleteLater() only posts an event, and a test function does not return to an event loop before
// its checks. This delivers the pending deletions, for all objects, so that a QPointer can then be
// tested for null.
void settleDeletes() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Stands in for the browser. QDesktopServices calls the slot by its name, "open", through the
// meta-object, so the class needs Q_OBJECT and the slot must keep its name and its QUrl parameter.
// Each call adds an entry, so a double opening shows as two.
class UrlReceiver : public QObject {
    Q_OBJECT
public:
    QStringList urls;
public slots:
    void open(const QUrl& url) { urls << url.toString(); }
};

} // namespace

// QtTest runs the private slots in order, and a slot with a partner named _data once for each row
// of it. Each run builds its own Screen, so no window or model state passes from one row to the
// next.
class SideWindowsTest : public QObject {
    Q_OBJECT

private slots:
    void layout_data();
    void layout();
    void texts_data();
    void texts();
    void windowsAreFramelessToolWindows();
    void aboutLeadsToCreditsAndBothClose();
    void repeatedShowingKeepsOneWindow();
    void dragStartsOnlyFromItsSurface_data();
    void dragStartsOnlyFromItsSurface();
    void movedWindowComesBackWhereItWasLeft();
    void linkClickOpensOnce_data();
    void linkClickOpensOnce();
    void coupletHandsFocusOnAndHides_data();
    void coupletHandsFocusOnAndHides();
    void informationWindowEndsProgram_data();
    void informationWindowEndsProgram();
    void kapatClosesEveryWindow();
};

void SideWindowsTest::layout_data() {
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("control");
    QTest::addColumn<QRect>("place"); // pixels, in the control's container

    struct Row {
        const char* window;
        const char* control;
        QRect place;
    };
    const Row rows[] = {
        // A thin frame of one pixel lies around the client area of the framed windows.
        {"Form3", "client", {1, 1, 416, 263}},     {"Form3", "Picture3", {264, 64, 145, 105}},
        {"Form3", "cmd1", {64, 80, 73, 20}},       {"Form3", "Label7", {16, 40, 129, 17}},
        {"Form3", "Label6", {16, 56, 129, 17}},    {"Form3", "Image1", {12, 8, 124, 29}},
        {"Form3", "Picture1", {0, 0, 465, 193}},   {"Form3", "xptopbuttons1", {392, 8, 21, 21}},
        {"Form3", "Picture2", {16, 64, 233, 105}}, {"Form3", "Label4", {8, 80, 217, 17}},
        {"Form3", "Label2", {8, 40, 209, 25}},     {"Form3", "Label1", {8, 8, 153, 17}},
        {"Form3", "Label3", {8, 200, 401, 73}},    {"Form4", "client", {1, 1, 501, 252}},
        {"Form4", "Frame1", {8, 40, 486, 37}},     {"Form4", "Frame2", {8, 80, 486, 37}},
        {"Form4", "Frame3", {8, 120, 486, 37}},    {"Form4", "Frame4", {8, 160, 486, 37}},
        {"Form4", "Frame5", {8, 200, 486, 37}},    {"Form4", "xptopbuttons1", {472, 8, 21, 21}},
        {"Form4", "Image1", {8, 6, 124, 29}},      {"Form4", "Label1", {8, 15, 129, 17}},
        {"Form4", "Label2", {144, 16, 161, 17}},   {"Form4", "Label5", {288, 16, 185, 17}},
        {"Form4", "Label4", {8, 15, 129, 17}},     {"Form4", "Label3", {144, 15, 121, 17}},
        {"Form4", "Label6", {296, 15, 177, 17}},   {"Form4", "Label9", {144, 15, 185, 17}},
        {"Form4", "Label7", {296, 15, 177, 17}},   {"Form4", "Label13", {296, 15, 177, 17}},
        {"Form2", "client", {1, 1, 574, 133}},     {"Form2", "Text1", {104, 40, 457, 57}},
        {"Form2", "Text2", {-32, 96, 17, 19}},     {"Form5", "client", {0, 0, 637, 480}},
        {"Form5", "Picture1", {0, 0, 641, 481}},
    };
    // The row name is made of window and control, for example "Form3 cmd1", because the control
    // name alone would not be unique.
    for (const Row& r : rows)
        QTest::addRow("%s %s", r.window, r.control)
            << QString::fromLatin1(r.window) << QString::fromLatin1(r.control) << r.place;
}

void SideWindowsTest::layout() {
    QFETCH(QString, window);
    QFETCH(QString, control);
    QFETCH(QRect, place);
    Screen<> s;
    s.showAll();
    QWidget* w = s.control(window.toLatin1(), control.toLatin1());
    QVERIFY(w);
    QCOMPARE(w->geometry(), place);
    // The client's offset is the frame's thickness, and it counts on both sides. Form3: 416 x 263
    // at (1, 1) needs a window of 418 x 265. Form5's client starts at (0, 0), so its window must
    // be exactly 637 x 480, without a frame.
    if (control == QLatin1String("client")) // nothing but the frame around the client area
        QCOMPARE(s.window(window.toLatin1())->size(),
                 place.size() + 2 * QSize(place.x(), place.y()));
}

void SideWindowsTest::texts_data() {
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("text");

    QTest::newRow("About name") << "Form3"
                                << "Label2" << QStringLiteral("Türkçe Telvira");
    QTest::newRow("About version") << "Form3"
                                   << "Label1" << QStringLiteral("Sürüm 1.1");
    QTest::newRow("About mail") << "Form3"
                                << "Label7" << qstr(settings::kMakerMail);
    QTest::newRow("About home page") << "Form3"
                                     << "Label6" << qstr(settings::kHomePage);
    QTest::newRow("About product page") << "Form3"
                                        << "Label4" << qstr(settings::kProductPage);
    // The credits labels are numbered out of line order; each must carry its own line's text.
    const char* const names[] = {"Label1", "Label4", "Label8", "Label11", "Label14"};
    const char* const roles[] = {"Label2", "Label3", "Label9", "Label10", "Label15"};
    const char* const mails[] = {"Label5", "Label6", "Label7", "Label12", "Label13"};
    // Index i picks one person and the three labels of that person's line: i = 2 expects the third
    // contributor's name in Label8, role in Label9 and mail in Label7. The three arrays and
    // kContributors must therefore keep the same order, with at least five entries each.
    for (int i = 0; i < 5; ++i) {
        const auto& who = settings::kContributors[std::size_t(i)];
        QTest::addRow("credits name %d", i + 1) << "Form4" << names[i] << qstr(who.name);
        QTest::addRow("credits role %d", i + 1) << "Form4" << roles[i] << qstr(who.role);
        QTest::addRow("credits mail %d", i + 1) << "Form4" << mails[i] << qstr(who.mail);
    }
}

void SideWindowsTest::texts() {
    QFETCH(QString, window);
    QFETCH(QString, control);
    QFETCH(QString, text);
    Screen<> s;
    s.showAll();
    // The cast gives null both for a missing control and for one that is not a QLabel, so the
    // check below covers the two cases.
    auto* label = qobject_cast<QLabel*>(s.control(window.toLatin1(), control.toLatin1()));
    QVERIFY(label);
    QCOMPARE(label->text(), text);
}

void SideWindowsTest::windowsAreFramelessToolWindows() {
    Screen<> s;
    s.showAll();
    for (const char* name : {"Form2", "Form3", "Form4", "Form5"}) {
        QWidget* w = s.window(name);
        QVERIFY2(w && w->isWindow() && w->isVisible(), name);
        QCOMPARE(w->windowType(), Qt::Tool);
        QVERIFY(w->windowFlags().testFlag(Qt::FramelessWindowHint));
    }
    // The first showing is centred on the main window.
    const QPoint off = s.window("Form3")->geometry().center() - s.main.frameGeometry().center();
    // Centres are whole pixels, and a side with an even length has no middle pixel, so rounding
    // may put the two centres a pixel apart on each axis. The message carries the actual offset.
    QVERIFY2(off.manhattanLength() <= 2,
             qPrintable(QStringLiteral("%1,%2").arg(off.x()).arg(off.y())));
}

void SideWindowsTest::aboutLeadsToCreditsAndBothClose() {
    Screen<> s;
    Form1& f = s.h.form;
    // The whole flow is driven from the main form's button and the windows' own controls. After
    // each step both the widget and its model are checked, since either could change without the
    // other.
    f.click(f.cmd2);
    QWidget* about = s.window("Form3");
    QVERIFY(about && about->isVisible() && f.form3.visible());

    QTest::mouseClick(s.control("Form3", "cmd1"), Qt::LeftButton);
    QWidget* credits = s.window("Form4");
    QVERIFY(credits && credits->isVisible() && f.form4.visible());
    QVERIFY(!about->isVisible() && !f.form3.visible());

    QTest::mouseClick(s.control("Form4", "xptopbuttons1"), Qt::LeftButton);
    QVERIFY(!credits->isVisible() && !f.form4.visible());

    // The windows were only hidden: the same About window comes back, the credits stay away.
    f.click(f.cmd2);
    // Comparing pointers shows that it is the same object and not a new window with the same name.
    QCOMPARE(s.window("Form3"), about);
    QVERIFY(about->isVisible() && !credits->isVisible());
    QTest::mouseClick(s.control("Form3", "xptopbuttons1"), Qt::LeftButton);
    QVERIFY(!about->isVisible() && !f.form3.visible());
}

void SideWindowsTest::repeatedShowingKeepsOneWindow() {
    Screen<> s;
    s.h.form.click(s.h.form.cmd2);
    s.h.form.click(s.h.form.cmd2);
    s.h.form.form3.Show();
    // Counts by type through the whole tree below main, so a second window would be found even if
    // it were hidden or had another name.
    QCOMPARE(s.main.findChildren<AboutWindow*>().size(), 1);
    QVERIFY(s.window("Form3")->isVisible());
}

void SideWindowsTest::dragStartsOnlyFromItsSurface_data() {
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("target");
    QTest::addColumn<QPoint>("at"); // in the target's pixels
    QTest::addColumn<bool>("rightHeld");
    QTest::addColumn<Qt::MouseButton>("button");
    QTest::addColumn<int>("moves");

    const QPoint header(100, 30); // no child of the header panel there
    QTest::newRow("About header, left") << "Form3"
                                        << "Picture1" << header << false << Qt::LeftButton << 1;
    QTest::newRow("About header, right") << "Form3"
                                         << "Picture1" << header << false << Qt::RightButton << 0;
    // The right button goes down first and stays down during the left press. A press with any
    // button besides the left one held must not start a drag.
    QTest::newRow("About header, left with right held")
        << "Form3"
        << "Picture1" << header << true << Qt::LeftButton << 0;
    QTest::newRow("About product panel")
        << "Form3"
        << "Picture2" << QPoint(200, 10) << false << Qt::LeftButton << 0;
    QTest::newRow("About label in product panel")
        << "Form3"
        << "Label2" << QPoint(5, 5) << false << Qt::LeftButton << 0;
    QTest::newRow("About close button")
        << "Form3"
        << "xptopbuttons1" << QPoint(10, 10) << false << Qt::LeftButton << 0;
    QTest::newRow("About maker panel")
        << "Form3"
        << "Picture3" << QPoint(140, 100) << false << Qt::LeftButton << 0;
    QTest::newRow("credits background, left")
        << "Form4"
        << "client" << QPoint(250, 20) << false << Qt::LeftButton << 1;
    QTest::newRow("credits background, right")
        << "Form4"
        << "client" << QPoint(250, 20) << false << Qt::RightButton << 0;
    // Qt hands a mouse press that a widget ignores on to its parent. Frame3 lies on the client
    // area, which does start drags, so this row and the two after it also make sure that a press
    // on a child does not get through to it.
    QTest::newRow("credits frame between labels")
        << "Form4"
        << "Frame3" << QPoint(140, 20) << false << Qt::LeftButton << 0;
    QTest::newRow("credits mail label") << "Form4"
                                        << "Label5" << QPoint(5, 5) << false << Qt::LeftButton << 0;
    QTest::newRow("credits logo") << "Form4"
                                  << "Image1" << QPoint(5, 5) << false << Qt::LeftButton << 0;
}

void SideWindowsTest::dragStartsOnlyFromItsSurface() {
    QFETCH(QString, window);
    QFETCH(QString, target);
    QFETCH(QPoint, at);
    QFETCH(bool, rightHeld);
    QFETCH(Qt::MouseButton, button);
    QFETCH(int, moves);
    Screen<> s;
    s.h.form.form3.Show();
    s.h.form.form4.Show();
    int count = 0;
    // Takes the place of the real move: it counts the request, moves nothing and reports success.
    // The counter is captured by reference, so both windows add to the same one.
    auto mover = [&count](QWidget*) {
        ++count;
        return true;
    };
    // Both windows get the counting mover whichever one the row presses, so a move started by the
    // wrong window would be counted too. They have to be shown first, as the pointers found here
    // are used unchecked.
    s.main.findChild<AboutWindow*>()->setMover(mover);
    s.main.findChild<CreditsWindow*>()->setMover(mover);

    QWidget* w = s.control(window.toLatin1(), target.toLatin1());
    QVERIFY(w);
    if (rightHeld)
        QTest::mousePress(w, Qt::RightButton, {}, at);
    QTest::mousePress(w, button, {}, at);
    QTest::mouseRelease(w, button, {}, at);
    if (rightHeld)
        QTest::mouseRelease(w, Qt::RightButton, {}, at);
    // An exact count: a press that asked for the move twice would fail as well.
    QCOMPARE(count, moves);
}

void SideWindowsTest::movedWindowComesBackWhereItWasLeft() {
    Screen<> s;
    Form1& f = s.h.form;
    f.click(f.cmd2);
    auto* about = s.main.findChild<AboutWindow*>();
    about->setMover([](QWidget*) { return false; }); // no system move: the window follows by hand
    // Taken after the first showing, which places the window, so that only the drag is measured.
    const QPoint before = about->pos();
    QWidget* header = s.control("Form3", "Picture1");
    QTest::mousePress(header, Qt::LeftButton, {}, QPoint(100, 30));
    QTest::mouseMove(header, QPoint(140, 50));
    QTest::mouseRelease(header, Qt::LeftButton, {}, QPoint(140, 50));
    QTest::mouseMove(header, QPoint(10, 10)); // after the release the window stays put
    // Pointer travel from (100, 30) to (140, 50) is (40, 20). The release is given in the header's
    // own pixels, and the header has moved by then, so on screen it lies a further (40, 20) along.
    // The expected position allows no shift for that.
    const QPoint moved = before + QPoint(40, 20);
    QCOMPARE(about->pos(), moved);

    QTest::mouseClick(s.control("Form3", "xptopbuttons1"), Qt::LeftButton);
    // Showing the window again must keep the dragged position and not centre it on the main window
    // as the first showing does.
    f.click(f.cmd2);
    QVERIFY(about->isVisible());
    QCOMPARE(about->pos(), moved);
}

void SideWindowsTest::linkClickOpensOnce_data() {
    QTest::addColumn<QString>("link");
    QTest::addColumn<Qt::MouseButton>("button");
    // The complete list of expected addresses, in order. An empty list means that the click must
    // open nothing.
    QTest::addColumn<QStringList>("opened");

    QTest::newRow("product page") << "Label4" << Qt::LeftButton
                                  << QStringList{qstr(settings::kProductPage)};
    // The label shows the address without the final slash, while the address opened has it.
    QTest::newRow("home page, with a slash")
        << "Label6" << Qt::LeftButton << QStringList{qstr(settings::kHomePage) + u'/'};
    QTest::newRow("right button") << "Label4" << Qt::RightButton << QStringList{};
    QTest::newRow("mail is no link") << "Label7" << Qt::LeftButton << QStringList{};
}

void SideWindowsTest::linkClickOpensOnce() {
    QFETCH(QString, link);
    QFETCH(Qt::MouseButton, button);
    QFETCH(QStringList, opened);
    // Needs the desktop platform: with the plain scripted one the address would not pass through
    // QDesktopServices here, and the receiver would stay empty.
    Screen<DesktopHarness> s;
    UrlReceiver receiver;
    // Handlers are set per scheme, so the receiver catches only https addresses. While it is set,
    // no real browser starts for them.
    QDesktopServices::setUrlHandler(QStringLiteral("https"), &receiver, "open");
    s.h.form.click(s.h.form.cmd2);
    QWidget* label = s.control("Form3", link.toLatin1());
    QTest::mouseClick(label, button);
    // The handler is global to the program and points to a local object. It is removed before the
    // checks because a failing QCOMPARE returns at once and would leave it set for the next row.
    QDesktopServices::unsetUrlHandler(QStringLiteral("https"));

    QCOMPARE(receiver.urls, opened);
    QVERIFY(s.window("Form3")->isVisible());
    // Rows that open nothing skip the cursor check, the right-button row on Label4 among them,
    // although its label is a link.
    if (!opened.isEmpty())
        QCOMPARE(label->cursor().pixmap().size(), QSize(32, 32)); // the pointing hand
}

void SideWindowsTest::coupletHandsFocusOnAndHides_data() {
    QTest::addColumn<QString>("action");
    QTest::newRow("key") << "key";
    QTest::newRow("Tab key") << "tab";
    QTest::newRow("click on the text") << "text";
    QTest::newRow("click on the background") << "background";
}

void SideWindowsTest::coupletHandsFocusOnAndHides() {
    QFETCH(QString, action);
    Screen<> s;
    Form1& f = s.h.form;
    f.pressImage2(1); // the press held on the icon until the timer's tick
    // Calls the tick directly, so the test does not wait for a real timer.
    f.tickTimer1();
    QWidget* couplet = s.window("Form2");
    QVERIFY(couplet && couplet->isVisible());
    // QApplication::focusWidget() reports a widget only in the active window, so the focus checks
    // below would fail if they ran before activation.
    QVERIFY(QTest::qWaitForWindowActive(couplet));
    QWidget* text1 = s.control("Form2", "Text1");
    QWidget* text2 = s.control("Form2", "Text2");
    // Text2 holds the focus although it cannot be seen: at x = -32 with a width of 17 it ends left
    // of the client area. It is there to receive the keys.
    QCOMPARE(QApplication::focusWidget(), text2);
    QCOMPARE(f.form2.focus(), Form2::Focus::Text2);
    // Focus given to the visible text must go straight back to Text2, and this alone must not hide
    // the window.
    text1->setFocus();
    QCOMPARE(QApplication::focusWidget(), text2);
    QVERIFY(couplet->isVisible());

    // Each action is sent where Qt would deliver it: keys to the focus holder, and a click on the
    // text to the scroll area's viewport, which receives the mouse events in place of the area
    // itself. Tab has its own row because Qt normally uses it up for moving the focus.
    if (action == QLatin1String("key"))
        QTest::keyClick(text2, Qt::Key_A);
    else if (action == QLatin1String("tab"))
        QTest::keyClick(text2, Qt::Key_Tab);
    else if (action == QLatin1String("text"))
        QTest::mouseClick(qobject_cast<QAbstractScrollArea*>(text1)->viewport(), Qt::LeftButton);
    else
        QTest::mouseClick(s.control("Form2", "client"), Qt::LeftButton, {}, QPoint(20, 20));
    QVERIFY(!f.form2.visible());
    QVERIFY(!couplet->isVisible());
    // Hidden but still loaded: the couplet's model is kept after the window goes away.
    QVERIFY(f.form2.loaded());
}

void SideWindowsTest::informationWindowEndsProgram_data() {
    QTest::addColumn<QString>("action");
    QTest::newRow("key on the picture") << "key";
    QTest::newRow("Tab on the picture") << "tab";
    QTest::newRow("key on the window") << "window key";
    QTest::newRow("click on the picture") << "click";
}

void SideWindowsTest::informationWindowEndsProgram() {
    QFETCH(QString, action);
    Screen<> s;
    Form1& f = s.h.form;
    // The argument "info" brings up the information window at start-up.
    QVERIFY(f.Initialize(u"info"));
    // A QPointer, because the window is deleted by the end of the test: it turns null then, where
    // a plain pointer would dangle.
    QPointer<QWidget> info = s.window("Form5");
    QVERIFY(info && info->isVisible());
    QWidget* picture = s.control("Form5", "Picture1");

    if (action == QLatin1String("key"))
        QTest::keyClick(picture, Qt::Key_Space);
    else if (action == QLatin1String("tab"))
        QTest::keyClick(picture, Qt::Key_Tab);
    else if (action == QLatin1String("window key"))
        QTest::keyClick(info.data(), Qt::Key_Escape);
    else
        QTest::mouseClick(picture, Qt::LeftButton);
    QVERIFY(f.ended());
    // Exactly one call: a key or click must not end the program a second time while the window is
    // closing.
    QCOMPARE(s.h.platform.endCalls, 1);
    settleDeletes();
    QVERIFY(info.isNull());
}

void SideWindowsTest::kapatClosesEveryWindow() {
    Screen<> s;
    Form1& f = s.h.form;
    f.form2.Show();
    f.click(f.cmd2);
    // Leaves the windows in different states, two visible and one hidden, so that the closing is
    // tested on both kinds.
    f.sideWindowEvent([&] { f.form3.clickHakkinda(); }); // About now hidden, credits shown
    QList<QPointer<QWidget>> windows{s.window("Form2"), s.window("Form3"), s.window("Form4")};
    // Makes sure that all three windows exist at this point. Otherwise the null checks at the end
    // would pass without anything having been deleted.
    for (const auto& w : windows)
        QVERIFY(w);

    f.click(f.cmd4);
    QVERIFY(f.ended());
    // Right after the click a window may already be gone or may only be hidden with its deletion
    // pending; both are accepted. Once the deletions have run, each pointer must be null.
    for (const auto& w : windows)
        QVERIFY(!w || !w->isVisible());
    settleDeletes();
    for (const auto& w : windows)
        QVERIFY(w.isNull());
}

// Creates the QApplication that widgets need and runs the test class. The .moc file is included
// after it because the Q_OBJECT classes are defined in this source file and not in a header.
QTEST_MAIN(SideWindowsTest)
#include "test_side_windows.moc"
