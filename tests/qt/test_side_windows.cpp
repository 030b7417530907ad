// SPDX-License-Identifier: GPL-3.0-or-later
// The side windows on screen: layout and texts, the About -> credits flow, one window per model,
// drags only from the right surface, one browser open per link click (double clicks included),
// the couplet's focus, the end of the program from the information window and from the close
// button, the keyboard in About and credits, and the window system's close.
#include "qt/sidewindows/SideWindowsView.h"

#include "FormHarness.h"
#include "UiTestSupport.h"
#include "core/form/Settings.h"
#include "core/text/Texts.h"
#include "qt/sidewindows/AboutWindow.h"
#include "qt/sidewindows/CreditsWindow.h"
#include "qt/widgets/CaptionButton.h"
#include "qt/widgets/SkinnedButton.h"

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

// The length is passed along because a string view need not end in a null character. The QString
// holds its own copy.
QString qstr(std::u16string_view s) {
    return QString::fromUtf16(s.data(), qsizetype(s.size()));
}

// Opens addresses the way the program on screen does, so a URL handler sees them.
struct DesktopPlatform : ScriptedPlatform {
    using ScriptedPlatform::ScriptedPlatform;
    // The scripted platform handles the call first and its result is dropped. What comes back is
    // whether QDesktopServices opened the address, which a handler set with setUrlHandler can
    // answer in place of a real browser.
    bool openAddress(const std::u16string& address) override {
        ScriptedPlatform::openAddress(address);
        return QDesktopServices::openUrl(QUrl(qstr(address)));
    }
};

// The order of the members matters: the platform is built from the data folder, the form from the
// platform and the event table from the form. They are destroyed in the reverse order.
struct DesktopHarness {
    TempDataFolder data;
    DesktopPlatform platform{data.programFolder()};
    MainForm form{platform};
    EventTable events{form};
};

// A main window with the side windows attached, over either harness.
template <class Harness = FormHarness> struct Screen {
    // Declared before the main widget so that it outlives it: the widgets are torn down while the
    // form they were attached to still exists.
    Harness h;
    QWidget main;

    Screen() {
        // The place is fixed before anything is shown, since a side window's first showing is
        // centred on this widget.
        main.setGeometry(100, 100, 800, 600);
        attachSideWindows(h.form, &main);
        main.show();
    }
    // Searches the main widget's whole tree of children and gives null when nothing has that name.
    QWidget* window(const char* name) { return main.findChild<QWidget*>(QLatin1String(name)); }
    // The search starts inside the named window, because names such as "closeBox", "logo" and
    // "client" occur in more than one of them. An unknown window gives null, just as an unknown
    // control does.
    QWidget* control(const char* windowName, const char* name) {
        QWidget* w = window(windowName);
        return w ? w->findChild<QWidget*>(QLatin1String(name)) : nullptr;
    }
    // Goes through the form's models rather than the widgets, so the tests also cover the way from
    // a model's show() to a window on screen. The information window comes last.
    void showAll() {
        h.form.coupletForm.show();
        h.form.aboutForm.show();
        h.form.creditsForm.show();
        h.form.infoForm.show();
    }
};

// A deleteLater() takes effect only when its posted event is delivered, and a test body does not
// return to the event loop by itself. This delivers those events at once, for every object, so
// that a QPointer can then be checked for null.
void settleDeletes() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace

