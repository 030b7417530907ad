// SPDX-License-Identifier: GPL-3.0-or-later
// Behaviour of the skinned push button: event order, looks, leave watch, nine-slice drawing,
// caption placement, default-button click and saved properties.
#include "qt/widgets/SkinnedButton.h"

#include "qt/widgets/ButtonKeys.h"

#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QtTest>

#include <algorithm>

using telvira::SkinnedButton;

namespace {

// Which third of a length a pixel lies in: 0 the leading 3-pixel band, 1 the middle, 2 the
// trailing band; and where the band starts.
int band(int v, int length) {
    // The leading band is tested first, so the three bands split cleanly from a length of 6 up.
    // For the 18-pixel cell width, 0 to 2 give 0, 3 to 14 give 1 and 15 to 17 give 2. The smallest
    // face tested, 8x7, still has a middle of 2 by 1.
    return v < 3 ? 0 : (v >= length - 3 ? 2 : 1);
}
// Inverse helper of band(): subtracting this start from a coordinate gives the offset inside its
// slice. With length 18, x = 16 lies in band 2, which starts at 15, so the offset is 1.
int bandStart(int b, int length) {
    return b == 0 ? 0 : (b == 1 ? 3 : length - 3);
}

// Source strip where every pixel names its cell, its slice and its offset inside the slice,
// so any face pixel can be traced back to the source pixel it was copied from.
struct Source {
    // cell counts strip cells from the left, piece is row * 3 + column of the nine slices (0 to
    // 8), and ox and oy are the offsets inside that slice.
    int cell, piece, ox, oy;
};

// Each channel has to stay below 256 and its parts must not overlap. The largest values are 4 * 50
// = 200 in red, 8 * 16 + 2 = 130 in green and 14 * 16 = 224 in blue; ox stays at 11 or less, so it
// never spills into the piece number. A larger cell or a sixth look would need these factors
// checked again.
QRgb encode(int cell, int piece, int ox, int oy) {
    return qRgb(cell * 50, piece * 16 + ox, oy * 16);
}

// Undoes encode() by integer division and remainder. Green 117, for instance, gives piece 7 and ox
// 5. The result means something just for pixels copied unblended from the synthetic strip.
Source decode(QRgb px) {
    return {qRed(px) / 50, qGreen(px) / 16, qGreen(px) % 16, qBlue(px) / 16};
}

// Five cells of 18x21 side by side make the 90x21 strip. Cutting 3 pixels from each side leaves a
// stretchable middle of 12 columns and 15 rows, the two lengths that nineSlice() passes to its
// coverage check.
QImage syntheticStrip() {
    QImage strip(90, 21, QImage::Format_RGB32);
    for (int cell = 0; cell < 5; ++cell)
        for (int y = 0; y < 21; ++y)
            for (int x = 0; x < 18; ++x) {
                // Bands are worked out within the cell, so x runs from 0 to 17 and the cell's
                // place in the strip is added just when the pixel is written.
                const int col = band(x, 18), row = band(y, 21);
                strip.setPixel(
                    cell * 18 + x, y,
                    encode(cell, row * 3 + col, x - bandStart(col, 18), y - bandStart(row, 21)));
            }
    return strip;
}

// The cell the face image was drawn from, read back from its pixels.
int drawnCell(const QImage& face) {
    // One pixel is enough because red carries the cell number in every slice. It works for faces
    // drawn from syntheticStrip(), not for the built-in artwork.
    return qRed(face.pixel(face.width() / 2, face.height() / 2)) / 50;
}

// The event goes straight to the widget without hit testing, so a position outside its rectangle
// still arrives there, as it does in real use while a pressed widget holds the mouse. The buttons
// argument is the state after the event: a left press passes LeftButton, its release passes
// NoButton.
void sendMouse(QWidget* w, QEvent::Type type, QPointF pos, Qt::MouseButton button,
               Qt::MouseButtons buttons) {
    QMouseEvent e(type, pos, w->mapToGlobal(pos), button, buttons, Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}

// A move is caused by no button, hence NoButton as the event's own button; those held during the
// move travel in the buttons argument.
void move(QWidget* w, QPointF pos, Qt::MouseButtons buttons = Qt::NoButton) {
    sendMouse(w, QEvent::MouseMove, pos, Qt::NoButton, buttons);
}

// A host window with one 73x20 button, a pointer the leave watch reads, and a log of events.
struct Rig {
    // The button is a child of host, so host deletes it and b needs no delete of its own.
    QWidget host;
    SkinnedButton* b = nullptr;
    // Starts far outside the 73x20 face, so a leave watch tick finds the pointer gone unless the
    // test has first placed cursor inside. Sending a move does not update it: tests set both.
    QPoint cursor{500, 500}; // in the button's pixels
    QStringList log;
    // Stays -1 until Click is emitted, which keeps "no click" apart from cell 0, the normal look.
    int cellAtClick = -1;

    Rig() {
        host.resize(200, 100);
        b = new SkinnedButton(&host);
        b->setStrip(syntheticStrip());
        // The position is mapped on every call, so a test can reassign cursor at any time and the
        // next tick sees the new place. It replaces the real mouse pointer, which a test can't
        // rely on.
        b->setCursorProvider([this] { return b->mapToGlobal(cursor); });
        b->setGeometry(20, 20, 73, 20);
        // Builds one logging slot per event name. The inner lambda copies the name pointer, which
        // stays valid because the names passed in are string literals. A left press at 5,4 without
        // modifiers is logged as "MouseDown 1 0 5 4": button, shift, x, y.
        auto mouse = [this](const char* name) {
            return [this, name](short& button, short& shift, float& x, float& y) {
                log << QStringLiteral("%1 %2 %3 %4 %5")
                           .arg(QLatin1String(name))
                           .arg(button)
                           .arg(shift)
                           .arg(x)
                           .arg(y);
            };
        };
        // Key entries hold the key code and the shift mask, such as "KeyDown 65 1" for Shift+A.
        auto key = [this](const char* name) {
            return [this, name](short& code, short& shift) {
                log << QStringLiteral("%1 %2 %3").arg(QLatin1String(name)).arg(code).arg(shift);
            };
        };
        QObject::connect(b, &SkinnedButton::MouseDown, mouse("MouseDown"));
        QObject::connect(b, &SkinnedButton::MouseMove, mouse("MouseMove"));
        QObject::connect(b, &SkinnedButton::MouseUp, mouse("MouseUp"));
        QObject::connect(b, &SkinnedButton::KeyDown, key("KeyDown"));
        QObject::connect(b, &SkinnedButton::KeyUp, key("KeyUp"));
        QObject::connect(b, &SkinnedButton::KeyPress,
                         [this](short& ascii) { log << QStringLiteral("KeyPress %1").arg(ascii); });
        QObject::connect(b, &SkinnedButton::MouseOut,
                         [this] { log << QStringLiteral("MouseOut"); });
        // The face is read while Click is being emitted, so a test can tell which look the button
        // had already taken on when the handler ran, not just how it looked afterwards.
        QObject::connect(b, &SkinnedButton::Click, [this] {
            log << QStringLiteral("Click");
            cellAtClick = drawnCell(b->faceImage());
        });
        host.show();
    }

    // Cuts every entry at its first space, leaving the event order without arguments: "MouseUp 1 0
    // 5 4" becomes "MouseUp".
    QStringList names() const {
        QStringList out;
        for (const QString& entry : log)
            out << entry.section(QLatin1Char(' '), 0, 0);
        return out;
    }
};

} // namespace

// A window that hands Enter on to its focused button, as the program's windows do.
class EnterHost : public QWidget {
protected:
    // Enter reaches the window when the focused button leaves the key event unaccepted and Qt
    // passes it to the parent. A false result means the helper did not use the event, so the base
    // class must still get it.
    void keyPressEvent(QKeyEvent* e) override {
        if (!telvira::enterPressesFocusedButton(this, e))
            QWidget::keyPressEvent(e);
    }
    // The release needs the same route as the press, because the click happens at the release;
    // forwarding the press alone would leave the button waiting for its second half.
    void keyReleaseEvent(QKeyEvent* e) override {
        if (!telvira::enterPressesFocusedButton(this, e))
            QWidget::keyReleaseEvent(e);
    }
};

// Space carries the text a real keyboard would send and other keys carry none. Passing autoRepeat
// marks the event as coming from a held key.
void sendKey(QWidget* w, QEvent::Type type, int key, bool autoRepeat = false) {
    QKeyEvent e(type, key, Qt::NoModifier, key == Qt::Key_Space ? QStringLiteral(" ") : QString(),
                autoRepeat);
    QApplication::sendEvent(w, &e);
}

// Both what the button says it shows and what its face image really holds.
#define SHOWS(rig, cell)                                                                           \
    do {                                                                                           \
        QCOMPARE((rig).b->shownCell(), int(cell));                                                 \
        QCOMPARE(drawnCell((rig).b->faceImage()), int(cell));                                      \
    } while (false)

// The caption label fits its text and sits centred on the face (to the nearest pixel).
#define CENTRED(rig, caption)                                                                      \
    do {                                                                                           \
        QLabel* l = (rig).b->captionLabel();                                                       \
        QCOMPARE(l->text(), QString::fromUtf8(caption));                                           \
        QCOMPARE(l->size(), l->sizeHint());                                                        \
        QVERIFY(qAbs(l->x() - ((rig).b->width() - l->width()) / 2.0) <= 0.5);                      \
        QVERIFY(qAbs(l->y() - ((rig).b->height() - l->height()) / 2.0) <= 0.5);                    \
    } while (false)

// Qt Test runs the private slots in declaration order and pairs each test with the slot of the
// same name ending in _data, whose rows it runs one by one. A renamed test must take its _data
// slot along, or it loses its rows. The tests build their own widgets, so none depends on what an
// earlier one left behind.
class SkinnedButtonTest : public QObject {
    Q_OBJECT

private slots:
    void click_data();
    void click();
    void pressMoveOutReleaseOutside();
    void pressedLookReturnsWhenBackInside();
    void moveLookByButtons_data();
    void moveLookByButtons();
    void farEdgesCountInside_data();
    void farEdgesCountInside();
    void disableWhileHovering();
    void stateChoosesRestingCell_data();
    void stateChoosesRestingCell();
    void nineSlice_data();
    void nineSlice();
    void captionStaysCentred();
    void defaultButtonEnterClicksOnce();
    void propertyChangedNames();
    void keysUseVirtualKeyNumbers_data();
    void keysUseVirtualKeyNumbers();
    void savedProperties();
    void embeddedArtwork();
    void keyPressClicksOnceWithThePressedLook_data();
    void keyPressClicksOnceWithThePressedLook();
    void focusMarkOnlyOnceTheKeyboardIsUsed();
    void doubleClickIsOneClick_data();
    void doubleClickIsOneClick();
};

// The right button gives MouseDown and MouseUp but no Click, and pressing on the caption must give
// the same events as pressing on the face.
void SkinnedButtonTest::click_data() {
    QTest::addColumn<bool>("onLabel");
    QTest::addColumn<int>("button");
    QTest::addColumn<int>("state");
    QTest::addColumn<QStringList>("expected");

    const QStringList clicked{"MouseDown", "MouseUp", "Click"};
    QTest::newRow("face, left") << false << int(Qt::LeftButton) << 0 << clicked;
    QTest::newRow("face, left, default look") << false << int(Qt::LeftButton) << 1 << clicked;
    QTest::newRow("caption, left") << true << int(Qt::LeftButton) << 0 << clicked;
    QTest::newRow("face, right") << false << int(Qt::RightButton) << 0
                                 << QStringList{"MouseDown", "MouseUp"};
}

void SkinnedButtonTest::click() {
    QFETCH(bool, onLabel);
    QFETCH(int, button);
    QFETCH(int, state);
    QFETCH(QStringList, expected);

    Rig rig;
    rig.b->setState(state);
    const int resting = state == 1 ? SkinnedButton::CellDefault : SkinnedButton::CellNormal;
    // The two pointer types have no common type for the conditional operator, so one is cast to
    // QWidget* and the other then converts by itself.
    QWidget* target = onLabel ? static_cast<QWidget*>(rig.b->captionLabel()) : rig.b;
    const QPoint at(5, 4);

    QTest::mousePress(target, Qt::MouseButton(button), {}, at);
    SHOWS(rig, SkinnedButton::CellPressed);
    QTest::mouseRelease(target, Qt::MouseButton(button), {}, at);

    // Comparing the whole list also catches extra or repeated events, not just missing ones.
    QCOMPARE(rig.names(), expected);
    // The caption hands on its own coordinates, not the face's.
    const short code = button == Qt::LeftButton ? 1 : 2;
    QCOMPARE(rig.log.first(), QStringLiteral("MouseDown %1 0 5 4").arg(code));
    // The pressed look must be gone before Click is emitted: a handler that reads the face sees
    // the resting cell, CellDefault for state 1 and CellNormal for state 0.
    if (expected.contains("Click"))
        QCOMPARE(rig.cellAtClick, resting);
    SHOWS(rig, resting);
}

void SkinnedButtonTest::pressMoveOutReleaseOutside() {
    Rig rig;
    const QPoint outside(120, 50);
    QTest::mousePress(rig.b, Qt::LeftButton, {}, QPoint(10, 10));
    // Set along with the move because the leave watch asks the cursor provider for the pointer,
    // not the last mouse event.
    rig.cursor = outside;
    move(rig.b, outside, Qt::LeftButton);

    // A move to a point outside switches the watch on but is not reported as MouseMove, and the
    // pressed look stays until a tick notices that the pointer has gone.
    QVERIFY(rig.b->leaveWatchActive());
    SHOWS(rig, SkinnedButton::CellPressed);
    QCOMPARE(rig.names(), QStringList{"MouseDown"});

    // The tick is called directly so the test need not wait for a timer. This one restores the
    // resting look, emits MouseOut and switches the watch off.
    rig.b->leaveWatchTick();
    SHOWS(rig, SkinnedButton::CellNormal);
    QVERIFY(!rig.b->leaveWatchActive());
    // Leaves time for a watch timer that was still running to fire, then ticks once more by hand;
    // either would show up as a second MouseOut.
    QTest::qWait(30);
    rig.b->leaveWatchTick();
    QCOMPARE(rig.names().count("MouseOut"), 1);

    // The release is still reported after the pointer has left, but it is no click because it
    // happened outside.
    QTest::mouseRelease(rig.b, Qt::LeftButton, {}, outside);
    QCOMPARE(rig.names(), (QStringList{"MouseDown", "MouseOut", "MouseUp"}));
    SHOWS(rig, SkinnedButton::CellNormal);
}

void SkinnedButtonTest::pressedLookReturnsWhenBackInside() {
    Rig rig;
    QTest::mousePress(rig.b, Qt::LeftButton, {}, QPoint(10, 10));
    // No tick comes between this move and the one back inside, so the short trip out leaves no
    // trace: no MouseOut, and no MouseMove for the outside point.
    move(rig.b, QPoint(-30, 10), Qt::LeftButton);
    rig.cursor = QPoint(12, 10);
    move(rig.b, rig.cursor, Qt::LeftButton);
    rig.b->leaveWatchTick(); // pointer inside: nothing happens
    SHOWS(rig, SkinnedButton::CellPressed);
    QCOMPARE(rig.names(), (QStringList{"MouseDown", "MouseMove"}));
    QVERIFY(rig.b->leaveWatchActive());
    QTest::mouseRelease(rig.b, Qt::LeftButton, {}, rig.cursor);
    SHOWS(rig, SkinnedButton::CellNormal); // resting again although the pointer is still over it
}

// The button codes add up as bits: left 1, right 2, middle 4, so left and right together are 3.
// The pressed look needs the left button alone; with the right one held as well the face shows
// hover.
void SkinnedButtonTest::moveLookByButtons_data() {
    QTest::addColumn<int>("buttons");
    QTest::addColumn<int>("code");
    QTest::addColumn<int>("cell");
    QTest::newRow("none") << 0 << 0 << int(SkinnedButton::CellHover);
    QTest::newRow("left") << int(Qt::LeftButton) << 1 << int(SkinnedButton::CellPressed);
    QTest::newRow("right") << int(Qt::RightButton) << 2 << int(SkinnedButton::CellHover);
    QTest::newRow("middle") << int(Qt::MiddleButton) << 4 << int(SkinnedButton::CellHover);
    QTest::newRow("left+right") << int(Qt::LeftButton | Qt::RightButton) << 3
                                << int(SkinnedButton::CellHover);
}

void SkinnedButtonTest::moveLookByButtons() {
    QFETCH(int, buttons);
    QFETCH(int, code);
    QFETCH(int, cell);
    Rig rig;
    rig.cursor = QPoint(30, 7);
    QVERIFY(!rig.b->leaveWatchActive());
    move(rig.b, rig.cursor, Qt::MouseButtons(buttons));
    // Comparing the full log checks the coordinates and proves that the move produced exactly one
    // event.
    QCOMPARE(rig.log, QStringList{QStringLiteral("MouseMove %1 0 30 7").arg(code)});
    QVERIFY(rig.b->leaveWatchActive());
    SHOWS(rig, cell);
    // Hover and pressed are passing looks laid over the resting cell, which the move must leave
    // alone, since it is what the face falls back to.
    QCOMPARE(rig.b->restingCell(), int(SkinnedButton::CellNormal));
}

// Both far edges belong to the button: on a 73x20 face x = 73 and y = 20 still count as inside
// although its pixels end at 72 and 19. The first points outside are 74 and 21, or -1 on the near
// sides.
void SkinnedButtonTest::farEdgesCountInside_data() {
    QTest::addColumn<QPoint>("point");
    QTest::addColumn<bool>("inside");
    QTest::newRow("bottom right corner") << QPoint(73, 20) << true;
    QTest::newRow("right edge") << QPoint(73, 9) << true;
    QTest::newRow("bottom edge") << QPoint(40, 20) << true;
    QTest::newRow("top left") << QPoint(0, 0) << true;
    QTest::newRow("past right") << QPoint(74, 9) << false;
    QTest::newRow("past bottom") << QPoint(40, 21) << false;
    QTest::newRow("left of it") << QPoint(-1, 9) << false;
    QTest::newRow("above it") << QPoint(40, -1) << false;
}

// Puts one point through both places that decide on inside or outside, the mouse move and the
// leave watch tick, so the two can't drift apart. If they disagreed on an edge, the face could
// take the hover look and lose it at the next tick.
void SkinnedButtonTest::farEdgesCountInside() {
    QFETCH(QPoint, point);
    QFETCH(bool, inside);
    Rig rig;
    rig.cursor = point;
    move(rig.b, point);
    QCOMPARE(rig.names().contains("MouseMove"), inside);
    QVERIFY(rig.b->leaveWatchActive()); // switched on even for a point outside

    rig.b->leaveWatchTick();
    QCOMPARE(rig.names().contains("MouseOut"), !inside);
    QCOMPARE(rig.b->leaveWatchActive(), inside);
}

void SkinnedButtonTest::disableWhileHovering() {
    Rig rig;
    rig.b->setState(1);
    rig.cursor = QPoint(20, 10);
    move(rig.b, rig.cursor);
    SHOWS(rig, SkinnedButton::CellHover);

    // A palette holds separate colours for enabled and disabled widgets, so the group must follow
    // the label's own state. Reading one fixed group would miss the change of colour.
    auto captionColour = [&] {
        QLabel* l = rig.b->captionLabel();
        return l->palette().color(l->isEnabled() ? QPalette::Active : QPalette::Disabled,
                                  QPalette::WindowText);
    };

    rig.b->setEnabled(false);
    QVERIFY(!rig.b->Enabled());
    SHOWS(rig, SkinnedButton::CellDisabled);
    // Disabling covers the resting cell without overwriting it, which is how enabling the button
    // later brings back the default look chosen by setState(1).
    QCOMPARE(rig.b->restingCell(), int(SkinnedButton::CellDefault));
    QCOMPARE(captionColour(), QColor(161, 161, 146));

    // A disabled face takes no input, on itself or on its caption.
    QTest::mousePress(rig.b, Qt::LeftButton, {}, QPoint(5, 5));
    QTest::mouseRelease(rig.b, Qt::LeftButton, {}, QPoint(5, 5));
    QTest::mousePress(rig.b->captionLabel(), Qt::LeftButton, {}, QPoint(2, 2));
    QTest::mouseRelease(rig.b->captionLabel(), Qt::LeftButton, {}, QPoint(2, 2));
    // filter() keeps entries containing "Mouse", so a MouseDown, MouseUp or MouseOut would also
    // raise the count above the one MouseMove.
    QVERIFY(rig.log.filter("Mouse").size() == 1); // only the hover move from before
    SHOWS(rig, SkinnedButton::CellDisabled);

    // The leave watch still runs; noticing the pointer gone keeps the disabled look.
    rig.cursor = QPoint(-5, -5);
    rig.b->leaveWatchTick();
    SHOWS(rig, SkinnedButton::CellDisabled);

    rig.b->setEnabled(true);
    SHOWS(rig, SkinnedButton::CellDefault);
    QCOMPARE(captionColour(), QColor(0, 0, 0));
}

// State 1 picks cell 4 and state 0 picks cell 0; other numbers leave the cell as it was. So 7
// after 1 keeps 4, 7 after 0 keeps 0, and 2 on a new button keeps the initial 0.
void SkinnedButtonTest::stateChoosesRestingCell_data() {
    QTest::addColumn<QList<int>>("states");
    QTest::addColumn<int>("cell");
    QTest::newRow("default") << QList<int>{1} << 4;
    QTest::newRow("back to normal") << QList<int>{1, 0} << 0;
    QTest::newRow("7 keeps default") << QList<int>{1, 7} << 4;
    QTest::newRow("7 keeps normal") << QList<int>{1, 0, 7} << 0;
    QTest::newRow("-1 keeps default") << QList<int>{1, -1} << 4;
    QTest::newRow("2 from start") << QList<int>{2} << 0;
}

void SkinnedButtonTest::stateChoosesRestingCell() {
    QFETCH(QList<int>, states);
    QFETCH(int, cell);
    Rig rig;
    QSignalSpy changed(rig.b, &SkinnedButton::propertyChanged);
    for (int s : states)
        rig.b->setState(s);
    // The number is stored as given even when it picks no cell: after 1 and then 7, State() is 7
    // while the cell is still 4. Each of these calls is announced, so that row expects two
    // signals.
    QCOMPARE(rig.b->State(), states.last());
    QCOMPARE(rig.b->restingCell(), cell);
    SHOWS(rig, cell);
    QCOMPARE(changed.size(), states.size());
}

// The sizes cover different stretching. 18x21 equals a source cell, so nothing is scaled; 113x59
// grows both middles; 8x7 shrinks both; 73x20 widens the middle from 12 to 67 columns but shrinks
// its height from 15 to 14 rows.
void SkinnedButtonTest::nineSlice_data() {
    QTest::addColumn<QSize>("size");
    QTest::addColumn<bool>("pressed");
    QTest::newRow("73x20") << QSize(73, 20) << false;
    QTest::newRow("73x20 pressed") << QSize(73, 20) << true;
    QTest::newRow("strip size") << QSize(18, 21) << false;
    QTest::newRow("8x7") << QSize(8, 7) << false;
    QTest::newRow("113x59") << QSize(113, 59) << false;
}

void SkinnedButtonTest::nineSlice() {
    QFETCH(QSize, size);
    QFETCH(bool, pressed);
    Rig rig;
    // Resized before the press, so the pressed face is drawn at the new size. The press at 1,1
    // lies inside even the smallest face.
    rig.b->resize(size);
    if (pressed)
        QTest::mousePress(rig.b, Qt::LeftButton, {}, QPoint(1, 1));
    const int cell = pressed ? SkinnedButton::CellPressed : SkinnedButton::CellNormal;

    const QImage face = rig.b->faceImage();
    QCOMPARE(face.size(), size);
    const int W = size.width(), H = size.height();
    // Along a stretched length each face column (row) samples one source column (row).
    QList<int> srcCol(W, -1), srcRow(H, -1);
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            // For a face 73 wide, x = 71 is in the trailing band that starts at 70, so its source
            // offset must be 1, just as for x = 16 in the 18-pixel cell.
            const int col = band(x, W), row = band(y, H);
            const Source src = decode(face.pixel(x, y));
            const QString where = QStringLiteral("pixel %1,%2").arg(x).arg(y);
            QVERIFY2(src.cell == cell, qPrintable(where));
            QVERIFY2(src.piece == row * 3 + col, qPrintable(where));
            // The frame keeps its thickness pixel for pixel.
            if (col != 1)
                QVERIFY2(src.ox == x - bandStart(col, W), qPrintable(where));
            else if (srcCol[x] < 0)
                srcCol[x] = src.ox;
            else
                QVERIFY2(srcCol[x] == src.ox, qPrintable(where));
            // Rows follow the same rule as columns but independently of them, so a pixel in a top
            // or bottom slice has its exact row checked while its column may still be stretched.
            if (row != 1)
                QVERIFY2(src.oy == y - bandStart(row, H), qPrintable(where));
            else if (srcRow[y] < 0)
                srcRow[y] = src.oy;
            else
                QVERIFY2(srcRow[y] == src.oy, qPrintable(where));
        }

