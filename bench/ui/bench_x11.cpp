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

void key(KeySym sym) {
    const KeyCode code = XKeysymToKeycode(display, sym);
    // Level 0 is what the key gives without Shift. For "A" it is "a", so Shift is held around the
    // key.
    const bool shifted = XkbKeycodeToKeysym(display, code, 0, 0) != sym;
    const KeyCode shift = XKeysymToKeycode(display, XK_Shift_L);
    if (shifted)
        XTestFakeKeyEvent(display, shift, True, CurrentTime);
    // The last argument is a delay in milliseconds; CurrentTime is 0, so the server acts at once.
    XTestFakeKeyEvent(display, code, True, CurrentTime);
    XTestFakeKeyEvent(display, code, False, CurrentTime);
    if (shifted)
        XTestFakeKeyEvent(display, shift, False, CurrentTime);
    XFlush(display);
}

// Sorts its own copy. With an even count it takes the upper of the middle two, the third of four;
// without samples it gives -1.
double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? -1 : v[v.size() / 2];
}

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

} // namespace

int main(int argc, char** argv) {
    std::vector<std::string> readers;
    std::string empty, data, word = "e", only;
    int runs = 11;
    Rect status{16, 360, 153, 17}; // the status line's place in the main window
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string a = argv[i], v = argv[i + 1];
        if (a == "--reader")
            readers.push_back(v);
        else if (a == "--only")
            only = v;
        else if (a == "--empty")
            empty = v;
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
    if (readers.empty() || empty.empty())
        fail("usage: telvira_bench_x11 --reader PATH [--reader PATH...] --empty PATH [--data DIR] "
             "[--word ASCII] [--runs N] [--status x,y,w,h] [--only start|search]");
    display = XOpenDisplay(nullptr);
    if (!display)
        fail("no X display");
    int ev, er, major, minor;
    if (!XTestQueryExtension(display, &ev, &er, &major, &minor) || !XShmQueryExtension(display))
        fail("the X server lacks XTEST or MIT-SHM");
    // Must precede the first launch: mappedWindow lives on the MapNotify events this selects.
    XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask);
    // Inherited by the children; it makes Qt open its windows on this X server even in a Wayland
    // session.
    setenv("QT_QPA_PLATFORM", "xcb", 1);

    // Two readers (a build before and after a change) are compared by turns too.
    std::vector<Program> programs;
    for (const auto& reader : readers) {
        programs.push_back({{reader}, {}});
        if (!data.empty())
            programs.back().argv.insert(programs.back().argv.end(), {"--data", data});
    }
    // The empty window comes last, at index n, so startMs has one list more than searchMs.
    programs.push_back({{empty}, {}});
    const size_t n = readers.size();

    // Start: the readers and the empty window by turns, so the machine's load falls on all.
    std::vector<std::vector<double>> startMs(n + 1), searchMs(n);
    // Round -1 records the reference pixels and is not counted: 11 runs mean 12 rounds.
    for (int r = -1; r < runs && only != "search"; ++r) {
        for (size_t k = 0; k <= n; ++k) {
            Child c;
            const double ms = startOnce(programs[k], c);
            end(c);
            if (r >= 0 && ms >= 0)
                startMs[k].push_back(ms);
        }
    }

    // Return to the report painted: a fresh reader each time, the word typed into its
    // search box beforehand.
    std::vector<std::vector<uint32_t>> report(n);
    for (int r = -1; r < runs && only != "start"; ++r) {
        for (size_t k = 0; k < n; ++k) {
            Child c;
            startOnce(programs[k], c);
            // Injected keys go to the window with the focus, so it is set here without relying on
            // a window manager.
            XSetInputFocus(display, c.window, RevertToParent, CurrentTime);
            for (char ch : word)
                key(XStringToKeysym(std::string(1, ch).c_str()));
            // Lets the typed word be painted, so that neither the picture before nor the timing
            // catches leftover work.
            pause(300);
            Grabber g(c.window, status);
            g.grab();
            const std::vector<uint32_t> before = g.pixels();
            const KeyCode enter = XKeysymToKeycode(display, XK_Return);
            XTestFakeKeyEvent(display, enter, True, CurrentTime);
            XFlush(display);
            // Started once the key press has been sent; its release waits until the measurement is
            // over.
            const Clock::time_point t = Clock::now();
            // The uncounted round again: the settled report becomes the reference. Were it the
            // same as the picture before Return, later rounds would match at once and measure
            // nothing.
            if (report[k].empty()) {
                pause(3000);
                g.grab();
                report[k] = g.pixels();
                if (report[k] == before)
                    fail("the status line did not change after Return");
            } else if (const double ms = waitFor(g, report[k], t, 0.05); ms >= 0) {
                searchMs[k].push_back(ms);
            }
            // The server keeps key state across clients, so without this Return would still be
            // down for the next reader. The XSync in end() sends it.
            XTestFakeKeyEvent(display, enter, False, CurrentTime);
            end(c);
        }
    }
    for (size_t k = 0; k < n; ++k) {
        const char* name = readers[k].c_str();
        if (only != "search")
            std::printf("X11 start to first chapter painted: %7.1f ms, empty Qt window %7.1f ms, "
                        "ratio %.2f (medians of %d by turns)  %s\n",
                        median(startMs[k]), median(startMs[n]),
                        median(startMs[k]) / median(startMs[n]), runs, name);
        if (only != "start")
            std::printf("X11 Return to \"%s\" report painted:  %7.1f ms (median of %zu)  %s\n",
                        word.c_str(), median(searchMs[k]), searchMs[k].size(), name);
    }
    XCloseDisplay(display);
    return 0;
}
