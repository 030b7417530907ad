// SPDX-License-Identifier: GPL-3.0-or-later
// Window-layer figures on data at the edge of what the store accepts: how soon Kapat and Durdur
// take effect while a 5 MB line is searched or coloured, colouring time at 1 MB and 5 MB lines,
// and peak memory with a 15 MB chapter. Each case runs in a process of its own, so that its
// peak memory is its own. The data folders are the sample data with chapter 1 replaced.
#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>

#include <algorithm>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/events/EventTable.h"
#include "core/text/Utf.h"
#include "qt/mainwindow/MainWindow.h"
#include "qt/mainwindow/QtPlatform.h"

namespace {

namespace fs = std::filesystem;
using namespace telvira;

constexpr size_t kMB = 1'000'000;

// Ordinary verse text of the sample data, numbers dropped, one blank between verses.
std::string sampleBody() {
    std::ifstream in(fs::path(TELVIRA_SAMPLE_DATA) / "2.dos", std::ios::binary);
    std::string all((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::string body;
    size_t pos = 0;
    for (int line = 0; pos < all.size(); ++line) {
        size_t end = all.find("\r\n", pos);
        if (end == std::string::npos)
            end = all.size();
        if (line >= 3) {
            const size_t text = all.find(' ', pos);
            if (text != std::string::npos && text < end)
                body.append(all, text + 1, end - text - 1).push_back(' ');
        }
        pos = end + 2;
    }
    return body;
}

// The sample data with chapter 1 made of one verse line of `bytes`, or of verse lines of about
// 450 bytes up to `bytes` in all. The index names chapter 1 a second time, as its second entry,
// so that choosing that entry shows the file whole as it stands.
fs::path makeFolder(const fs::path& root, const char* name, size_t bytes, bool oneLine) {
    const fs::path program = root / name;
    fs::create_directories(program);
    fs::copy(TELVIRA_SAMPLE_DATA, program / "data", fs::copy_options::recursive);
    const std::string body = sampleBody();
    std::string chapter = "1. Uzun Sure\r\nDeneme.\r\nDeneme.\r\n";
    if (oneLine) {
        std::string line = "1. ";
        while (line.size() < bytes)
            line += body;
        line.resize(bytes);
        chapter += line + "\r\n";
    } else {
        for (size_t k = 1; chapter.size() < bytes; ++k)
            chapter += std::to_string(k) + ". " + body.substr((k * 97) % (body.size() - 500), 450) +
                       "\r\n";
    }
    std::ofstream(program / "data" / "1.dos", std::ios::binary) << chapter;
    std::ifstream in(program / "data" / "data.dos", std::ios::binary);
    std::string index((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    in.close();
    index.insert(index.find("\r\n") + 2, "1. Uzun Sure, bütün dosya\r\n");
    std::ofstream(program / "data" / "data.dos", std::ios::binary) << index;
    return program / "data";
}

struct Reader {
    explicit Reader(const fs::path& data) : platform(data) {}
    QtPlatform platform;
    MainForm form{platform};
    EventTable events{form};
    MainWindow window{form, platform};
};

double msSince(const QElapsedTimer& t) {
    return static_cast<double>(t.nsecsElapsed()) / 1e6;
}

void settle() {
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
}

// The longest stretch between two passes of the event loop while a click runs: the longest a
// click on Kapat or Durdur can wait to be handled.
struct LongestWait {
    explicit LongestWait(QtPlatform& platform) {
        platform.addYieldHook([this] {
            if (since.isValid())
                longestMs = std::max(longestMs, msSince(since));
            since.start();
        });
    }
    void reset() {
        since.invalidate();
        longestMs = 0;
    }
    QElapsedTimer since;
    double longestMs = 0;
};

// Start-up shows chapter 1 whole, as the reader does.
std::unique_ptr<Reader> started(const fs::path& data, double* ms) {
    QElapsedTimer t;
    t.start();
    auto r = std::make_unique<Reader>(data);
    r->form.initialize(u"");
    r->window.show();
    r->form.activate();
    settle();
    *ms = msSince(t);
    return r;
}

// A search of chapter 1 with a click queued `afterMs` into it, or as soon as its colouring
// begins, as a user's click arrives: the event loop delivers it inside a yield. Reports how long
// after it was due the click took effect (the caption turned to "Ara", or the program ended),
// when the search returned, and the longest wait between two passes of the event loop.
void clickDuringSearch(const fs::path& data, const std::u16string& word, bool close, int afterMs,
                       bool inColouring = false) {
    double startMs = 0;
    auto r = started(data, &startMs);
    MainForm& f = r->form;
    f.chooseScope(1);
    f.typeSearchWord(word);
    LongestWait wait(r->platform);
    QElapsedTimer clock;
    double dueMs = -1, effectMs = -1;
    f.searchButton.changed.add([&] {
        if (effectMs < 0 && dueMs >= 0 && f.searchButton.caption() == u"Ara")
            effectMs = msSince(clock);
    });
    auto click = [&] {
        if (close) {
            effectMs = msSince(clock); // the click handler runs now, and the program ends
            f.click(f.closeButton);
        } else {
            f.click(f.searchButton);
        }
    };
    if (inColouring) {
        f.pane.changed.add([&](const PaneChange& c) {
            if (c.kind == PaneChange::Kind::Coloured && dueMs < 0) {
                dueMs = msSince(clock);
                QTimer::singleShot(0, &r->window, click);
            }
        });
    } else {
        QTimer::singleShot(afterMs, &r->window, click);
        dueMs = afterMs;
    }
    clock.start();
    f.click(f.searchButton);
    const double returnedMs = msSince(clock);
    std::printf("%-6s in the %s of \"%s\": due at %.0f ms, took effect %.1f ms after, search "
                "returned %.1f ms after; longest wait between yields %.1f ms (%zu spans)\n",
                close ? "Kapat" : "Durdur", inColouring ? "colouring" : "search",
                word.size() > 20 ? "?x1000+§" : "ve", dueMs, effectMs - dueMs, returnedMs - dueMs,
                wait.longestMs, f.pane.spans().size());
}

// The whole click on chapter 1: search, then colouring, timed apart.
void searchAndColour(const fs::path& data, const std::u16string& word, const char* label) {
    double startMs = 0;
    auto r = started(data, &startMs);
    MainForm& f = r->form;
    f.chooseScope(1);
    f.typeSearchWord(word);
    LongestWait wait(r->platform);
    QElapsedTimer clock;
    double searchedMs = -1;
    f.pane.changed.add([&](const PaneChange& c) {
        if (searchedMs < 0 && c.kind == PaneChange::Kind::Coloured)
            searchedMs = msSince(clock);
    });
    clock.start();
    f.click(f.searchButton);
    settle(); // what is left for the screen
    const double totalMs = msSince(clock);
    if (searchedMs < 0)
        searchedMs = totalMs;
    const double colourMs = totalMs - searchedMs;
    std::printf("%-20s search %.1f ms, colouring %.1f ms for %zu spans (%.2f us a span); "
                "%d hits; longest wait between yields %.1f ms; start-up %.0f ms\n",
                label, searchedMs, colourMs, f.pane.spans().size(),
                f.pane.spans().empty() ? 0.0 : colourMs * 1000.0 / double(f.pane.spans().size()),
                f.lineLists().hits().count(), wait.longestMs, startMs);
}

// Start-up on the folder (chapter 1 built line by line), chapter 1 again shown as its file
// stands, then an all-chapters search with its colouring.
void wholeRun(const fs::path& data, const std::u16string& word, const char* label) {
    double startMs = 0;
    auto r = started(data, &startMs);
    MainForm& f = r->form;
    QElapsedTimer shown;
    shown.start();
    f.chooseChapter(1);
    settle();
    const double directMs = msSince(shown);
    f.typeSearchWord(word);
    LongestWait wait(r->platform);
    QElapsedTimer clock;
    clock.start();
    f.click(f.searchButton);
    settle();
    std::printf(
        "%-20s start-up %.0f ms, whole file shown %.0f ms, search \"%s\" in all chapters "
        "with colouring %.0f ms (%d hits, %zu spans, longest wait between yields %.1f ms)\n",
        label, startMs, directMs, toUtf8(word).c_str(), msSince(clock),
        f.lineLists().hits().count(), f.pane.spans().size(), wait.longestMs);
}

// Runs one case in a child process and prints the child's peak memory.
void inChild(const std::function<void()>& body, size_t largestChapter = 0) {
    std::fflush(stdout);
    const pid_t pid = fork();
    if (pid == 0) {
        int argc = 1;
        char name[] = "telvira_bench_long_lines";
        char* argv[] = {name, nullptr};
        QApplication app(argc, argv);
        body();
        std::fflush(stdout);
        _exit(0);
    }
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    if (largestChapter > 0) {
        const double peak = static_cast<double>(usage.ru_maxrss) * 1024.0 / 1e6;
        const double file = static_cast<double>(largestChapter) / 1e6;
        std::printf("%-20s peak RSS %.0f MB; bound 10 x %.1f MB + 100 MB = %.0f MB\n", "", peak,
                    file, 10.0 * file + 100.0);
    }
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        std::printf("  (case failed: status %d)\n", status);
}

} // namespace

int main() {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    char pattern[] = "/tmp/telvira-bench-XXXXXX";
    const fs::path root = mkdtemp(pattern);
    const fs::path line1 = makeFolder(root, "line1", 1 * kMB, true);
    const fs::path line5 = makeFolder(root, "line5", 5 * kMB, true);
    const fs::path chapter15 = makeFolder(root, "chapter15", 15 * kMB, false);
    const fs::path line15 = makeFolder(root, "line15", 15 * kMB, true);
    const std::u16string questions = std::u16string(1000, u'?') + u"§";

    std::printf("One 5 MB line, a click queued 40 ms into the search or when its colouring "
                "begins:\n");
    for (bool close : {false, true}) {
        inChild([&] { clickDuringSearch(line5, questions, close, 40); });
        inChild([&] { clickDuringSearch(line5, u"ve", close, 40); });
        inChild([&] { clickDuringSearch(line5, u"ve", close, 0, true); });
    }
    std::printf("Colouring of \"ve\" on one line:\n");
    inChild([&] { searchAndColour(line1, u"ve", "1 MB line:"); });
    inChild([&] { searchAndColour(line5, u"ve", "5 MB line:"); });
    std::printf("The thousand wildcards, to the end:\n");
    inChild([&] { searchAndColour(line5, questions, "5 MB line:"); });
    std::printf("Peak memory:\n");
    const auto size15 = static_cast<size_t>(fs::file_size(chapter15 / "1.dos"));
    inChild([&] { wholeRun(chapter15, u"ve", "15 MB chapter:"); }, size15);
    // A single letter: the most hits and spans the chapter can give.
    inChild([&] { wholeRun(chapter15, u"a", "15 MB chapter:"); }, size15);
    inChild([&] { wholeRun(line15, u"ve", "15 MB line:"); },
            static_cast<size_t>(fs::file_size(line15 / "1.dos")));

    std::error_code ec;
    fs::remove_all(root, ec);
    return 0;
}
