// Window-layer timings on the sample data: start to first chapter shown, a whole search with its
// colouring, and how soon a queued stop click ends a search. Prints the median of several runs.
#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

#include "app/Form1.h"
#include "ui/MainWindow.h"
#include "ui/QtPlatform.h"

namespace {

using namespace telvira;

struct Reader {
    QtPlatform platform{TELVIRA_SAMPLE_DATA};
    Form1 form{platform};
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
    r->form.Initialize(u"");
    r->window.show();
    r->form.Activate();
    settle();
    if (ms)
        *ms = static_cast<double>(t.nsecsElapsed()) / 1e6;
    return r;
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int runs = 7;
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
        r->form.typeText1(u"e");
        QElapsedTimer t;
        t.start();
        r->form.click(r->form.cmd1);
        settle();
        searchMs.push_back(static_cast<double>(t.nsecsElapsed()) / 1e6);
        hits = r->form.ram().List3().count();
        spans = r->form.text.spans().size();
    }
    for (int i = 0; i < runs; ++i) {
        auto r = started();
        Form1& f = r->form;
        f.typeText1(u"yokyokyok");
        QElapsedTimer queued;
        int yields = 0;
        // Queued like a user's click in the middle of the search: the event loop delivers it
        // inside a later yield.
        r->platform.addYieldHook([&] {
            if (++yields == 3000) {
                queued.start();
                QTimer::singleShot(0, &r->window, [&f] { f.click(f.cmd1); });
            }
        });
        f.click(f.cmd1);
        if (queued.isValid())
            stopMs.push_back(static_cast<double>(queued.nsecsElapsed()) / 1e6);
    }
    std::printf("start to first chapter shown:        %8.1f ms (median of %d)\n", median(startMs),
                runs);
    std::printf("search \"e\" in all chapters + colour: %8.1f ms (%d hits, %zu spans)\n",
                median(searchMs), hits, spans);
    if (!stopMs.empty())
        std::printf("stop click to end of search:         %8.2f ms\n", median(stopMs));
    return 0;
}
