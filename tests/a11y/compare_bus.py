# SPDX-License-Identifier: GPL-3.0-or-later
# The compare window as a screen reader hears it, over its own D-Bus session and accessibility
# bus under Xvfb: a row read as its verse number and each translation's name and text, the
# arrow keys going row by row, and the search's count announced.
# Usage: compare_bus.py TELVIRA DATA. Exits 77 when a needed tool is missing.
import os
import random
import re
import shutil
import signal
import subprocess
import sys
import tempfile
import time
import warnings

warnings.simplefilter("ignore", DeprecationWarning)

SKIP = 77
TIMEOUT = 20.0

telvira, data = sys.argv[1:3]
for tool in ("Xvfb", "xdotool", "dbus-daemon"):
    if not shutil.which(tool):
        print(f"skipped: {tool} not installed")
        sys.exit(SKIP)
try:
    import gi
    gi.require_version("Atspi", "2.0")
except (ImportError, ValueError):
    print("skipped: the AT-SPI Python bindings are not installed")
    sys.exit(SKIP)
launcher = "/usr/libexec/at-spi-bus-launcher"
if not os.access(launcher, os.X_OK):
    print("skipped: at-spi2-core not installed")
    sys.exit(SKIP)

children = []
work = tempfile.mkdtemp(prefix="telvira-compare-a11y-")


def start(args, env=None, **kw):
    p = subprocess.Popen(args, env=env, start_new_session=True, **kw)
    children.append(p)
    return p


def cleanup():
    for p in reversed(children):
        if p.poll() is None:
            try:
                os.killpg(p.pid, signal.SIGTERM)
            except ProcessLookupError:
                pass
    for p in reversed(children):
        try:
            p.wait(timeout=5)
        except subprocess.TimeoutExpired:
            os.killpg(p.pid, signal.SIGKILL)
            p.wait()
    shutil.rmtree(work, ignore_errors=True)


def fail(message):
    print("FAIL:", message)
    raise SystemExit(1)