    // Stretching keeps order, and a grown length shows every source column or row.
    auto coversInOrder = [](QList<int> sampled, int sourceLength) {
        // Drops the three frame entries at either end, which still hold -1 because the frame is
        // checked pixel by pixel instead. The list came by value, so the caller's copy is
        // untouched. The lambda returns a bool because QVERIFY leaves its function with a plain
        // return, which wouldn't compile here.
        sampled = sampled.mid(3, sampled.size() - 6);
        if (!std::is_sorted(sampled.begin(), sampled.end()))
            return false;
        // A shrunk length can't show every source line: at height 20 the middle has 14 rows for 15
        // source rows. Order is all that is asked of it.
        if (sampled.size() < sourceLength)
            return true;
        for (int i = 0; i < sourceLength; ++i)
            if (!sampled.contains(i))
                return false;
        return true;
    };
    QVERIFY(coversInOrder(srcCol, 12));
    QVERIFY(coversInOrder(srcRow, 15));
}

void SkinnedButtonTest::captionStaysCentred() {
    Rig rig;
    rig.b->setCaption(QStringLiteral("Ara"));
    // Half a pixel of tolerance is needed when the spare space is odd: a 20-pixel label on a
    // 73-pixel face belongs at 26.5, so both 26 and 27 pass.
    CENTRED(rig, "Ara");
    const int araWidth = rig.b->captionLabel()->width();
    rig.b->setCaption(QStringLiteral("Durdur"));
    CENTRED(rig, "Durdur");
    // A longer text must widen the label; this shows that it was measured again and not just
    // moved.
    QVERIFY(rig.b->captionLabel()->width() > araWidth);

    QFont big = rig.b->Font();
    big.setPointSize(big.pointSize() * 2);
    rig.b->setFont(big);
    // The font has to reach both the label, which draws the text, and the button's own QWidget
    // font, and the label must be fitted and centred again afterwards.
    QCOMPARE(rig.b->captionLabel()->font(), big);
    QCOMPARE(rig.b->font(), big);
    CENTRED(rig, "Durdur");

    // Wider than the face: the caption hangs over both sides.
    rig.b->setCaption(QStringLiteral("Çok uzun bir düğme yazısı"));
    // Makes sure the text really is wider than the face, since otherwise the centring check after
    // it would not cover a negative position.
    QVERIFY(rig.b->captionLabel()->x() < 0);
    CENTRED(rig, "Çok uzun bir düğme yazısı");

    rig.b->resize(160, 40);
    CENTRED(rig, "Çok uzun bir düğme yazısı");
}

