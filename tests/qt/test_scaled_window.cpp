// SPDX-License-Identifier: GPL-3.0-or-later
// The main window at the scale the desktop asks for (run at several QT_SCALE_FACTOR values):
// the left-hand panels' edges drawn whole, and every status report inside its line.
#include "qt/mainwindow/MainWindow.h"

#include <QLabel>
#include <QtTest>

#include <cmath>
#include <memory>

#include "SampleWindow.h"
#include "UiTestSupport.h"
#include "core/engine/Search.h"
#include "core/search/VerseSearch.h"
#include "core/text/Texts.h"
#include "qt/widgets/StatusLabel.h"

using namespace telvira;

namespace {

int distance(QRgb a, QRgb b) {
    return std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) +
           std::abs(qBlue(a) - qBlue(b));
}

// The dark red of the status text, also where it is blended into the ground at a glyph's rim.
bool reddish(QRgb c) {
    return qRed(c) > qGreen(c) + 40 && qRed(c) > qBlue(c) + 40;
}

int inkPixels(const QImage& img) {
    int n = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            n += reddish(img.pixel(x, y));
    return n;
}

} // namespace

class ScaledWindowTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase() { w_.reset(); }
    void leftPanelsHaveWholeEdges();
    void statusLineHoldsTheLongestReportOfEachKind();
    void statusLineShortensOnlyAPathTooLongForIt();

private:
    std::unique_ptr<SampleWindow> w_;
    qreal scale_ = 1;
};

void ScaledWindowTest::initTestCase() {
    w_ = std::make_unique<SampleWindow>();
    QVERIFY(startAndWait(w_->form, w_->window));
    settle();
    scale_ = w_->window.devicePixelRatio();
    qInfo("scale %.2f", scale_);
}

// The three boxes on the left (chapter, verse, search group): the outline's left column is
// there from below the top corner to above the bottom one.
void ScaledWindowTest::leftPanelsHaveWholeEdges() {
    const QImage shot = w_->window.grab().toImage();
    const QRgb outline = qRgb(192, 192, 192);
    struct Box {
        const char *top, *bottom;
    };
    for (Box box : {Box{"chapterBox", "chapterBox"}, Box{"verseBoxTop", "verseBoxBottom"},
                    Box{"searchGroupTop", "searchGroupBottom"}}) {
        const QRect top = w_->window.findChild<QWidget*>(QLatin1String(box.top))->geometry();
        const QRect bottom = w_->window.findChild<QWidget*>(QLatin1String(box.bottom))->geometry();
        // In device pixels, clear of the rounded corners.
        const int x = static_cast<int>(std::floor(top.left() * scale_));
        const int from = static_cast<int>(std::ceil((top.top() + 8) * scale_));
        const int to = static_cast<int>(std::floor((bottom.bottom() - 8) * scale_));
        int drawn = 0;
        for (int y = from; y <= to; ++y) {
            bool hit = false;
            // The edge may fall on either device column the layout's pixel covers.
            for (int dx = 0; dx < std::max(1, static_cast<int>(std::ceil(scale_))); ++dx)
                hit = hit || distance(shot.pixel(x + dx, y), outline) <= 24;
            drawn += hit;
        }
        const int all = to - from + 1;
        QVERIFY2(drawn == all, qPrintable(QStringLiteral("%1: %2 of %3 edge pixels")
                                              .arg(QLatin1String(box.top))
                                              .arg(drawn)
                                              .arg(all)));
    }
}