try:
    env = {k: v for k, v in os.environ.items()
           if k not in ("WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "AT_SPI_BUS_ADDRESS")}
    env["XDG_RUNTIME_DIR"] = work
    os.chmod(work, 0o700)
    # No translation of the machine's own joins the two given here.
    env["XDG_DATA_HOME"] = os.path.join(work, "none")
    env["XDG_DATA_DIRS"] = os.path.join(work, "none")
    second = os.path.join(work, "ikinci")
    shutil.copytree(data, second)
    bus = start(["dbus-daemon", "--session", "--nofork", "--print-address=1"],
                stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
    env["DBUS_SESSION_BUS_ADDRESS"] = bus.stdout.readline().strip()
    display = f":{100 + random.randrange(400)}"
    start(["Xvfb", display, "-screen", "0", "1024x768x24", "-nolisten", "tcp"],
          stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    env["DISPLAY"] = display
    deadline = time.monotonic() + TIMEOUT
    while subprocess.run(["xdotool", "getmouselocation"], env=env, capture_output=True).returncode:
        if time.monotonic() > deadline:
            fail("Xvfb did not start")
        time.sleep(0.05)
    start([launcher, "--launch-immediately"], env=env,
          stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    os.environ.update(env)

    from gi.repository import Atspi, GLib

    events = []
    listener = Atspi.EventListener.new(
        lambda e: events.append((e.type, e.source, e.detail1)))
    for kind in ("object:state-changed:focused", "object:state-changed:showing"):
        listener.register(kind)

    def pump():
        ctx = GLib.MainContext.default()
        while ctx.pending():
            ctx.iteration(False)

    def wait_for(what, check):
        end = time.monotonic() + TIMEOUT
        while time.monotonic() < end:
            pump()
            found = check()
            if found:
                return found
            time.sleep(0.02)
        fail(f"waited {TIMEOUT:.0f} s for {what}")

    def name(a):
        try:
            return a.get_name() or ""
        except GLib.Error:
            return ""

    def role(a):
        return a.get_role_name()

    def kids(a):
        return [a.get_child_at_index(i) for i in range(a.get_child_count())]

    def walk(a):
        for c in kids(a):
            if c is not None:
                yield c
                if role(c) not in ("combo box", "table"):
                    yield from walk(c)

    def event_after(mark, kind, test):
        def check():
            for t, source, detail in events[mark:]:
                if t.startswith(kind) and test(source, detail):
                    return source
            return None
        return check

    def key(*keys):
        subprocess.run(["xdotool", "key", "--delay", "40", *keys], env=env, check=True)

    app_env = dict(env, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", QT_ACCESSIBILITY="1",
                   LANG="C.UTF-8")
    app = start([telvira, "--data", data, "--data", second, "--compare", "varsayılan,ikinci"],
                env=app_env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)

    def compare_frame():
        desktop = Atspi.get_desktop(0)
        for i in range(desktop.get_child_count()):
            a = desktop.get_child_at_index(i)
            if a is None or a.get_process_id() != app.pid:
                continue
            for w in kids(a):
                if w is not None and name(w) == "Çevirileri Karşılaştır":
                    return w
        return None

    frame = wait_for("the compare window on the accessibility bus", compare_frame)
    table = wait_for("the grid", lambda: next(
        (c for c in walk(frame) if role(c) == "table" and name(c) == "Çeviriler yan yana"), None))
    wait_for("the first chapter's rows", lambda: table.get_table_iface().get_n_rows() > 5)
    grid = table.get_table_iface()
    if grid.get_n_columns() != 2:
        fail(f"{grid.get_n_columns()} columns")
    headers = [name(grid.get_column_header(c)) for c in range(2)]
    if headers != ["varsayılan", "ikinci"]:
        fail(f"column headers {headers}")

    # --- A row is heard whole, verse number first, and the arrows go row by row.
    found = subprocess.run(["xdotool", "search", "--onlyvisible", "--pid", str(app.pid),
                            "--name", "Kar"], env=env, capture_output=True, text=True)
    for w in found.stdout.split():
        subprocess.run(["xdotool", "windowfocus", "--sync", w], env=env, capture_output=True)
    # The window opens with the grid focused.
    wait_for("the grid focused",
             lambda: table.get_state_set().contains(Atspi.StateType.FOCUSED))
    heard = []
    for _ in range(3):
        mark = len(events)
        key("Down")
        cell = wait_for("a cell focused", event_after(
            mark, "object:state-changed:focused", lambda s, on: on == 1 and role(s) == "table cell"))
        heard.append(name(cell))
    row = re.compile(r"^(\d+)\. Ayet; varsayılan: \1\. .+; ikinci: \1\. .+$")
    numbers = []
    for said in heard:
        m = row.match(said)
        if not m:
            fail(f"a row is heard as '{said[:80]}'")
        numbers.append(int(m.group(1)))
    if numbers[1] != numbers[0] + 1 or numbers[2] != numbers[1] + 1:
        fail(f"Down went to verses {numbers}")

    # --- The search's count is announced.
    box = next(c for c in walk(frame) if role(c) == "text" and name(c) == "Aranacak kelime")
    box.get_editable_text_iface().set_text_contents("dost")
    button = next(c for c in walk(frame) if role(c) == "push button" and name(c) == "Ara")
    mark = len(events)
    button.get_action_iface().do_action(0)
    said = wait_for("the count announced", event_after(
        mark, "object:state-changed:showing",
        lambda s, on: on == 1 and role(s) == "notification" and name(s).endswith("kayıt bulundu.")))
    if not re.match(r"^varsayılan: (\d+), ikinci: \1 kayıt bulundu\.$", name(said)):
        fail(f"announced '{name(said)}'")
    if app.poll() is not None:
        fail("the reader ended")
    print("ok: rows heard whole, row by row, the search's count announced")
finally:
    cleanup()