void SkinnedButtonTest::defaultButtonEnterClicksOnce() {
    Rig rig;
    QVERIFY(!rig.b->isDefault());
    rig.b->setDefault(true);
    QVERIFY(rig.b->isDefault());
    // Taken after setDefault(), so the comparison below covers the key press alone. Being the
    // default button is separate from State 1: the face is still in its normal look at the end.
    const QImage before = rig.b->faceImage();
    rig.b->accessKeyPress();
    // The access key goes directly to Click, with no mouse or key events around it.
    QCOMPARE(rig.log, QStringList{"Click"});
    QCOMPARE(rig.b->faceImage(), before);
    SHOWS(rig, SkinnedButton::CellNormal);
}

void SkinnedButtonTest::propertyChangedNames() {
    Rig rig;
    QStringList names;
    QObject::connect(rig.b, &SkinnedButton::propertyChanged, [&](const QString& n) { names << n; });
    rig.b->setState(1);
    rig.b->setCaption(QStringLiteral("Sonraki"));
    rig.b->setFont(QFont(QStringLiteral("Sans"), 11));
    rig.b->setEnabled(false);
    rig.b->setDefault(true);
    rig.b->accessKeyPress();
    // Setting the default flag and pressing the access key announce nothing, so the list ends at
    // Enabled. The names are the capitalised ones that writeProperties() uses as keys.
    QCOMPARE(names, (QStringList{"State", "Caption", "Font", "Enabled"}));
}

