// SPDX-License-Identifier: GPL-3.0-or-later
// The compare window's wait: from Ctrl+K in the main window to its grid painted, with the
// longest chapter in three translations (three copies of the sample data). Prints medians; run
// it on the platform to measure (QT_QPA_PLATFORM=xcb under Xvfb, or offscreen).
#include <QApplication>
#include <QElapsedTimer>
#include <QTableView>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

#include "core/compare/CompareForm.h"
#include "core/events/EventTable.h"
#include "core/form/MainForm.h"
#include "qt/compare/CompareWindow.h"
#include "qt/mainwindow/MainWindow.h"
#include "qt/mainwindow/QtPlatform.h"

namespace {

using namespace telvira;

// Notes when the grid's viewport has been painted, once the paint and its flush are done.
class PaintWatch : public QObject {
public:
    bool painted = false;
    qint64 at = 0;
    QElapsedTimer* clock = nullptr;
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() == QEvent::Paint && !painted && o->parent() &&
            o->parent()->objectName() == QLatin1String("compareTable")) {
            QTimer::singleShot(0, this, [this] {
                painted = true;
                at = clock->nsecsElapsed();
            });
        }
        return false;
    }
};

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QtPlatform platform(TELVIRA_SAMPLE_DATA);
    MainForm form(platform);
    EventTable events(form);
    MainWindow window(form, platform);
    CompareForm compare({{u"birinci", TELVIRA_SAMPLE_DATA},
                         {u"ikinci", TELVIRA_SAMPLE_DATA},
                         {u"üçüncü", TELVIRA_SAMPLE_DATA}});
    std::unique_ptr<CompareWindow> compareWindow;
    window.openCompare = [&] {
        if (!compareWindow)
            compareWindow = std::make_unique<CompareWindow>(compare, form, window, platform);
        compareWindow->open();
    };
    form.initialize(u"");
    window.showAndStart();
    auto settleUntil = [](auto done) {
        QElapsedTimer t;
        t.start();
        while (!done() && t.elapsed() < 20000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    };
    settleUntil([&] { return form.indexRead() && !form.readerRunning(); });
    form.chooseChapter(1); // the longest chapter
    settleUntil([&] { return !form.readerRunning(); });
    QTest::qWait(200);

    PaintWatch watch;
    QElapsedTimer clock;
    watch.clock = &clock;
    app.installEventFilter(&watch);
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 11;
    std::vector<double> first, again;
    for (int i = 0; i < runs * 2; ++i) {
        const bool fresh = i % 2 == 0;
        if (fresh) {
            compareWindow.reset();
            compare.showChapter(u"3"); // the key press reads chapter 2 again
        } else {
            compareWindow->hide();
            compare.showChapter(u"3");
        }
        QTest::qWait(50);
        window.activateWindow();
        QTest::qWait(50);
        watch.painted = false;
        clock.start();
        QTest::keyClick(&window, Qt::Key_K, Qt::ControlModifier);
        settleUntil([&] { return watch.painted; });
        (fresh ? first : again).push_back(static_cast<double>(watch.at) / 1e6);
    }
    std::printf("compare window, Ctrl+K to grid painted, 3 x %d verses (%s): first open "
                "median %.1f ms (max %.1f), reopen median %.1f ms (max %.1f)\n",
                static_cast<int>(compare.rowCount()), qPrintable(QGuiApplication::platformName()),
                median(first), *std::max_element(first.begin(), first.end()), median(again),
                *std::max_element(again.begin(), again.end()));
    return 0;
}
