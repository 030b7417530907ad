// SPDX-License-Identifier: GPL-3.0-or-later
// Window-layer timings on the sample data: start to first chapter shown, a whole search with its
// colouring until drawn, and how soon a queued stop click ends a search. Prints the median of
// several runs. With --word W [--data DIR]: only the search for W with its colouring, and the peak
// memory.
#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>

#include <sys/resource.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <vector>

#include "core/events/EventTable.h"
#include "qt/mainwindow/MainWindow.h"
#include "qt/mainwindow/QtPlatform.h"

namespace {

using namespace telvira;

std::filesystem::path dataFolder = TELVIRA_SAMPLE_DATA;

struct Reader {
    QtPlatform platform{dataFolder};
    MainForm form{platform};
    EventTable events{form};
    MainWindow window{form, platform};
};

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

void settle() {
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
}

std::unique_ptr<Reader> started(double* ms = nullptr) {
    QElapsedTimer t;
    t.start();
    auto r = std::make_unique<Reader>();
    r->form.initialize(u"");
    r->window.show();
    r->form.activate();
    settle();
    if (ms)
        *ms = static_cast<double>(t.nsecsElapsed()) / 1e6;
    return r;
}

// settle, then what the pane still holds put on screen and the window painted, as the event
// loop does when it goes idle: the search's wait ends with its hits drawn.
void drawn(Reader& r) {
    settle();
    while (r.window.pane()->hasPendingWork())
        r.window.pane()->flush();
    r.window.repaint();
}

double peakRssMb() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return static_cast<double>(u.ru_maxrss) / 1024.0;
}

// The search for one word with its colouring, as a user's click runs it.
int searchOnly(const std::u16string& word, int runs) {
    std::vector<double> ms;
    int hits = 0;
    size_t spans = 0;
    for (int i = 0; i < runs; ++i) {
        auto r = started();
        r->form.typeSearchWord(word);
        QElapsedTimer t;
        t.start();
        r->form.click(r->form.searchButton);
        drawn(*r);
        ms.push_back(static_cast<double>(t.nsecsElapsed()) / 1e6);
        hits = r->form.lineLists().hits().count();
        spans = r->form.pane.spans().size();
    }
    // The first search of a process also pays for fresh memory and empty caches, as a user's
    // first search does.
    std::printf("search + colour: %.1f ms (median of %d, first %.1f; %d hits, %zu spans), "
                "peak RSS %.1f MB\n",
                median(ms), runs, ms.front(), hits, spans, peakRssMb());
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int runs = 7;
    const QStringList args = QCoreApplication::arguments();
    if (const qsizetype at = args.indexOf("--data"); at > 0 && at + 1 < args.size())
        dataFolder = args[at + 1].toStdU16String();
    if (const qsizetype at = args.indexOf("--word"); at > 0 && at + 1 < args.size())
        return searchOnly(args[at + 1].toStdU16String(), runs);
    std::vector<double> startMs, searchMs, stopMs;
    int hits = 0;
    size_t spans = 0;
    for (int i = 0; i < runs; ++i) {
        double ms = 0;
        started(&ms);
        startMs.push_back(ms);
    }
    for (int i = 0; i < runs; ++i) {
        auto r = started();
        r->form.typeSearchWord(u"e");
        QElapsedTimer t;
        t.start();
        r->form.click(r->form.searchButton);
        drawn(*r);
        searchMs.push_back(static_cast<double>(t.nsecsElapsed()) / 1e6);
        hits = r->form.lineLists().hits().count();
        spans = r->form.pane.spans().size();
    }
    // A stop click that arrives halfway through a search that finds nothing: a timer due then,
    // which the event loop delivers at its next pass inside a yield. Timed from the moment it
    // is due to the end of the search.
    std::vector<double> fullMs;
    for (int i = 0; i < runs; ++i) {
        auto r = started();
        r->form.typeSearchWord(u"yokyokyok");
        QElapsedTimer t;
        t.start();
        r->form.click(r->form.searchButton);
        fullMs.push_back(static_cast<double>(t.nsecsElapsed()) / 1e6);
    }
    const auto halfway = static_cast<int>(median(fullMs) / 2);
    for (int i = 0; i < runs; ++i) {
        auto r = started();
        MainForm& f = r->form;
        f.typeSearchWord(u"yokyokyok");
        QElapsedTimer t;
        bool stopped = false;
        QTimer::singleShot(halfway, Qt::PreciseTimer, &r->window, [&] {
            stopped = f.readerRunning();
            f.click(f.searchButton);
        });
        t.start();
        f.click(f.searchButton);
        if (stopped && f.lineLists().hits().count() == 0)
            stopMs.push_back(static_cast<double>(t.nsecsElapsed()) / 1e6 - halfway);
    }
    std::printf("start to first chapter shown:        %8.1f ms (median of %d)\n", median(startMs),
                runs);
    std::printf("search \"e\" in all chapters + colour, drawn: %8.1f ms (%d hits, %zu spans)\n",
                median(searchMs), hits, spans);
    if (!stopMs.empty())
        std::printf("stop click to end of search:         %8.2f ms (due at %d ms of %.1f)\n",
                    median(stopMs), halfway, median(fullMs));
    return 0;
}
