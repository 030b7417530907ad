// SPDX-License-Identifier: GPL-3.0-or-later
// Behaviour of the caption button: event order and looks, glyph set choice, disabled look
// against the leave watch, its fixed size and the inclusive far edges.
#include "qt/widgets/CaptionButton.h"

#include <QApplication>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QtTest>

using telvira::CaptionButton;

namespace {

// Four strips whose cells are flat colours naming strip and cell.
QList<QImage> syntheticStrips() {
    // Each pixel states where it came from, red being strip times 60 and green cell times 60.
    // Strip 2, cell 3 is filled with (120, 180, 7), and drawn divides by 60 to get 2 and 3 back.
    // The constant blue of 7 keeps strip 0, cell 0 from being pure black.
    QList<QImage> strips;
    for (int s = 0; s < 4; ++s) {
        // The width holds four cells of 21 pixels side by side, 4 * 21 = 84.
        QImage strip(84, 21, QImage::Format_RGB32);
        for (int c = 0; c < 4; ++c)
            for (int y = 0; y < 21; ++y)
                for (int x = 0; x < 21; ++x)
                    strip.setPixel(c * 21 + x, y, qRgb(s * 60, c * 60, 7));
        strips << strip;
    }
    return strips;
}

// Turns a face back into the strip and cell it was cut from, as x and y of a point. A face of the
// wrong size gives (-1, -1), which matches no real cell, so the comparison fails instead of
// reading outside the image.
QPoint drawn(const QImage& face) {
    if (face.size() != QSize(21, 21))
        return {-1, -1};
    // The last pixel of the cell is read because a cut starting one pixel too far right would
    // already show the next cell there.
    const QRgb px = face.pixel(20, 20);
    return {qRed(px) / 60, qGreen(px) / 60}; // strip, cell
}

// Delivers the move straight to the widget before returning, so a position outside its rectangle,
// such as (21, 21) or (-1, 4), still reaches its handler. The changed button is NoButton, as for
// any move; the held ones go in buttons.
void move(QWidget* w, QPointF pos, Qt::MouseButtons buttons = Qt::NoButton) {
    QMouseEvent e(QEvent::MouseMove, pos, w->mapToGlobal(pos), Qt::NoButton, buttons,
                  Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}

// A button inside a host window, with its signals written to log as text and its view of the
// pointer taken from cursor. The host owns b through the parent link. The lambdas hold this, so a
// Rig has to stay where it was built.
struct Rig {
    QWidget host;
    CaptionButton* b = nullptr;
    // The start value lies far outside the 21 by 21 control, so a leave watch tick finds the
    // pointer gone until a test moves it.
    QPoint cursor{300, 300}; // in the control's pixels
    QStringList log;

    Rig() {
        host.resize(120, 80);
        b = new CaptionButton(&host);
        b->setStrips(syntheticStrips());
        // The watch asks this function for the pointer instead of the desktop, which keeps the
        // tests independent of the real mouse. It answers in global coordinates, hence the
        // mapping.
        b->setCursorProvider([this] { return b->mapToGlobal(cursor); });
        b->move(30, 20);
        // Each entry carries the cell the face shows when the event reaches the host.
        auto mouse = [this](const char* name) {
            // An entry reads like "MouseDown 1 4,6 cell 2": name, button, position, cell. Since
            // the face is read while the signal is being emitted, the entry also proves whether
            // the look changed before the event went out.
            return [this, name](short& button, short&, float& x, float& y) {
                log << QStringLiteral("%1 %2 %3,%4 cell %5")
                           .arg(QLatin1String(name))
                           .arg(button)
                           .arg(x)
                           .arg(y)
                           .arg(drawn(b->faceImage()).y());
            };
        };
        QObject::connect(b, &CaptionButton::MouseDown, mouse("MouseDown"));
        QObject::connect(b, &CaptionButton::MouseMove, mouse("MouseMove"));
        QObject::connect(b, &CaptionButton::MouseUp, mouse("MouseUp"));
        QObject::connect(b, &CaptionButton::MouseOut,
                         [this] { log << QStringLiteral("MouseOut"); });
        QObject::connect(b, &CaptionButton::Click, [this] {
            log << QStringLiteral("Click cell %1").arg(drawn(b->faceImage()).y());
        });
    }
    void showAndSettle() {
        host.show();
        QVERIFY(QTest::qWaitForWindowExposed(&host));
        b->leaveWatchTick(); // the watch runs from creation; let it find the pointer away
        // The tick above logs a MouseOut of its own; dropping it lets each test compare the log
        // from empty.
        log.clear();
    }
};

} // namespace

// Checks the reported cell, the reported strip and the pixels really drawn, so numbers and picture
// cannot drift apart. As a macro it makes a failing QCOMPARE leave the test itself and name the
// caller's line.
#define SHOWS(rig, strip, cell)                                                                    \
    do {                                                                                           \
        QCOMPARE((rig).b->shownCell(), int(cell));                                                 \
        QCOMPARE((rig).b->stripInUse(), int(strip));                                               \
        QCOMPARE(drawn((rig).b->faceImage()), QPoint(strip, cell));                                \
    } while (false)

class CaptionButtonTest : public QObject {
    Q_OBJECT

private slots:
    void leaveWatchRunsFromCreation();
    void click_data();
    void click();
    void moveLookByButtons_data();
    void moveLookByButtons();
    void valuePicksStrip();
    void disabledLookSurvivesLeaveWatch();
    void sizeStaysFixed();
    void farEdgesCountInside_data();
    void farEdgesCountInside();
    void savedProperties();
    void embeddedArtwork_data();
    void embeddedArtwork();
    void spaceClicksOnceWithThePressedLook();
    void doubleClickIsOneClick();
    void focusByTabAloneWithItsMark();
};

void CaptionButtonTest::leaveWatchRunsFromCreation() {
    // showAndSettle is not used here because it would tick the watch by hand, and this test needs
    // the watch to stop by itself.
    Rig rig;
    QVERIFY(rig.b->leaveWatchActive());
    SHOWS(rig, 0, CaptionButton::CellNormal);
    rig.host.show();
    QTRY_VERIFY(!rig.b->leaveWatchActive());
    // The extra wait gives a second MouseOut time to arrive; the exact comparison below then fails
    // on it.
    QTest::qWait(30);
    QCOMPARE(rig.log, QStringList{"MouseOut"});
    SHOWS(rig, 0, CaptionButton::CellNormal);
}

void CaptionButtonTest::click_data() {
    QTest::addColumn<int>("button");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("left") << int(Qt::LeftButton)
                          << QStringList{"MouseDown 1 4,6 cell 2", "MouseUp 1 4,6 cell 0",
                                         "Click cell 0"};
    // The right button presses and releases with the same looks but yields no Click entry.
    QTest::newRow("right") << int(Qt::RightButton)
                           << QStringList{"MouseDown 2 4,6 cell 2", "MouseUp 2 4,6 cell 0"};
}

void CaptionButtonTest::click() {
    QFETCH(int, button);
    QFETCH(QStringList, expected);
    Rig rig;
    rig.showAndSettle();
    QTest::mousePress(rig.b, Qt::MouseButton(button), {}, QPoint(4, 6));
    SHOWS(rig, 0, CaptionButton::CellPressed);
    // The log expects cell 0 already in the MouseUp entry, so the face must be back to normal
    // before MouseUp is emitted, and Click comes after it.
    QTest::mouseRelease(rig.b, Qt::MouseButton(button), {}, QPoint(4, 6));
    QCOMPARE(rig.log, expected);
    SHOWS(rig, 0, CaptionButton::CellNormal);
}

void CaptionButtonTest::moveLookByButtons_data() {
    QTest::addColumn<int>("buttons");
    QTest::addColumn<int>("cell");
    QTest::newRow("none") << 0 << int(CaptionButton::CellHover);
    QTest::newRow("left") << int(Qt::LeftButton) << int(CaptionButton::CellPressed);
    QTest::newRow("right") << int(Qt::RightButton) << int(CaptionButton::CellHover);
    // The pressed look asks for the left button alone: with the middle one held as well, the move
    // shows the hover cell.
    QTest::newRow("left+middle") << int(Qt::LeftButton | Qt::MiddleButton)
                                 << int(CaptionButton::CellHover);
}

void CaptionButtonTest::moveLookByButtons() {
    QFETCH(int, buttons);
    QFETCH(int, cell);
    Rig rig;
    rig.showAndSettle();
    // The cursor is set before the move so that a watch tick agrees with the event about the
    // pointer being inside.
    rig.cursor = QPoint(10, 10);
    move(rig.b, rig.cursor, Qt::MouseButtons(buttons));
    QVERIFY(rig.b->leaveWatchActive());
    SHOWS(rig, 0, cell);

    // Three pixels left of the control. The tick is called directly, so the result does not wait
    // on the timer.
    rig.cursor = QPoint(-3, 10);
    rig.b->leaveWatchTick();
    QCOMPARE(rig.log.last(), QStringLiteral("MouseOut"));
    SHOWS(rig, 0, CaptionButton::CellNormal);
}

void CaptionButtonTest::valuePicksStrip() {
    Rig rig;
    rig.showAndSettle();
    QSignalSpy changed(rig.b, &CaptionButton::propertyChanged);

    rig.b->setValue(3);
    SHOWS(rig, 3, CaptionButton::CellNormal);
    // A value without a strip is stored as given but leaves the last strip in use. After 3, both 4
    // and -1 keep strip 3; -1 does not fall back to strip 0.
    rig.b->setValue(4);
    QCOMPARE(rig.b->Value(), 4);
    SHOWS(rig, 3, CaptionButton::CellNormal);
    rig.b->setValue(-1);
    SHOWS(rig, 3, CaptionButton::CellNormal);
    rig.b->setValue(1);
    SHOWS(rig, 1, CaptionButton::CellNormal);

    // All four assignments are reported, the two without a strip of their own included.
    QCOMPARE(changed.size(), 4);
    for (const auto& args : changed)
        QCOMPARE(args.at(0).toString(), QStringLiteral("Value"));

    // Looks come from the strip in use.
    QTest::mousePress(rig.b, Qt::LeftButton, {}, QPoint(3, 3));
    SHOWS(rig, 1, CaptionButton::CellPressed);
    QTest::mouseRelease(rig.b, Qt::LeftButton, {}, QPoint(3, 3));
}

void CaptionButtonTest::disabledLookSurvivesLeaveWatch() {
    Rig rig;
    // Set before the spy exists, so its change signal is not counted. The rig is left unsettled
    // because the watch must still be running when the button is disabled.
    rig.b->setValue(2);
    QSignalSpy changed(rig.b, &CaptionButton::propertyChanged);
    QVERIFY(rig.b->leaveWatchActive());

    rig.b->setEnabled(false);
    QVERIFY(!rig.b->Enabled());
    SHOWS(rig, 2, CaptionButton::CellDisabled);
    QVERIFY(changed.isEmpty());

    rig.b->leaveWatchTick(); // pointer away: the watch stops but the face stays disabled
    QCOMPARE(rig.log, QStringList{"MouseOut"});
    QVERIFY(!rig.b->leaveWatchActive());
    SHOWS(rig, 2, CaptionButton::CellDisabled);

    rig.host.show();
    QVERIFY(QTest::qWaitForWindowExposed(&rig.host));
    SHOWS(rig, 2, CaptionButton::CellDisabled); // showing refreshes, still disabled
    // A disabled button adds nothing to the log, which still holds just the MouseOut from the
    // tick.
    QTest::mousePress(rig.b, Qt::LeftButton, {}, QPoint(3, 3));
    QTest::mouseRelease(rig.b, Qt::LeftButton, {}, QPoint(3, 3));
    QCOMPARE(rig.log, QStringList{"MouseOut"});

    rig.b->setEnabled(true);
    SHOWS(rig, 2, CaptionButton::CellNormal);
    QVERIFY(changed.isEmpty());
}

void CaptionButtonTest::sizeStaysFixed() {
    Rig rig;
    rig.showAndSettle();
    QCOMPARE(rig.b->size(), QSize(21, 21));
    rig.b->resize(40, 40); // 600 by 600 twips
    QCOMPARE(rig.b->size(), QSize(21, 21));
    // The position is taken over while the size is held: the request for 40 by 40 at (5, 6) ends
    // as 21 by 21 at (5, 6).
    rig.b->setGeometry(5, 6, 40, 40);
    QCOMPARE(rig.b->geometry(), QRect(5, 6, 21, 21));
    rig.b->setMinimumSize(40, 40);
    QCOMPARE(rig.b->size(), QSize(21, 21));
}

void CaptionButtonTest::farEdgesCountInside_data() {
    QTest::addColumn<QPoint>("point");
    QTest::addColumn<bool>("inside");
    // The widget's own pixels run from 0 to 20, yet 21 still counts as inside on both axes; 22 is
    // the first position outside.
    QTest::newRow("bottom right corner") << QPoint(21, 21) << true;
    QTest::newRow("right edge") << QPoint(21, 4) << true;
    QTest::newRow("bottom edge") << QPoint(4, 21) << true;
    QTest::newRow("top left") << QPoint(0, 0) << true;
    QTest::newRow("past right") << QPoint(22, 4) << false;
    QTest::newRow("past bottom") << QPoint(4, 22) << false;
    QTest::newRow("left of it") << QPoint(-1, 4) << false;
}

void CaptionButtonTest::farEdgesCountInside() {
    QFETCH(QPoint, point);
    QFETCH(bool, inside);
    Rig rig;
    rig.showAndSettle();
    rig.cursor = point;
    move(rig.b, point);
    QCOMPARE(!rig.log.filter("MouseMove").isEmpty(), inside);
    // A move restarts the watch even when the point is outside and no MouseMove is emitted. The
    // next tick decides: inside, the watch goes on silently; outside, it emits MouseOut and stops.
    QVERIFY(rig.b->leaveWatchActive());
    rig.b->leaveWatchTick();
    QCOMPARE(rig.log.contains("MouseOut"), !inside);
    QCOMPARE(rig.b->leaveWatchActive(), inside);
}

void CaptionButtonTest::savedProperties() {
    Rig rig;
    rig.b->initProperties();
    // Properties at their defaults are left out, so an untouched button saves an empty map.
    QVERIFY(rig.b->writeProperties().isEmpty());

    // The saved value is taken without a refresh; the next showing picks its strip.
    rig.b->readProperties({{"value", 3}});
    // The key was given as "value" while writeProperties uses "Value", so reading accepts the
    // lower-case spelling too.
    QCOMPARE(rig.b->Value(), 3);
    SHOWS(rig, 0, CaptionButton::CellNormal);
    rig.host.show();
    QVERIFY(QTest::qWaitForWindowExposed(&rig.host));
    SHOWS(rig, 3, CaptionButton::CellNormal);

    rig.b->setEnabled(false);
    const QVariantMap saved = rig.b->writeProperties();
    QCOMPARE(saved, (QVariantMap{{"Value", 3}, {"Enabled", false}}));
}

void CaptionButtonTest::embeddedArtwork_data() {
    QTest::addColumn<int>("value");
    QTest::addColumn<QString>("file");
    QTest::newRow("close") << 0 << ":/assets/caption_close.png";
    QTest::newRow("maximize") << 1 << ":/assets/caption_maximize.png";
    QTest::newRow("minimize") << 2 << ":/assets/caption_minimize.png";
    QTest::newRow("restore") << 3 << ":/assets/caption_restore.png";
}

// Without test strips each glyph set is cut from the program's own pictures.
void CaptionButtonTest::embeddedArtwork() {
    QFETCH(int, value);
    QFETCH(QString, file);
    // QImage equality also compares the pixel format, so the strip is converted before cells are
    // cut from it.
    const QImage strip = QImage(file).convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QCOMPARE(strip.size(), QSize(84, 21));
    CaptionButton b;
    b.setValue(value);
    QCOMPARE(b.faceImage(), strip.copy(0, 0, 21, 21));
    b.setEnabled(false);
    // The disabled cell is the fourth one and starts at 3 * 21 = 63.
    QCOMPARE(b.faceImage(), strip.copy(63, 0, 21, 21));
}

void CaptionButtonTest::spaceClicksOnceWithThePressedLook() {
    Rig rig;
    rig.showAndSettle();
    auto key = [&](QEvent::Type type, bool repeat) {
        QKeyEvent e(type, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "), repeat);
        QApplication::sendEvent(rig.b, &e);
    };
    key(QEvent::KeyPress, false);
    SHOWS(rig, 0, CaptionButton::CellPressed);
    // A held key repeats as release and press pairs flagged as repeats. Neither may click; the one
    // Click comes from the final, unflagged release.
    key(QEvent::KeyRelease, true);
    key(QEvent::KeyPress, true);
    key(QEvent::KeyRelease, false);
    QCOMPARE(rig.log, QStringList{"Click cell 0"});
    SHOWS(rig, 0, CaptionButton::CellNormal);
}

void CaptionButtonTest::doubleClickIsOneClick() {
    Rig rig;
    rig.showAndSettle();
    auto send = [&](QEvent::Type type, Qt::MouseButtons buttons) {
        QMouseEvent e(type, QPointF(4, 6), rig.b->mapToGlobal(QPointF(4, 6)), Qt::LeftButton,
                      buttons, Qt::NoModifier);
        QApplication::sendEvent(rig.b, &e);
    };
    send(QEvent::MouseButtonPress, Qt::LeftButton);
    send(QEvent::MouseButtonRelease, Qt::NoButton);
    // Qt delivers the second press of a double click as MouseButtonDblClick. It has to act as a
    // press, with MouseDown and the pressed look, while the release after it gives MouseUp without
    // another Click.
    send(QEvent::MouseButtonDblClick, Qt::LeftButton);
    SHOWS(rig, 0, CaptionButton::CellPressed);
    send(QEvent::MouseButtonRelease, Qt::NoButton);
    QCOMPARE(rig.log, (QStringList{"MouseDown 1 4,6 cell 2", "MouseUp 1 4,6 cell 0", "Click cell 0",
                                   "MouseDown 1 4,6 cell 2", "MouseUp 1 4,6 cell 0"}));
}

void CaptionButtonTest::focusByTabAloneWithItsMark() {
    Rig rig;
    // Created after the button, so it follows it in the tab order and Tab from here wraps round to
    // the button.
    auto* before = new QWidget(&rig.host);
    before->setFocusPolicy(Qt::StrongFocus);
    rig.showAndSettle();
    rig.host.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&rig.host));
    before->setFocus();
    QTest::mouseClick(rig.b, Qt::LeftButton, {}, QPoint(4, 6));
    QVERIFY(!rig.b->hasFocus()); // a click leaves the focus where it was, as on a title bar
    QTest::keyClick(before, Qt::Key_Tab);
    QVERIFY(rig.b->hasFocus());
    QVERIFY(rig.b->focusMarkShown());
    const QImage shown = rig.b->grab().toImage();
    // The mark is dotted, with (3, 3) black and its neighbour not. The face under it is (0, 0, 7),
    // which differs from black just enough to tell the two apart.
    QCOMPARE(shown.pixelColor(3, 3), QColor(Qt::black));
    QVERIFY(shown.pixelColor(4, 3) != QColor(Qt::black));
    SHOWS(rig, 0, CaptionButton::CellNormal); // the face itself is unchanged
}

QTEST_MAIN(CaptionButtonTest)
#include "test_caption_button.moc"