// Each test builds its own Screen, so no state passes from one to the next or between data rows. A
// test usually acts on one side, the form's models or the widgets, and then checks both: a
// window's visibility has to agree with its model's visible().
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
    void quitClosesEveryWindow();
    void doubleClickOnALinkOpensOnce();
    void tabReachesTheLinksAndTheButtons();
    void enterOrSpaceOnALinkOpensOnce_data();
    void enterOrSpaceOnALinkOpensOnce();
    void enterPressesTheFocusedButton();
    void escapeOrTheWindowSystemClosesAsItsOwnClose_data();
    void escapeOrTheWindowSystemClosesAsItsOwnClose();
    void showingAShownWindowBringsItForward();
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
    // A widget's geometry is relative to its parent. That is why name1 and name2 can share (8, 15,
    // 129, 17): each is placed within its own contributor's frame, not within the window.
    const Row rows[] = {
        // A thin frame of one pixel lies around the client area of the framed windows.
        {"aboutWindow", "client", {1, 1, 416, 263}},
        {"aboutWindow", "makerPanel", {264, 64, 145, 105}},
        {"aboutWindow", "creditsButton", {64, 80, 73, 20}},
        {"aboutWindow", "makerMail", {16, 40, 129, 17}},
        {"aboutWindow", "homeLink", {16, 56, 129, 17}},
        {"aboutWindow", "logo", {12, 8, 124, 29}},
        {"aboutWindow", "header", {0, 0, 465, 193}},
        {"aboutWindow", "closeBox", {392, 8, 21, 21}},
        {"aboutWindow", "productPanel", {16, 64, 233, 105}},
        {"aboutWindow", "productLink", {8, 80, 217, 17}},
        {"aboutWindow", "productName", {8, 40, 209, 25}},
        {"aboutWindow", "version", {8, 8, 153, 17}},
        {"aboutWindow", "legalText", {8, 200, 401, 73}},
        {"creditsWindow", "client", {1, 1, 501, 252}},
        {"creditsWindow", "contributor1", {8, 40, 486, 37}},
        {"creditsWindow", "contributor2", {8, 80, 486, 37}},
        {"creditsWindow", "contributor3", {8, 120, 486, 37}},
        {"creditsWindow", "contributor4", {8, 160, 486, 37}},
        {"creditsWindow", "contributor5", {8, 200, 486, 37}},
        {"creditsWindow", "closeBox", {472, 8, 21, 21}},
        {"creditsWindow", "logo", {8, 6, 124, 29}},
        {"creditsWindow", "name1", {8, 15, 129, 17}},
        {"creditsWindow", "role1", {144, 16, 161, 17}},
        {"creditsWindow", "mail1", {288, 16, 185, 17}},
        {"creditsWindow", "name2", {8, 15, 129, 17}},
        {"creditsWindow", "role2", {144, 15, 121, 17}},
        {"creditsWindow", "mail2", {296, 15, 177, 17}},
        {"creditsWindow", "role3", {144, 15, 185, 17}},
        {"creditsWindow", "mail3", {296, 15, 177, 17}},
        {"creditsWindow", "mail5", {296, 15, 177, 17}},
        {"coupletWindow", "client", {1, 1, 574, 133}},
        {"coupletWindow", "coupletText", {104, 40, 457, 57}},
        {"coupletWindow", "keyCatcher", {-32, 96, 17, 19}},
        {"infoWindow", "client", {0, 0, 637, 480}},
        {"infoWindow", "photo", {0, 0, 641, 481}},
    };
    // The row's name joins window and control, as a control's name alone would not tell the two
    // "closeBox" rows apart.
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
    // The client's offset is the frame's width, counted on both sides. For the About window 416 x
    // 263 at (1, 1) asks for a window of 418 x 265; the information window's client lies at (0,
    // 0), so its window must be exactly 637 x 480.
    if (control == QLatin1String("client")) // nothing but the frame around the client area
        QCOMPARE(s.window(window.toLatin1())->size(),
                 place.size() + 2 * QSize(place.x(), place.y()));
}