// KeyDown and KeyUp carry the number of the key, 65 for A with or without Shift, while KeyPress
// carries the character, 97 or 65. Keys without text, such as the arrow and F5, give no KeyPress.
// In the mask Shift is 1, and Ctrl with Alt is 6.
void SkinnedButtonTest::keysUseVirtualKeyNumbers_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("a") << int(Qt::Key_A) << 0 << "a"
                       << QStringList{"KeyDown 65 0", "KeyPress 97", "KeyUp 65 0"};
    QTest::newRow("shift+a") << int(Qt::Key_A) << int(Qt::ShiftModifier) << "A"
                             << QStringList{"KeyDown 65 1", "KeyPress 65", "KeyUp 65 1"};
    QTest::newRow("enter") << int(Qt::Key_Return) << 0 << "\r"
                           << QStringList{"KeyDown 13 0", "KeyPress 13", "KeyUp 13 0"};
    QTest::newRow("left arrow") << int(Qt::Key_Left) << 0 << ""
                                << QStringList{"KeyDown 37 0", "KeyUp 37 0"};
    QTest::newRow("ctrl+alt+F5") << int(Qt::Key_F5) << int(Qt::ControlModifier | Qt::AltModifier)
                                 << "" << QStringList{"KeyDown 116 6", "KeyUp 116 6"};
}

