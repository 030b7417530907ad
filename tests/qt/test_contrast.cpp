// SPDX-License-Identifier: GPL-3.0-or-later
// Readable under any theme: with a light, a dark and a high-contrast desktop palette every text
// of the main, About, credits and couplet windows keeps a contrast of at least 4.5:1 against the
// ground it is drawn on, the focused selectors included; the hits' red keeps 4.5:1 on the pane's
// ground wherever the light palette's red would not.
#include "qt/mainwindow/MainWindow.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QtTest>

#include <algorithm>
#include <cmath>
#include <map>

#include "core/events/EventTable.h"
#include "qt/mainwindow/QtPlatform.h"
#include "qt/sidewindows/SideWindowsView.h"
#include "qt/widgets/HitColour.h"

using namespace telvira;

namespace {

// A dark theme as desktops ship them: light text on dark grounds, in every colour group.
QPalette darkPalette() {
    QPalette p;
    const QColor ground(43, 43, 43), text(230, 230, 230), base(30, 30, 30), button(53, 53, 53);
    for (auto group : {QPalette::Active, QPalette::Inactive}) {
        p.setColor(group, QPalette::Window, ground);
        p.setColor(group, QPalette::WindowText, text);
        p.setColor(group, QPalette::Base, base);
        p.setColor(group, QPalette::AlternateBase, ground);
        p.setColor(group, QPalette::Text, text);
        p.setColor(group, QPalette::Button, button);
        p.setColor(group, QPalette::ButtonText, text);
        p.setColor(group, QPalette::Highlight, QColor(61, 174, 233));
        p.setColor(group, QPalette::HighlightedText, QColor(0, 0, 0));
        p.setColor(group, QPalette::ToolTipBase, base);
        p.setColor(group, QPalette::ToolTipText, text);
    }
    p.setColor(QPalette::Disabled, QPalette::WindowText, QColor(110, 110, 110));
    p.setColor(QPalette::Disabled, QPalette::Text, QColor(110, 110, 110));
    p.setColor(QPalette::Disabled, QPalette::ButtonText, QColor(110, 110, 110));
    return p;
}

// White on black, and the bright highlight such schemes use.
QPalette highContrastPalette() {
    QPalette p;
    const QColor black(0, 0, 0), white(255, 255, 255);
    for (auto group : {QPalette::Active, QPalette::Inactive}) {
        for (auto role : {QPalette::Window, QPalette::Base, QPalette::AlternateBase,
                          QPalette::Button, QPalette::ToolTipBase})
            p.setColor(group, role, black);
        for (auto role :
             {QPalette::WindowText, QPalette::Text, QPalette::ButtonText, QPalette::ToolTipText})
            p.setColor(group, role, white);
        p.setColor(group, QPalette::Highlight, QColor(26, 235, 255));
        p.setColor(group, QPalette::HighlightedText, black);
    }
    for (auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        p.setColor(QPalette::Disabled, role, QColor(63, 242, 63));
    return p;
}

double luminance(QColor c) {
    auto channel = [](int v) {
        const double s = v / 255.0;
        return s <= 0.03928 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(c.red()) + 0.7152 * channel(c.green()) + 0.0722 * channel(c.blue());
}

double contrast(QColor a, QColor b) {
    double la = luminance(a), lb = luminance(b);
    if (la < lb)
        std::swap(la, lb);
    return (la + 0.05) / (lb + 0.05);
}

// The ground of a rectangle: its most frequent colour.
QColor ground(const QImage& img, QRect r) {
    std::map<QRgb, int> count;
    r &= img.rect();
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            ++count[img.pixel(x, y) | 0xFF000000u];
    QRgb best = 0;
    int most = -1;
    for (auto [colour, n] : count)
        if (n > most) {
            best = colour;
            most = n;
        }
    return QColor(best);
}

// The ink of text drawn in a rectangle: the pixel that stands out most from the ground.
QColor ink(const QImage& img, QRect r, QColor under) {
    QColor best = under;
    r &= img.rect();
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            if (contrast(img.pixelColor(x, y), under) > contrast(best, under))
                best = img.pixelColor(x, y);
    return best;
}

struct Reading {
    QString what;
    double ratio;
};

// Every text of a window. A label is read by its own ink against the ground under each pixel
// it draws: the window is taken with and without the label, and the pixels that differ are its
// text. The boxes that paint their text themselves are read by the pixels of their text field.
QList<Reading> readings(QWidget* window, const QList<QWidget*>& painted) {
    QList<Reading> out;
    for (QLabel* label : window->findChildren<QLabel*>()) {
        // A disabled control's text is exempt, as the desktop's own greyed text is.
        if (label->text().isEmpty() || !label->isVisible() || !label->isEnabled())
            continue;
        const QRect visible = label->visibleRegion().boundingRect();
        if (visible.isEmpty())
            continue;
        const QRect r(label->mapTo(window, visible.topLeft()), visible.size());
        const QImage with = window->grab(r).toImage();
        label->hide();
        const QImage without = window->grab(r).toImage();
        label->show();
        const QColor text = label->palette().color(label->foregroundRole());
        double worst = 100;
        for (int y = 0; y < with.height(); ++y)
            for (int x = 0; x < with.width(); ++x)
                if (with.pixel(x, y) != without.pixel(x, y))
                    worst = std::min(worst, contrast(text, without.pixelColor(x, y)));
        if (worst < 100)
            out << Reading{label->objectName() + ": " + label->text().left(20), worst};
    }
    const QImage img = window->grab().toImage();
    for (QWidget* w : painted) {
        const QRect r(w->mapTo(window, QPoint(0, 0)), w->size());
        const QColor under = ground(img, r.adjusted(2, 2, -2, -2));
        out << Reading{w->objectName(), contrast(ink(img, r.adjusted(3, 3, -3, -3), under), under)};
    }
    return out;
}

} // namespace

class ContrastTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { light_ = QApplication::palette(); }
    void everyTextIsReadableUnderADarkPalette() { checkEveryText(darkPalette()); }
    void everyTextIsReadableUnderALightPalette() { checkEveryText(light_); }
    void everyTextIsReadableUnderAHighContrastPalette() { checkEveryText(highContrastPalette()); }
    void hitRedReadsOnEveryPanesGround();

private:
    void checkEveryText(const QPalette& palette);
    QPalette light_;
};

void ContrastTest::checkEveryText(const QPalette& palette) {
    QApplication::setPalette(palette);
    QtPlatform platform{TELVIRA_SAMPLE_DATA};
    MainForm form{platform};
    EventTable events{form};
    MainWindow window{form, platform};
    attachSideWindows(form, &window);
    form.initialize(u"");
    window.show();
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    QElapsedTimer waited;
    waited.start();
    while (!(form.indexRead() && !form.readerRunning() && form.verseSelector.count() > 0))
        QVERIFY(waited.elapsed() < 20000 && (QTest::qWait(5), true));
    auto find = [](QWidget* in, const char* name) {
        return in->findChild<QWidget*>(QLatin1String(name));
    };
    // A verse, a word searched in all chapters, the lenient search on and marked: every text
    // of the window shows something.
    QTest::keyClick(find(&window, "searchBox"), Qt::Key_T, Qt::ControlModifier);
    QVERIFY(form.lenientLetters());
    form.chooseVerse(2);
    form.typeSearchWord(u"dost");
    form.click(form.searchButton);
    QTest::qWait(50); // the pane flushes what it holds within a frame

    auto viewport = [](QWidget* w) { return qobject_cast<QAbstractScrollArea*>(w)->viewport(); };
    QList<Reading> all =
        readings(&window, {find(&window, "chapterSelector"), find(&window, "verseSelector"),
                           find(&window, "scopeSelector"), find(&window, "searchBox"),
                           viewport(find(&window, "pane"))});
    QVERIFY(all.size() >= 16);
    QVERIFY(std::any_of(all.begin(), all.end(),
                        [](const Reading& r) { return r.what.startsWith("optionMarks"); }));
    // The pane lies on the desktop's text ground: a dark palette gives a dark pane.
    const QImage paneShot = viewport(find(&window, "pane"))->grab().toImage();
    QCOMPARE(ground(paneShot, paneShot.rect()), palette.color(QPalette::Base));
    // The hits are drawn in the red that reads on that ground.
    const QRgb hitRed = hitColourOn(QColor(255, 0, 0), palette.color(QPalette::Base)).rgb();
    bool drawn = false;
    for (int y = 0; y < paneShot.height() && !drawn; ++y)
        for (int x = 0; x < paneShot.width() && !drawn; ++x)
            drawn = (paneShot.pixel(x, y) & 0xFFFFFF) == (hitRed & 0xFFFFFF);
    QVERIFY2(drawn, qPrintable(QColor(hitRed).name()));
    // A focused selector marks its entry in the desktop's highlight.
    for (const char* name : {"chapterSelector", "verseSelector", "scopeSelector"}) {
        QWidget* selector = find(&window, name);
        selector->setFocus(Qt::TabFocusReason);
        QTRY_VERIFY(selector->hasFocus());
        QList<Reading> focused = readings(&window, {selector});
        all << Reading{QStringLiteral("focused ") + focused.last().what, focused.last().ratio};
    }
    form.busyPanel.setVisible(true);
    all += readings(&window, {});
    form.busyPanel.setVisible(false);

    form.click(form.aboutButton);
    QWidget* about = find(&window, "aboutWindow");
    QVERIFY(about && about->isVisible());
    all += readings(about, {});
    form.sideWindowEvent([&] { form.aboutForm.clickCreditsButton(); });
    all += readings(find(&window, "creditsWindow"), {});
    form.coupletForm.show();
    QWidget* couplet = find(&window, "coupletWindow");
    all += readings(couplet, {viewport(find(couplet, "coupletText"))});

    QStringList poor;
    for (const Reading& r : all)
        if (r.ratio < 4.5)
            poor << QStringLiteral("%1 (%2:1)").arg(r.what).arg(r.ratio, 0, 'f', 2);
    QVERIFY2(poor.isEmpty(), qPrintable(poor.join(QStringLiteral(", "))));
    if (qEnvironmentVariableIsSet("TELVIRA_CONTRAST_REPORT"))
        for (const Reading& r : all)
            qInfo("%s %.2f", qPrintable(r.what), r.ratio);
}

// The light palette's white keeps the model's pure red (4.00:1); a dark ground gets a lighter
// red, of the same hue, that reaches 4.5:1; a ground that a dark red suits gets a darker one.
void ContrastTest::hitRedReadsOnEveryPanesGround() {
    const QColor red(255, 0, 0);
    QCOMPARE(hitColourOn(red, light_.color(QPalette::Base)), red);
    QCOMPARE(hitColourOn(red, Qt::white), red);
    struct Ground {
        const char* what;
        QColor ground;
    };
    for (auto [what, ground] :
         {Ground{"dark", darkPalette().color(QPalette::Base)},
          Ground{"high contrast", highContrastPalette().color(QPalette::Base)},
          Ground{"dark grey", QColor(70, 70, 70)}, Ground{"mid grey", QColor(150, 150, 150)}}) {
        const QColor hit = hitColourOn(red, ground);
        const double ratio = contrast(hit, ground);
        qInfo("%s ground %s: hit %s, %.2f:1 (pure red %.2f:1)", what, qPrintable(ground.name()),
              qPrintable(hit.name()), ratio, contrast(red, ground));
        QVERIFY2(ratio >= 4.5, what);
        // Still a red: no more green than blue, and red the strongest channel.
        QCOMPARE(hit.green(), hit.blue());
        QVERIFY2(hit.red() > hit.green(), what);
        if (contrast(red, ground) >= 4.5)
            QCOMPARE(hit, red);
    }
}

QTEST_MAIN(ContrastTest)
#include "test_contrast.moc"