void SideWindowsTest::texts_data() {
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("text");

    QTest::newRow("About name") << "aboutWindow"
                                << "productName" << QStringLiteral("Türkçe Telvira");
    QTest::newRow("About version") << "aboutWindow"
                                   << "version" << QStringLiteral("Sürüm 1.1");
    QTest::newRow("About mail") << "aboutWindow"
                                << "makerMail" << qstr(settings::kMakerMail);
    QTest::newRow("About home page") << "aboutWindow"
                                     << "homeLink" << qstr(settings::kHomePage);
    QTest::newRow("About product page") << "aboutWindow"
                                        << "productLink" << qstr(settings::kProductPage);
    // The credits labels are numbered out of line order; each must carry its own line's text.
    const char* const names[] = {"name1", "name2", "name3", "name4", "name5"};
    const char* const roles[] = {"role1", "role2", "role3", "role4", "role5"};
    const char* const mails[] = {"mail1", "mail2", "mail3", "mail4", "mail5"};
    // Label numbers start at 1 and the contributors at 0, so name1, role1 and mail1 must all show
    // entry 0. A label wired to a neighbour's entry fails in its own row.
    for (int i = 0; i < 5; ++i) {
        const auto& who = settings::kContributors[std::size_t(i)];
        QTest::addRow("credits name %d", i + 1) << "creditsWindow" << names[i] << qstr(who.name);
        QTest::addRow("credits role %d", i + 1) << "creditsWindow" << roles[i] << qstr(who.role);
        QTest::addRow("credits mail %d", i + 1) << "creditsWindow" << mails[i] << qstr(who.mail);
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
    for (const char* name : {"coupletWindow", "aboutWindow", "creditsWindow", "infoWindow"}) {
        QWidget* w = s.window(name);
        QVERIFY2(w && w->isWindow() && w->isVisible(), name);
        QCOMPARE(w->windowType(), Qt::Tool);
        QVERIFY(w->windowFlags().testFlag(Qt::FramelessWindowHint));
    }
    // The first showing is centred on the main window.
    const QPoint off =
        s.window("aboutWindow")->geometry().center() - s.main.frameGeometry().center();
    // Centres are whole pixels, so an odd and an even size cannot meet exactly. One pixel off on
    // each axis is let through: an offset of (1, 1) has length 2.
    QVERIFY2(off.manhattanLength() <= 2,
             qPrintable(QStringLiteral("%1,%2").arg(off.x()).arg(off.y())));
}

// Follows the whole round by real clicks on the widgets, and after each step compares the window
// with its model, so that neither can change without the other.
void SideWindowsTest::aboutLeadsToCreditsAndBothClose() {
    Screen<> s;
    MainForm& f = s.h.form;
    f.click(f.aboutButton);
    QWidget* about = s.window("aboutWindow");
    QVERIFY(about && about->isVisible() && f.aboutForm.visible());

    QTest::mouseClick(s.control("aboutWindow", "creditsButton"), Qt::LeftButton);
    QWidget* credits = s.window("creditsWindow");
    QVERIFY(credits && credits->isVisible() && f.creditsForm.visible());
    QVERIFY(!about->isVisible() && !f.aboutForm.visible());

    QTest::mouseClick(s.control("creditsWindow", "closeBox"), Qt::LeftButton);
    QVERIFY(!credits->isVisible() && !f.creditsForm.visible());

    // The windows were only hidden: the same About window comes back, the credits stay away.
    f.click(f.aboutButton);
    // Comparing the pointers shows that the window was kept. A newly built one would pass the
    // visibility checks too, but would have lost its place.
    QCOMPARE(s.window("aboutWindow"), about);
    QVERIFY(about->isVisible() && !credits->isVisible());
    QTest::mouseClick(s.control("aboutWindow", "closeBox"), Qt::LeftButton);
    QVERIFY(!about->isVisible() && !f.aboutForm.visible());
}

// Asks for the window three times, twice through the main window's button and once straight from
// the model. Counting by class also finds a second window that is hidden.
void SideWindowsTest::repeatedShowingKeepsOneWindow() {
    Screen<> s;
    s.h.form.click(s.h.form.aboutButton);
    s.h.form.click(s.h.form.aboutButton);
    s.h.form.aboutForm.show();
    QCOMPARE(s.main.findChildren<AboutWindow*>().size(), 1);
    QVERIFY(s.window("aboutWindow")->isVisible());
}

void SideWindowsTest::dragStartsOnlyFromItsSurface_data() {
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("target");
    QTest::addColumn<QPoint>("at"); // in the target's pixels
    // True when the right button is already down as the tested button is pressed.
    QTest::addColumn<bool>("rightHeld");
    QTest::addColumn<Qt::MouseButton>("button");
    // How often the window's mover must be called: 1 where a drag starts, 0 where the press
    // belongs to something else.
    QTest::addColumn<int>("moves");

    const QPoint header(100, 30); // no child of the header panel there
    QTest::newRow("About header, left") << "aboutWindow"
                                        << "header" << header << false << Qt::LeftButton << 1;
    QTest::newRow("About header, right") << "aboutWindow"
                                         << "header" << header << false << Qt::RightButton << 0;
    QTest::newRow("About header, left with right held")
        << "aboutWindow"
        << "header" << header << true << Qt::LeftButton << 0;
    QTest::newRow("About product panel")
        << "aboutWindow"
        << "productPanel" << QPoint(200, 10) << false << Qt::LeftButton << 0;
    QTest::newRow("About label in product panel")
        << "aboutWindow"
        << "productName" << QPoint(5, 5) << false << Qt::LeftButton << 0;
    QTest::newRow("About close button")
        << "aboutWindow"
        << "closeBox" << QPoint(10, 10) << false << Qt::LeftButton << 0;
    QTest::newRow("About maker panel")
        << "aboutWindow"
        << "makerPanel" << QPoint(140, 100) << false << Qt::LeftButton << 0;
    QTest::newRow("credits background, left")
        << "creditsWindow"
        << "client" << QPoint(250, 20) << false << Qt::LeftButton << 1;
    QTest::newRow("credits background, right")
        << "creditsWindow"
        << "client" << QPoint(250, 20) << false << Qt::RightButton << 0;
    QTest::newRow("credits frame between labels")
        << "creditsWindow"
        << "contributor3" << QPoint(140, 20) << false << Qt::LeftButton << 0;
    QTest::newRow("credits mail label") << "creditsWindow"
                                        << "mail1" << QPoint(5, 5) << false << Qt::LeftButton << 0;
    QTest::newRow("credits logo") << "creditsWindow"
                                  << "logo" << QPoint(5, 5) << false << Qt::LeftButton << 0;
}

void SideWindowsTest::dragStartsOnlyFromItsSurface() {
    QFETCH(QString, window);
    QFETCH(QString, target);
    QFETCH(QPoint, at);
    QFETCH(bool, rightHeld);
    QFETCH(Qt::MouseButton, button);
    QFETCH(int, moves);
    Screen<> s;
    s.h.form.aboutForm.show();
    s.h.form.creditsForm.show();
    int count = 0;
    // Stands in for the window system's move. It returns true to say that the move was taken over,
    // so the window does not go on to follow the pointer by hand, and the count alone tells
    // whether a drag began.
    auto mover = [&count](QWidget*) {
        ++count;
        return true;
    };
    // Both windows share one counter, so a drag started in the wrong window would show as well.
    s.main.findChild<AboutWindow*>()->setMover(mover);
    s.main.findChild<CreditsWindow*>()->setMover(mover);

    QWidget* w = s.control(window.toLatin1(), target.toLatin1());
    QVERIFY(w);
    // The right button goes down first and comes up last, so it is held for the whole of the left
    // press and release.
    if (rightHeld)
        QTest::mousePress(w, Qt::RightButton, {}, at);
    QTest::mousePress(w, button, {}, at);
    QTest::mouseRelease(w, button, {}, at);
    if (rightHeld)
        QTest::mouseRelease(w, Qt::RightButton, {}, at);
    QCOMPARE(count, moves);
}

// Covers the move by hand, used when the system declines it, and then that hiding and showing
// again leaves the window in its place.
void SideWindowsTest::movedWindowComesBackWhereItWasLeft() {
    Screen<> s;
    MainForm& f = s.h.form;
    f.click(f.aboutButton);
    auto* about = s.main.findChild<AboutWindow*>();
    about->setMover([](QWidget*) { return false; }); // no system move: the window follows by hand
    const QPoint before = about->pos();
    QWidget* header = s.control("aboutWindow", "header");
    QTest::mousePress(header, Qt::LeftButton, {}, QPoint(100, 30));
    // The pointer goes from (100, 30) to (140, 50) in the header, so the window has to move by
    // (40, 20).
    QTest::mouseMove(header, QPoint(140, 50));
    QTest::mouseRelease(header, Qt::LeftButton, {}, QPoint(140, 50));
    QTest::mouseMove(header, QPoint(10, 10)); // after the release the window stays put
    const QPoint moved = before + QPoint(40, 20);
    QCOMPARE(about->pos(), moved);

    QTest::mouseClick(s.control("aboutWindow", "closeBox"), Qt::LeftButton);
    f.click(f.aboutButton);
    QVERIFY(about->isVisible());
    // Only the first showing centres the window. Centring it again here would bring back the old
    // position and fail.
    QCOMPARE(about->pos(), moved);
}

void SideWindowsTest::linkClickOpensOnce_data() {
    QTest::addColumn<QString>("link");
    QTest::addColumn<Qt::MouseButton>("button");
    QTest::addColumn<QStringList>("opened");

    QTest::newRow("product page") << "productLink" << Qt::LeftButton
                                  << QStringList{qstr(settings::kProductPage)};
    // The address opened differs from the text on the label: the label shows the home page without
    // the closing slash, and the slash is added on opening.
    QTest::newRow("home page, with a slash")
        << "homeLink" << Qt::LeftButton << QStringList{qstr(settings::kHomePage) + u'/'};
    QTest::newRow("right button") << "productLink" << Qt::RightButton << QStringList{};
    QTest::newRow("mail is no link") << "makerMail" << Qt::LeftButton << QStringList{};
}

void SideWindowsTest::linkClickOpensOnce() {
    QFETCH(QString, link);
    QFETCH(Qt::MouseButton, button);
    QFETCH(QStringList, opened);
    // This harness is needed because its platform passes addresses on to QDesktopServices, where
    // the handler below is waiting.
    Screen<DesktopHarness> s;
    UrlReceiver receiver;
    // The handler holds for the whole process and for the one scheme named. Qt calls the
    // receiver's method by its name, so "open" has to match a slot of UrlReceiver.
    QDesktopServices::setUrlHandler(QStringLiteral("https"), &receiver, "open");
    s.h.form.click(s.h.form.aboutButton);
    QWidget* label = s.control("aboutWindow", link.toLatin1());
    QTest::mouseClick(label, button);
    // Taken out before the first check, since a failing QCOMPARE leaves the function at once and
    // would skip this line.
    QDesktopServices::unsetUrlHandler(QStringLiteral("https"));

    QCOMPARE(receiver.urls, opened);
    QVERIFY(s.window("aboutWindow")->isVisible());
    // Rows that open nothing are left out, as one of them uses a label that is no link.
    if (!opened.isEmpty())
        QCOMPARE(label->cursor().pixmap().size(), QSize(32, 32)); // the pointing hand
}

void SideWindowsTest::coupletHandsFocusOnAndHides_data() {
    QTest::addColumn<QString>("action");
    QTest::newRow("key") << "key";
    // Tab has a row of its own because Qt normally uses it to move the focus before a widget sees
    // it as a plain key. Here it has to close the window like any other key.
    QTest::newRow("Tab key") << "tab";
    QTest::newRow("click on the text") << "text";
    QTest::newRow("click on the background") << "background";
}

void SideWindowsTest::coupletHandsFocusOnAndHides() {
    QFETCH(QString, action);
    Screen<> s;
    MainForm& f = s.h.form;
    f.pressTitleIcon(1); // the press held on the icon until the timer's tick
    // The tick is called directly, so the test does not wait for a real timer. The couplet appears
    // only after both the press and the tick.
    f.tickHoldTimer();
    QWidget* couplet = s.window("coupletWindow");
    QVERIFY(couplet && couplet->isVisible());
    // The application's focus widget belongs to the active window, so the focus checks below mean
    // nothing until this window is active.
    QVERIFY(QTest::qWaitForWindowActive(couplet));
    QWidget* coupletText = s.control("coupletWindow", "coupletText");
    QWidget* text2 = s.control("coupletWindow", "keyCatcher");
    QCOMPARE(QApplication::focusWidget(), text2);
    QCOMPARE(f.coupletForm.focus(), CoupletForm::Focus::KeyCatcher);
    // The text must not keep the focus: it goes straight back to the key catcher, and this change
    // of focus must not be taken for a reason to hide the window.
    coupletText->setFocus();
    QCOMPARE(QApplication::focusWidget(), text2);
    QVERIFY(couplet->isVisible());

    // Mouse events for a scroll area arrive at its viewport, so the click on the text is sent
    // there. The background click at (20, 20) is clear of the text, which begins at (104, 40).
    if (action == QLatin1String("key"))
        QTest::keyClick(text2, Qt::Key_A);
    else if (action == QLatin1String("tab"))
        QTest::keyClick(text2, Qt::Key_Tab);
    else if (action == QLatin1String("text"))
        QTest::mouseClick(qobject_cast<QAbstractScrollArea*>(coupletText)->viewport(),
                          Qt::LeftButton);
    else
        QTest::mouseClick(s.control("coupletWindow", "client"), Qt::LeftButton, {}, QPoint(20, 20));
    QVERIFY(!f.coupletForm.visible());
    QVERIFY(!couplet->isVisible());
    // Hidden but still loaded: the model is kept for the next showing.
    QVERIFY(f.coupletForm.loaded());
}

void SideWindowsTest::informationWindowEndsProgram_data() {
    QTest::addColumn<QString>("action");
    QTest::newRow("key on the picture") << "key";
    QTest::newRow("Tab on the picture") << "tab";
    QTest::newRow("key on the window") << "window key";
    QTest::newRow("click on the picture") << "click";
    QTest::newRow("closed by the window system") << "close";
}

// Every way out of this window has to end the program, and to end it once.
void SideWindowsTest::informationWindowEndsProgram() {
    QFETCH(QString, action);
    Screen<> s;
    MainForm& f = s.h.form;
    QVERIFY(f.initialize(u"info"));
    // A QPointer turns null when its object is deleted, so it can still be asked after the window
    // is gone. A plain pointer would be left dangling.
    QPointer<QWidget> info = s.window("infoWindow");
    QVERIFY(info && info->isVisible());
    QWidget* picture = s.control("infoWindow", "photo");

    if (action == QLatin1String("key"))
        QTest::keyClick(picture, Qt::Key_Space);
    else if (action == QLatin1String("tab"))
        QTest::keyClick(picture, Qt::Key_Tab);
    else if (action == QLatin1String("window key"))
        QTest::keyClick(info.data(), Qt::Key_Escape);
    else if (action == QLatin1String("close"))
        info->close();
    else
        QTest::mouseClick(picture, Qt::LeftButton);
    QVERIFY(f.ended());
    // Ending the program also closes this window. That close must not count as a second request to
    // end, not even in the row where the close came first.
    QCOMPARE(s.h.platform.endCalls, 1);
    settleDeletes();
    QVERIFY(info.isNull());
}

void SideWindowsTest::quitClosesEveryWindow() {
    Screen<> s;
    MainForm& f = s.h.form;
    f.coupletForm.show();
    f.click(f.aboutButton);
    // Leaves the windows in different states, so that quitting is tried on a hidden window as well
    // as on shown ones.
    f.sideWindowEvent([&] { f.aboutForm.clickCreditsButton(); }); // About now hidden, credits shown
    QList<QPointer<QWidget>> windows{s.window("coupletWindow"), s.window("aboutWindow"),
                                     s.window("creditsWindow")};
    // Without this check a window that was never created would pass the null checks at the end.
    for (const auto& w : windows)
        QVERIFY(w);

    f.click(f.closeButton);
    QVERIFY(f.ended());
    // At this point a window may already be deleted or only be waiting for it; either way none may
    // still be on screen. After the pending deletions all must be gone.
    for (const auto& w : windows)
        QVERIFY(!w || !w->isVisible());
    settleDeletes();
    for (const auto& w : windows)
        QVERIFY(w.isNull());
}

void SideWindowsTest::doubleClickOnALinkOpensOnce() {
    Screen<DesktopHarness> s;
    UrlReceiver receiver;
    QDesktopServices::setUrlHandler(QStringLiteral("https"), &receiver, "open");
    s.h.form.click(s.h.form.aboutButton);
    QWidget* link = s.control("aboutWindow", "productLink");
    // As the window system sends a double click: press, release, double-click press, release.
    for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease,
                              QEvent::MouseButtonDblClick, QEvent::MouseButtonRelease}) {
        // A mouse event carries the buttons held after it: the left one for both kinds of press,
        // none for a release. sendEvent delivers each event before the next is made, so the order
        // is kept.
        const bool down = type != QEvent::MouseButtonRelease;
        QMouseEvent e(type, QPointF(5, 5), link->mapToGlobal(QPointF(5, 5)), Qt::LeftButton,
                      down ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(link, &e);
    }
    QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
    // Two presses and two releases reach the link, yet the list must hold the address a single
    // time.
    QCOMPARE(receiver.urls, QStringList{qstr(settings::kProductPage)});
}