void SkinnedButtonTest::keysUseVirtualKeyNumbers() {
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(QString, text);
    QFETCH(QStringList, expected);
    Rig rig;
    const auto mods = Qt::KeyboardModifiers(modifiers);
    QKeyEvent down(QEvent::KeyPress, key, mods, text);
    // This release must leave no entry, as the expected lists hold a single KeyUp from the real
    // release after it. Enter gives no Click here either: this host is a plain QWidget that
    // doesn't hand the key on as EnterHost does.
    QKeyEvent repeat(QEvent::KeyRelease, key, mods, text, true); // a held key's repeat
    QKeyEvent up(QEvent::KeyRelease, key, mods, text);
    QApplication::sendEvent(rig.b, &down);
    QApplication::sendEvent(rig.b, &repeat);
    QApplication::sendEvent(rig.b, &up);
    QCOMPARE(rig.log, expected);
}

void SkinnedButtonTest::savedProperties() {
    Rig rig;
    const QFont hostFont(QStringLiteral("Sans"), 8);
    // The host's surroundings supply the defaults for caption and font. They are needed for
    // reading as well as writing, because a value equal to its default is not saved.
    const SkinnedButton::Ambient ambient{QStringLiteral("webButton"), hostFont};

    rig.b->initProperties(ambient);
    QCOMPARE(rig.b->Caption(), QStringLiteral("webButton"));
    QCOMPARE(rig.b->Font(), hostFont);
    QVERIFY(rig.b->writeProperties(ambient).isEmpty()); // nothing differs from its default

    // Lower-case names, as host layouts hold them; "State" is missing and stays 0.
    QFont bold = hostFont;
    bold.setBold(true);
    // Moves State off 0 first, so the check after reading proves that a missing entry resets the
    // property and doesn't just leave it alone.
    rig.b->setState(1);
    rig.b->readProperties(
        {{"caption", QStringLiteral("Önceki")}, {"enabled", false}, {"font", bold}}, ambient);
    QCOMPARE(rig.b->State(), 0);
    QCOMPARE(rig.b->Caption(), QStringLiteral("Önceki"));
    QVERIFY(!rig.b->Enabled());
    QCOMPARE(rig.b->Font(), bold);
    SHOWS(rig, SkinnedButton::CellDisabled);

    const QVariantMap saved = rig.b->writeProperties(ambient);
    // QVariantMap keeps its keys sorted, so this order is alphabetical and not the order of
    // writing. State is absent because it is 0 again.
    QCOMPARE(saved.keys(), (QStringList{"Caption", "Enabled", "Font"}));

    // Lives on the stack although it has a parent. Being declared after rig it is destroyed first
    // and takes itself off host's list of children, so host doesn't try to delete it.
    SkinnedButton other(&rig.host);
    // Reads the capitalised names just written, where the earlier call used lower case; both
    // spellings must be understood for a saved layout to load again.
    other.readProperties(saved, ambient);
    QCOMPARE(other.Caption(), rig.b->Caption());
    QCOMPARE(other.Enabled(), false);
    QCOMPARE(other.Font(), bold);
}

