// SPDX-License-Identifier: GPL-3.0-or-later
// The user's wait measured from outside on a real X server: start to first chapter on screen
// against an empty Qt window, and Return to the search report painted in the status line.
#include <X11/XKBlib.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>
#include <X11/extensions/XTest.h>

#include <fcntl.h>
#include <sys/ipc.h>
#include <sys/shm.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// The one connection that the helpers below use without a check, so main opens and tests it before
// calling them.
Display* display = nullptr;

double msSince(Clock::time_point t) {
    return std::chrono::duration<double, std::milli>(Clock::now() - t).count();
}

void pause(double ms) {
    std::this_thread::sleep_for(std::chrono::duration<double, std::milli>(ms));
}

// Never returns, which lets mappedWindow end in a call to it without giving a value.
[[noreturn]] void fail(const char* what) {
    std::fprintf(stderr, "telvira_bench_x11: %s\n", what);
    std::exit(1);
}

struct Rect {
    int x = 0, y = 0, w = 0, h = 0;
};

// A shared-memory image of one rectangle of a window, grabbed again and again.
class Grabber {
public:
    Grabber(Window window, Rect r) : window_(window), rect_(r) {
        const int screen = DefaultScreen(display);
        // Created without pixel memory, because its row length must be known before the segment
        // can be sized.
        image_ = XShmCreateImage(display, DefaultVisual(display, screen),
                                 DefaultDepth(display, screen), ZPixmap, nullptr, &shm_, r.w, r.h);
        // Sized from bytes_per_line, since a row may be padded beyond its w pixels.
        shm_.shmid = shmget(IPC_PRIVATE, image_->bytes_per_line * image_->height, IPC_CREAT | 0600);
        shm_.shmaddr = image_->data = static_cast<char*>(shmat(shm_.shmid, nullptr, 0));
        shm_.readOnly = False;
        XShmAttach(display, &shm_);
        // Only marks the segment: the memory lasts until the last detach, so a bench that dies
        // early leaves none behind.
        shmctl(shm_.shmid, IPC_RMID, nullptr);
    }
    ~Grabber() {
        XShmDetach(display, &shm_);
        shmdt(shm_.shmaddr);
        // The pixels belonged to the segment just detached, so the image lets go of the pointer
        // before it is destroyed.
        image_->data = nullptr;
        XDestroyImage(image_);
    }
    // A copy would detach the segment and destroy the image a second time; the image also keeps a
    // pointer to shm_, which must stay where it is.
    Grabber(const Grabber&) = delete;
    Grabber& operator=(const Grabber&) = delete;

    // False when the window is gone or not viewable.
    bool grab() { return XShmGetImage(display, window_, image_, rect_.x, rect_.y, AllPlanes); }
    // Copies row by row from the top left, the order in which differing() walks its reference. The
    // mask drops the byte above the 24 colour bits, which carries no colour.
    std::vector<uint32_t> pixels() const {
        std::vector<uint32_t> p;
        p.reserve(size_t(rect_.w) * rect_.h);
        for (int y = 0; y < rect_.h; ++y)
            for (int x = 0; x < rect_.w; ++x)
                p.push_back(static_cast<uint32_t>(XGetPixel(image_, x, y)) & 0xFFFFFF);
        return p;
    }
    // How many pixels differ from the reference.
    size_t differing(const std::vector<uint32_t>& ref) const {
        // i counts on through all rows, so ref must come from pixels() of a rectangle of the same
        // size.
        size_t n = 0, i = 0;
        for (int y = 0; y < rect_.h; ++y) {
            // Reads the row directly instead of calling XGetPixel for each pixel, which keeps
            // polling cheap. This relies on 32 bits per pixel in the machine's byte order.
            const auto* row =
                reinterpret_cast<const uint32_t*>(image_->data + y * image_->bytes_per_line);
            for (int x = 0; x < rect_.w; ++x, ++i)
                n += (row[x] & 0xFFFFFF) != ref[i];
        }
        return n;
    }

private:
    Window window_;
    Rect rect_;
    XImage* image_ = nullptr;
    XShmSegmentInfo shm_{};
};

// The defaults mean that nothing is running; end() puts them back.
struct Child {
    pid_t pid = -1;
    Window window = 0;
};

pid_t launch(const std::vector<std::string>& argv) {
    const pid_t pid = fork();
    if (pid == 0) {
        if (const int quiet = open("/dev/null", O_WRONLY); quiet >= 0)
            dup2(quiet, STDERR_FILENO);
        // execv wants a null-terminated array of pointers. The strings stay owned by argv, which
        // lives on in the forked copy until the program is replaced.
        std::vector<char*> a;
        for (const auto& s : argv)
            a.push_back(const_cast<char*>(s.c_str()));
        a.push_back(nullptr);
        execv(a[0], a.data());
        // Reached only when execv fails. _exit skips the exit handlers and the output buffers
        // copied from the parent, which would otherwise run or be written twice.
        _exit(127);
    }
    return pid;
}