void SideWindowsTest::tabReachesTheLinksAndTheButtons() {
    Screen<> s;
    s.h.form.click(s.h.form.aboutButton);
    QWidget* about = s.window("aboutWindow");
    QVERIFY(QTest::qWaitForWindowActive(about));
    // The window opens on its push button, without a mark until the keyboard is used.
    QTRY_COMPARE(QApplication::focusWidget(), s.control("aboutWindow", "creditsButton"));
    QVERIFY(!qobject_cast<SkinnedButton*>(QApplication::focusWidget())->focusMarkShown());
    QStringList order;
    // Six stops make the full ring, so the sixth Tab ends on the credits button where the round
    // began. Each key goes to the widget that has the focus at that moment.
    for (int i = 0; i < 6; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        order << QApplication::focusWidget()->objectName();
    }
    // The version and the mail address too, so that a reader says them.
    QCOMPARE(order, (QStringList{"closeBox", "version", "productLink", "makerMail", "homeLink",
                                 "creditsButton"}));
    QVERIFY(qobject_cast<LinkLabel*>(s.control("aboutWindow", "productLink")));
    // One step back from the credits button is the home link, the stop before it in the ring.
    // Having been reached by keyboard, it has to show its focus mark.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ShiftModifier);
    auto* home = qobject_cast<LinkLabel*>(QApplication::focusWidget());
    QVERIFY(home && home->focusMarkShown());
}