// The longest report of each kind, shown whole within the line's box: every line of it drawn
// (as many ink pixels as the same text in an unbounded label), none outside the box.
void ScaledWindowTest::statusLineHoldsTheLongestReportOfEachKind() {
    auto* status = w_->window.findChild<StatusLabel*>(QStringLiteral("statusLine"));
    QVERIFY(status);
    auto found = [](auto set) {
        SearchReport r;
        r.hits = 32767;
        set(r);
        return QString::fromStdU16String(searchReportText(r, Letters::Lenient, {true, true}));
    };
    const QStringList reports = {
        QString::fromStdU16String(std::u16string(texts::kSearching)),
        found([](SearchReport&) {}),
        found([](SearchReport& r) { r.unreadable = 114; }),
        found([](SearchReport& r) { r.tooLarge = 114; }),
        found([](SearchReport& r) { r.truncated = 114; }),
        found([](SearchReport& r) { r.hitListFull = true; }),
        found([](SearchReport& r) { r.unreadable = r.truncated = 57; }),
        QString::fromStdU16String(std::u16string(texts::kBadPattern)),
        QString::fromStdU16String(std::u16string(texts::kWebFailed)),
        QString::fromStdU16String(std::u16string(texts::kIndexTooLong)) +
            QStringLiteral("/home/kullanıcı/telvira/data/data.dos"),
        QString::fromStdU16String(std::u16string(texts::kChapterUnreadable)) +
            QStringLiteral("/usr/share/telvira/data/114.dos (izin yok)"),
    };
    for (const QString& report : reports) {
        w_->form.statusLine.setCaption(report.toStdU16String());
        QCOMPARE(status->text(), report);
        const QImage shown = status->grab().toImage();
        QLabel free;
        free.setWordWrap(true);
        free.setFont(status->font());
        free.setPalette(status->palette());
        free.setText(report);
        free.resize(status->contentsRect().width(),
                    free.heightForWidth(status->contentsRect().width()) + 20);
        const int whole = inkPixels(free.grab().toImage());
        QVERIFY2(inkPixels(shown) >= whole * 0.97, qPrintable(report));
        // The label itself stays in the search group, below the search button.
        const QRect group =
            w_->window.findChild<QWidget*>(QStringLiteral("searchGroupOutline"))
                ->geometry()
                .united(w_->window.findChild<QWidget*>(QStringLiteral("searchGroupBottom"))
                            ->geometry());
        QVERIFY(group.contains(status->geometry()));
        QVERIFY(
            status->geometry().top() >
            w_->window.findChild<QWidget*>(QStringLiteral("searchButton"))->geometry().bottom());
    }
    // A short report keeps the line's own place.
    w_->form.statusLine.setCaption(u"3 kayıt bulundu.");
    const QImage shown = w_->window.grab(status->geometry()).toImage();
    int top = -1;
    for (int y = 0; y < shown.height() && top < 0; ++y)
        for (int x = 0; x < shown.width(); ++x)
            if (reddish(shown.pixel(x, y))) {
                top = y;
                break;
            }
    QVERIFY(top >= 0);
    QVERIFY2(std::abs(top / scale_ + status->y() - 360) <= 4, qPrintable(QString::number(top)));
}

// A path no line could hold keeps its start and its end; the whole is the tooltip.
void ScaledWindowTest::statusLineShortensOnlyAPathTooLongForIt() {
    auto* status = w_->window.findChild<StatusLabel*>(QStringLiteral("statusLine"));
    const QString report = QString::fromStdU16String(std::u16string(texts::kNoChapterFile)) +
                           QStringLiteral("/çok/uzun/bir/klasör") + QString(200, u'y') +
                           QStringLiteral("/data/0.dos");
    w_->form.statusLine.setCaption(report.toStdU16String());
    QVERIFY(status->text() != report);
    QVERIFY(status->text().startsWith(QStringLiteral("Sure dosyası bulunamadı: /")));
    QVERIFY(status->text().endsWith(QStringLiteral("0.dos")));
    QCOMPARE(status->toolTip(), report);
    QCOMPARE(status->accessibleName(), report);
    // A report with a longer form of its own shows that as the tooltip; a whole one none.
    w_->form.statusLine.setCaption(u"Veri klasörü bulunamadı: /a, /b", u"Bakılan yerler:\n/a\n/b");
    QCOMPARE(status->toolTip(), QStringLiteral("Bakılan yerler:\n/a\n/b"));
    w_->form.statusLine.setCaption(u"3 kayıt bulundu.");
    QVERIFY(status->toolTip().isEmpty());
}

QTEST_MAIN(ScaledWindowTest)
#include "test_scaled_window.moc"