// The guard matters because kill with pid -1 signals every process the user may signal. Waiting
// reaps the child and keeps the next start from overlapping with one still shutting down.
void end(Child& c) {
    if (c.pid > 0) {
        kill(c.pid, SIGTERM);
        waitpid(c.pid, nullptr, 0);
    }
    c = {};
    XSync(display, True); // events of the gone window are dropped
}

// Gives -1 when the window carries no such property. Xlib hands over 32-bit property items as
// longs, also where a long has 64 bits, hence the cast.
long windowPid(Window w) {
    static const Atom pidAtom = XInternAtom(display, "_NET_WM_PID", False);
    Atom type;
    int format;
    unsigned long count, left;
    unsigned char* data = nullptr;
    long pid = -1;
    if (XGetWindowProperty(display, w, pidAtom, 0, 1, False, XA_CARDINAL, &type, &format, &count,
                           &left, &data) == Success &&
        data && count == 1)
        pid = *reinterpret_cast<long*>(data);
    if (data)
        XFree(data);
    return pid;
}

// The child's top-level window, once the server has mapped it.
Window mappedWindow(pid_t pid) {
    const Clock::time_point t = Clock::now();
    while (msSince(t) < 10000) {
        // XPending does not block, so the time limit is still checked when no event comes.
        while (XPending(display)) {
            XEvent e;
            XNextEvent(display, &e);
            if (e.type == MapNotify && windowPid(e.xmap.window) == pid)
                return e.xmap.window;
        }
        // Kept very short because this wait is part of the start time being measured.
        pause(0.02);
    }
    fail("no window appeared");
}

// The origin is 0,0 because Grabber's coordinates are relative to the window, not to the screen.
Rect wholeWindow(Window w) {
    XWindowAttributes a;
    XGetWindowAttributes(display, w, &a);
    return {0, 0, a.width, a.height};
}

// Polls until the grabbed rectangle shows the reference, within a few pixels (a cursor).
// Returns the milliseconds since t, or a negative number after the time limit.
double waitFor(Grabber& g, const std::vector<uint32_t>& ref, Clock::time_point t, double everyMs) {
    // One pixel in 500: the default status rectangle has 153 * 17 = 2601 pixels, so 5 may differ.
    const size_t allowed = ref.size() / 500;
    while (msSince(t) < 10000) {
        // A failed grab counts as not yet shown, and polling goes on until the limit.
        if (g.grab() && g.differing(ref) <= allowed)
            return msSince(t);
        pause(everyMs);
    }
    return -1;
}

// The keysym of one character: Latin-1 as itself, the rest by the Unicode rule.
KeySym keysymOf(char32_t c) {
    return c < 0x100 ? KeySym(c) : KeySym(0x01000000 | c);
}