void SideWindowsTest::enterOrSpaceOnALinkOpensOnce_data() {
    QTest::addColumn<QString>("link");
    QTest::addColumn<int>("key");
    QTest::addColumn<QStringList>("opened");
    QTest::newRow("Enter on the product page")
        << "productLink" << int(Qt::Key_Return) << QStringList{qstr(settings::kProductPage)};
    QTest::newRow("Space on the home page")
        << "homeLink" << int(Qt::Key_Space) << QStringList{qstr(settings::kHomePage) + u'/'};
    QTest::newRow("another key") << "homeLink" << int(Qt::Key_A) << QStringList{};
}

void SideWindowsTest::enterOrSpaceOnALinkOpensOnce() {
    QFETCH(QString, link);
    QFETCH(int, key);
    QFETCH(QStringList, opened);
    Screen<DesktopHarness> s;
    UrlReceiver receiver;
    QDesktopServices::setUrlHandler(QStringLiteral("https"), &receiver, "open");
    s.h.form.click(s.h.form.aboutButton);
    QWidget* label = s.control("aboutWindow", link.toLatin1());
    QTest::keyPress(label, Qt::Key(key));
    // The last argument marks this as an auto-repeat, the event a key held down keeps sending. It
    // falls between the press and the release and must not open the address again.
    QKeyEvent held(QEvent::KeyPress, key, Qt::NoModifier, QString(), true);
    QApplication::sendEvent(label, &held);
    QTest::keyRelease(label, Qt::Key(key));
    QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
    QCOMPARE(receiver.urls, opened);
    QVERIFY(s.window("aboutWindow")->isVisible());
}