// Without a test strip the face comes from the program's own artwork: dark blue rim at rest,
// light grey rim on a flat face when disabled.
void SkinnedButtonTest::embeddedArtwork() {
    QWidget host;
    SkinnedButton b(&host);
    b.setGeometry(0, 0, 73, 20);
    host.show();
    QCOMPARE(b.faceImage().size(), QSize(73, 20));
    // x = 36 is the middle column of the 73-pixel face, so y = 0 samples the rim away from the
    // corners and y = 10 the face inside it.
    QCOMPARE(QColor(b.faceImage().pixel(36, 0)), QColor(0, 60, 116));
    b.setEnabled(false);
    QCOMPARE(QColor(b.faceImage().pixel(36, 0)), QColor(196, 195, 191));
    QCOMPARE(QColor(b.faceImage().pixel(36, 10)), QColor(241, 241, 237));
}

// The clicks column also tells the test whether to expect the pressed look: a disabled button and
// a key that doesn't click must both keep the look they had.
void SkinnedButtonTest::keyPressClicksOnceWithThePressedLook_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<int>("clicks");
    QTest::newRow("space") << int(Qt::Key_Space) << true << 1;
    QTest::newRow("enter, handed on by the window") << int(Qt::Key_Return) << true << 1;
    QTest::newRow("enter on the keypad") << int(Qt::Key_Enter) << true << 1;
    QTest::newRow("space, disabled") << int(Qt::Key_Space) << false << 0;
    QTest::newRow("another key") << int(Qt::Key_A) << true << 0;
}