std::u32string decodeUtf8(const std::string& s) {
    std::u32string out;
    for (size_t i = 0; i < s.size();) {
        const auto b = static_cast<unsigned char>(s[i]);
        const int n = b < 0x80 ? 1 : b < 0xE0 ? 2 : b < 0xF0 ? 3 : 4;
        char32_t c = n == 1 ? b : b & (0x3F >> (n - 1));
        for (int k = 1; k < n && i + k < s.size(); ++k)
            c = (c << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
        out.push_back(c);
        i += n;
    }
    return out;
}

// Keys for every character of the word. A character the keyboard map lacks ("ş" on a US map)
// gets a keycode of its own that the map leaves empty, bound on all levels before any program
// starts, so no program sees the map change while it is typed to.
struct Keyboard {
    struct Key {
        KeyCode code = 0;
        bool shifted = false;
    };
    std::vector<std::pair<char32_t, Key>> keys;

    explicit Keyboard(const std::u32string& word) {
        int min = 0, max = 0, perCode = 0;
        XDisplayKeycodes(display, &min, &max);
        KeySym* map = XGetKeyboardMapping(display, KeyCode(min), max - min + 1, &perCode);
        std::vector<KeyCode> spare;
        for (int code = max; code >= min; --code) {
            bool empty = true;
            for (int l = 0; l < perCode; ++l)
                empty = empty && map[(code - min) * perCode + l] == NoSymbol;
            if (empty)
                spare.push_back(KeyCode(code));
        }
        for (char32_t c : word) {
            if (std::any_of(keys.begin(), keys.end(), [c](const auto& k) { return k.first == c; }))
                continue;
            const KeySym sym = keysymOf(c);
            Key k;
            k.code = XKeysymToKeycode(display, sym);
            if (k.code && XkbKeycodeToKeysym(display, k.code, 0, 0) == sym) {
                k.shifted = false;
            } else if (k.code && XkbKeycodeToKeysym(display, k.code, 0, 1) == sym) {
                k.shifted = true;
            } else {
                if (spare.empty())
                    fail("no free keycode for a character of the word");
                k.code = spare.back();
                spare.pop_back();
                std::vector<KeySym> levels(size_t(perCode), sym);
                XChangeKeyboardMapping(display, k.code, perCode, levels.data(), 1);
            }
            keys.push_back({c, k});
        }
        XFree(map);
        XSync(display, False);
    }

    void type(const std::u32string& word) const {
        const KeyCode shift = XKeysymToKeycode(display, XK_Shift_L);
        for (char32_t c : word) {
            const Key k = std::find_if(keys.begin(), keys.end(), [c](const auto& e) {
                              return e.first == c;
                          })->second;
            if (k.shifted)
                XTestFakeKeyEvent(display, shift, True, CurrentTime);
            XTestFakeKeyEvent(display, k.code, True, CurrentTime);
            XTestFakeKeyEvent(display, k.code, False, CurrentTime);
            if (k.shifted)
                XTestFakeKeyEvent(display, shift, False, CurrentTime);
        }
        XFlush(display);
    }
};

struct Program {
    std::vector<std::string> argv;
    std::vector<uint32_t> shown; // the whole window, settled
};

// Start to the window showing its settled pixels.
double startOnce(Program& p, Child& c) {
    // Taken before the fork, so loading the program counts as part of the wait.
    const Clock::time_point t = Clock::now();
    c.pid = launch(p.argv);
    c.window = mappedWindow(c.pid);
    Grabber g(c.window, wholeWindow(c.window));
    // The first start of a program only records its reference, and its time includes this fixed
    // pause. Callers therefore discard the time of their first round.
    if (p.shown.empty()) {
        pause(1500);
        g.grab();
        p.shown = g.pixels();
    }
    return waitFor(g, p.shown, t, 0.25);
}

// Median and range of a list of figures, as "m (lo..hi)".
std::string spread(std::vector<double> v, const char* format) {
    if (v.empty())
        return "none";
    std::sort(v.begin(), v.end());
    char buf[96];
    const std::string f = std::string(format) + " (" + format + ".." + format + ")";
    std::snprintf(buf, sizeof buf, f.c_str(), v[v.size() / 2], v.front(), v.back());
    return buf;
}

std::vector<std::string> words(const std::string& s) {
    std::vector<std::string> out;
    for (size_t i = 0; i < s.size();) {
        const size_t j = std::min(s.find(' ', i), s.size());
        if (j > i)
            out.push_back(s.substr(i, j - i));
        i = j + 1;
    }
    return out;
}

} // namespace