void SideWindowsTest::enterPressesTheFocusedButton() {
    Screen<> s;
    MainForm& f = s.h.form;
    f.click(f.aboutButton);
    QVERIFY(QTest::qWaitForWindowActive(s.window("aboutWindow")));
    QWidget* credits = s.control("aboutWindow", "creditsButton");
    // Press and release are sent apart so that the pressed picture can be seen in between;
    // keyClick would leave no moment for it.
    QTest::keyPress(credits, Qt::Key_Return);
    QCOMPARE(qobject_cast<SkinnedButton*>(credits)->shownCell(), int(SkinnedButton::CellPressed));
    QTest::keyRelease(credits, Qt::Key_Return);
    QVERIFY(f.creditsForm.visible() && !f.aboutForm.visible());

    // The credits window's one control is its close box.
    QWidget* close = s.control("creditsWindow", "closeBox");
    // The focus may arrive only after events of the newly shown window are handled, so the
    // comparison is retried instead of made once.
    QTRY_COMPARE(QApplication::focusWidget(), close);
    // Key_Enter is the keypad's key and Key_Return the main one. Using one on each button covers
    // both.
    QTest::keyClick(close, Qt::Key_Enter);
    QVERIFY(!f.creditsForm.visible());
}

void SideWindowsTest::escapeOrTheWindowSystemClosesAsItsOwnClose_data() {
    QTest::addColumn<QString>("window");
    QTest::addColumn<bool>("escape");
    // The information window is not in the list, because closing it ends the program and these
    // three must leave it running.
    for (const char* w : {"aboutWindow", "creditsWindow", "coupletWindow"}) {
        QTest::addRow("%s, Escape", w) << QString::fromLatin1(w) << true;
        QTest::addRow("%s, window system", w) << QString::fromLatin1(w) << false;
    }
}