// Held down long enough to repeat, the key still clicks once, at its release, through Click.
void SkinnedButtonTest::keyPressClicksOnceWithThePressedLook() {
    QFETCH(int, key);
    QFETCH(bool, enabled);
    QFETCH(int, clicks);
    // Rig can't be used because its host is a plain QWidget; the Enter rows need a window that
    // passes the key to its focused button.
    EnterHost host;
    auto* b = new SkinnedButton(&host);
    b->setStrip(syntheticStrip());
    b->setGeometry(10, 10, 73, 20);
    b->setEnabled(enabled);
    QStringList log;
    int cellAtClick = -1;
    QObject::connect(b, &SkinnedButton::KeyUp,
                     [&](short& code, short&) { log << QStringLiteral("KeyUp %1").arg(code); });
    QObject::connect(b, &SkinnedButton::Click, [&] {
        log << QStringLiteral("Click");
        cellAtClick = drawnCell(b->faceImage());
    });
    host.show();
    b->setFocus(Qt::TabFocusReason);

    sendKey(b, QEvent::KeyPress, key);
    // For a row without clicks this is whatever the button says it shows, so the check is then
    // that the face agrees with it and that the repeats below don't change it.
    const int pressed = enabled && clicks ? SkinnedButton::CellPressed : b->shownCell();
    QCOMPARE(drawnCell(b->faceImage()), pressed);
    // A held key arrives as pairs of release and press marked as repeats. Neither may count as the
    // real release, or a long hold would click several times.
    sendKey(b, QEvent::KeyRelease, key, true);
    sendKey(b, QEvent::KeyPress, key, true);
    QCOMPARE(drawnCell(b->faceImage()), pressed);
    sendKey(b, QEvent::KeyRelease, key);

    QCOMPARE(log.count(QStringLiteral("Click")), clicks);
    if (clicks) {
        QCOMPARE(log.last(), QStringLiteral("Click")); // after KeyUp, as a click follows MouseUp
        QCOMPARE(cellAtClick, int(SkinnedButton::CellNormal));
    }
    // The pressed look must not outlast the key: an enabled button is back at normal, and a
    // disabled one has kept its disabled look.
    QCOMPARE(b->shownCell(),
             enabled ? int(SkinnedButton::CellNormal) : int(SkinnedButton::CellDisabled));
}