int main(int argc, char** argv) {
    std::vector<std::string> readers;
    // Programs the readers' start is measured against: a name and a command line.
    std::vector<std::pair<std::string, std::string>> yardsticks;
    std::string data, word = "e", only;
    int runs = 11;
    Rect status{16, 360, 153, 17}; // the status line's place in the main window
    const Rect pane{192, 91, 480, 310};
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string a = argv[i], v = argv[i + 1];
        if (a == "--reader")
            readers.push_back(v);
        else if (a == "--only")
            only = v;
        else if (a == "--empty")
            yardsticks.push_back({"empty Qt window", v});
        else if (a == "--yardstick" && v.find('=') != std::string::npos)
            yardsticks.push_back({v.substr(0, v.find('=')), v.substr(v.find('=') + 1)});
        else if (a == "--data")
            data = v;
        else if (a == "--word")
            word = v;
        else if (a == "--runs")
            runs = std::max(1, std::atoi(v.c_str()));
        else if (a == "--status" && std::sscanf(v.c_str(), "%d,%d,%d,%d", &status.x, &status.y,
                                                &status.w, &status.h) != 4)
            fail("--status wants x,y,w,h");
    }
    if (readers.empty() || (yardsticks.empty() && (only.empty() || only == "start")))
        fail("usage: telvira_bench_x11 --reader PATH [--reader PATH...] --empty PATH "
             "[--yardstick 'NAME=PATH ARG...'...] [--data DIR] [--word UTF-8] [--runs N] "
             "[--status x,y,w,h] [--only start|search|choose]");
    display = XOpenDisplay(nullptr);
    if (!display)
        fail("no X display");
    int ev, er, major, minor;
    if (!XTestQueryExtension(display, &ev, &er, &major, &minor) || !XShmQueryExtension(display))
        fail("the X server lacks XTEST or MIT-SHM");
    XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask);
    setenv("QT_QPA_PLATFORM", "xcb", 1);
    const std::u32string letters = decodeUtf8(word);
    const Keyboard keyboard(letters);

    // Two readers (a build before and after a change) are compared by turns too.
    std::vector<Program> programs;
    for (const auto& reader : readers) {
        programs.push_back({{reader}, {}});
        if (!data.empty())
            programs.back().argv.insert(programs.back().argv.end(), {"--data", data});
    }
    for (const auto& y : yardsticks)
        programs.push_back({words(y.second), {}});
    const size_t n = readers.size();

    // Start: the readers and the yardsticks by turns, so the machine's load falls on all; a
    // turn's ratio compares runs a few hundred milliseconds apart.
    std::vector<std::vector<double>> startMs(programs.size()), searchMs(n);
    std::vector<std::vector<std::vector<double>>> ratios(
        n, std::vector<std::vector<double>>(yardsticks.size()));
    for (int r = -1; r < runs && (only.empty() || only == "start"); ++r) {
        std::vector<double> turn(programs.size(), -1);
        for (size_t k = 0; k < programs.size(); ++k) {
            Child c;
            turn[k] = startOnce(programs[k], c);
            end(c);
            if (r >= 0 && turn[k] >= 0)
                startMs[k].push_back(turn[k]);
        }
        for (size_t k = 0; r >= 0 && k < n; ++k)
            for (size_t y = 0; y < yardsticks.size(); ++y)
                if (turn[k] >= 0 && turn[n + y] > 0)
                    ratios[k][y].push_back(turn[k] / turn[n + y]);
    }

    // One key's wait to its pixels painted, a fresh reader each time: prepared beforehand, the
    // key pressed, the rectangle's settled pixels (taken on a warm-up run) awaited.
    const auto timeKey = [&](const std::function<void()>& prepare, KeySym sym, Rect rect,
                             std::vector<std::vector<double>>& out, const char* what) {
        std::vector<std::vector<uint32_t>> settled(n);
        for (int r = -1; r < runs; ++r) {
            for (size_t k = 0; k < n; ++k) {
                Child c;
                startOnce(programs[k], c);
                XSetInputFocus(display, c.window, RevertToParent, CurrentTime);
                prepare();
                pause(300);
                Grabber g(c.window, rect);
                g.grab();
                const std::vector<uint32_t> before = g.pixels();
                const KeyCode code = XKeysymToKeycode(display, sym);
                // Pressed and let go at once: a key held through the warm-up's wait repeats,
                // and each repeat would do its work again.
                XTestFakeKeyEvent(display, code, True, CurrentTime);
                XTestFakeKeyEvent(display, code, False, CurrentTime);
                XFlush(display);
                const Clock::time_point t = Clock::now();
                if (settled[k].empty()) {
                    pause(3000);
                    g.grab();
                    settled[k] = g.pixels();
                    if (settled[k] == before)
                        fail(what);
                } else if (const double ms = waitFor(g, settled[k], t, 0.05); ms >= 0) {
                    out[k].push_back(ms);
                }
                end(c);
            }
        }
    };
    // Return to the report painted, the word typed into the search box beforehand.
    if (only.empty() || only == "search")
        timeKey([&] { keyboard.type(letters); }, XK_Return, status, searchMs,
                "the status line did not change after Return");
    // Down on the chapter selector (Tab from the search box) to the next chapter painted whole:
    // chapter 2, the sample data's longest.
    std::vector<std::vector<double>> chooseMs(n);
    if (only.empty() || only == "choose")
        timeKey(
            [&] {
                const KeyCode tab = XKeysymToKeycode(display, XK_Tab);
                XTestFakeKeyEvent(display, tab, True, CurrentTime);
                XTestFakeKeyEvent(display, tab, False, CurrentTime);
                XFlush(display);
            },
            XK_Down, pane, chooseMs, "the pane did not change after Down");
    for (size_t k = 0; k < n; ++k) {
        const char* name = readers[k].c_str();
        if (only.empty() || only == "start") {
            std::printf("X11 start to first chapter painted: %s ms  %s\n",
                        spread(startMs[k], "%.1f").c_str(), name);
            for (size_t y = 0; y < yardsticks.size(); ++y)
                std::printf("  against %-28s %s ms, ratio %s (paired, %d turns)\n",
                            yardsticks[y].first.c_str(), spread(startMs[n + y], "%.1f").c_str(),
                            spread(ratios[k][y], "%.2f").c_str(), runs);
        }
        if (only.empty() || only == "choose")
            std::printf("X11 Down to the next chapter painted whole: %s ms (median of %zu)  %s\n",
                        spread(chooseMs[k], "%.1f").c_str(), chooseMs[k].size(), name);
        if (only.empty() || only == "search")
            std::printf("X11 Return to \"%s\" report painted: %s ms (median of %zu)  %s\n",
                        word.c_str(), spread(searchMs[k], "%.1f").c_str(), searchMs[k].size(),
                        name);
    }
    XCloseDisplay(display);
    return 0;
}