void SideWindowsTest::escapeOrTheWindowSystemClosesAsItsOwnClose() {
    QFETCH(QString, window);
    QFETCH(bool, escape);
    Screen<> s;
    s.showAll();
    // showAll() showed this window last. With it hidden, it cannot hold the activation that the
    // Escape rows need, and the last check also confirms that hiding it does not end the program.
    s.h.form.infoForm.hide();
    QCoreApplication::processEvents(); // the windows come forward in turn
    QPointer<QWidget> w = s.window(window.toLatin1());
    QVERIFY(w && w->isVisible());
    if (escape) {
        w->activateWindow();
        QTRY_COMPARE(QApplication::activeWindow(), w.data());
        // Keys normally go to the focus widget. The window itself takes the key when nothing in it
        // has the focus.
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : w.data(),
                        Qt::Key_Escape);
    } else {
        w->close(); // what Alt+F4 or a window manager's close asks
    }
    // Delivers any pending deletion first, so a window set to delete itself on closing would make
    // the QPointer null and fail the next check.
    settleDeletes();
    QVERIFY(w && !w->isVisible()); // hidden, not gone: it comes back where it was
    // The casts bring the models to their common base, so the conditional has a single type. A
    // name that is neither About nor credits stands for the couplet window.
    const SideWindow* model = window == QLatin1String("aboutWindow")
                                  ? static_cast<SideWindow*>(&s.h.form.aboutForm)
                              : window == QLatin1String("creditsWindow")
                                  ? static_cast<SideWindow*>(&s.h.form.creditsForm)
                                  : static_cast<SideWindow*>(&s.h.form.coupletForm);
    QVERIFY(!model->visible() && model->loaded());
    QVERIFY(!s.h.form.ended());
}

// The model is already visible at the second click, so nothing changes in its state. The request
// to show must still reach the window and bring it to the front.
void SideWindowsTest::showingAShownWindowBringsItForward() {
    Screen<> s;
    MainForm& f = s.h.form;
    f.click(f.aboutButton);
    QWidget* about = s.window("aboutWindow");
    QVERIFY(QTest::qWaitForWindowActive(about));
    s.main.activateWindow(); // the main window comes over it
    // Waits until About has really lost the activation; otherwise the last wait could succeed on
    // the old state without the window having come forward.
    QVERIFY(QTest::qWaitForWindowActive(&s.main));
    f.click(f.aboutButton);
    QVERIFY(QTest::qWaitForWindowActive(about));
    QCOMPARE(s.main.findChildren<AboutWindow*>().size(), 1);
}

QTEST_MAIN(SideWindowsTest)
#include "test_side_windows.moc"