void SkinnedButtonTest::focusMarkOnlyOnceTheKeyboardIsUsed() {
    QWidget host;
    host.resize(200, 60);
    auto* b = new SkinnedButton(&host);
    b->setGeometry(10, 10, 73, 20);
    // A second button gives the focus somewhere to go, so b can lose it and gain it again for
    // different reasons.
    auto* other = new SkinnedButton(&host);
    other->setGeometry(100, 10, 73, 20);
    host.show();
    host.activateWindow();
    // The application has a focus widget just while one of its windows is active, so the checks
    // below would fail if they ran before activation.
    QVERIFY(QTest::qWaitForWindowActive(&host));
    // The mark is drawn over the kept face, on alternate pixels just inside the rim.
    auto marked = [b] {
        // grab() paints the widget as the user would see it, mark included, while faceImage()
        // returns the kept face without it. Black at x = 3 and 5 but not at 4 tells a dotted line
        // from a solid one.
        const QImage shown = b->grab().toImage();
        return shown.pixelColor(3, 3) == Qt::black && shown.pixelColor(5, 3) == Qt::black &&
               shown.pixelColor(4, 3) != Qt::black;
    };
    const QImage face = b->faceImage();
    QCOMPARE(QApplication::focusWidget(), b); // came with the window, the mark still hidden
    QVERIFY(!marked());

    other->setFocus(Qt::TabFocusReason);
    b->setFocus(Qt::TabFocusReason);
    // Arriving by Tab counts as using the keyboard and turns the mark on, where the focus that
    // came with the window did not. The kept face must stay equal to the earlier copy, so hiding
    // the mark needs no new face.
    QVERIFY(b->focusMarkShown());
    QVERIFY(marked());
    QCOMPARE(b->faceImage(), face);

    other->setFocus(Qt::TabFocusReason);
    QVERIFY(!marked());
    QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(10, 10));
    QVERIFY(b->hasFocus());
    QVERIFY(!b->focusMarkShown()); // a click takes the focus without the mark
    // The focus doesn't move here: a key press on the button that already has it is enough to
    // bring the mark back, even a lone Shift.
    QTest::keyClick(b, Qt::Key_Shift);
    QVERIFY(marked());
}

void SkinnedButtonTest::doubleClickIsOneClick_data() {
    QTest::addColumn<bool>("onLabel");
    QTest::newRow("face") << false;
    QTest::newRow("caption") << true;
}

// The second press of a double click is shown and reported, but its release is no click.
void SkinnedButtonTest::doubleClickIsOneClick() {
    QFETCH(bool, onLabel);
    Rig rig;
    QWidget* target = onLabel ? static_cast<QWidget*>(rig.b->captionLabel()) : rig.b;
    const QPoint at(5, 4);
    // Qt replaces the second press of a double click with MouseButtonDblClick, so the sequence is
    // press, release, double click, release. A button that handled just ordinary presses would
    // miss the second MouseDown and its pressed look.
    sendMouse(target, QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton);
    sendMouse(target, QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton);
    sendMouse(target, QEvent::MouseButtonDblClick, at, Qt::LeftButton, Qt::LeftButton);
    SHOWS(rig, SkinnedButton::CellPressed);
    sendMouse(target, QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton);
    QCOMPARE(rig.names(), (QStringList{"MouseDown", "MouseUp", "Click", "MouseDown", "MouseUp"}));
    SHOWS(rig, SkinnedButton::CellNormal);
    // The next press starts a click again.
    QTest::mouseClick(target, Qt::LeftButton, {}, at);
    // One click from the double click and one from this new press. A count of 1 would mean that
    // the release after a double click went on suppressing later clicks.
    QCOMPARE(rig.names().count("Click"), 2);
}

// Supplies main() with the QApplication that widgets need. The generated moc file has to be
// included after the class because its Q_OBJECT class is defined in this source file and not in a
// header.
QTEST_MAIN(SkinnedButtonTest)
#include "test_skinned_button.moc"
