# SPDX-License-Identifier: GPL-3.0-or-later
# Drives the reader under Xvfb over its own D-Bus session and accessibility bus, as a screen
# reader sees it: names, roles, states and values, the events that carry the announcements,
# the search word set through the editable-text interface and the hits' colour attribute.
# Usage: reader_bus.py TELVIRA TELVIRA_ARA DATA. Exits 77 when a needed tool is missing.
import os
import random
import shutil
import signal
import subprocess
import sys
import tempfile
import time
import warnings

warnings.simplefilter("ignore", DeprecationWarning)

SKIP = 77
TIMEOUT = 20.0  # seconds any one awaited thing may take on a loaded machine

telvira, ara, data = sys.argv[1:4]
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
work = tempfile.mkdtemp(prefix="telvira-a11y-")


def start(args, env=None, **kw):
    # Each in its own process group, so whatever it starts ends with it.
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
    env = dict(os.environ)
    for k in ("WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "AT_SPI_BUS_ADDRESS"):
        env.pop(k, None)
    env["XDG_RUNTIME_DIR"] = work
    os.chmod(work, 0o700)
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

    # The bindings connect to the session's accessibility bus when they are loaded.
    from gi.repository import Atspi, GLib

    events = []

    def heard(event):
        events.append((event.type, event.source, event.any_data, event.detail1))

    listener = Atspi.EventListener.new(heard)
    for kind in ("object:state-changed:focused", "object:state-changed:showing",
                 "object:property-change:accessible-name", "object:text-changed:insert"):
        listener.register(kind)

    def pump(seconds=0.0):
        end = time.monotonic() + seconds
        ctx = GLib.MainContext.default()
        while True:
            while ctx.pending():
                ctx.iteration(False)
            if time.monotonic() >= end:
                return
            time.sleep(0.01)

    def wait_for(what, check):
        end = time.monotonic() + TIMEOUT
        while time.monotonic() < end:
            pump()
            found = check()
            if found:
                return found
            time.sleep(0.02)
        if os.environ.get("TELVIRA_A11Y_DEBUG"):
            for t, source, any_data, detail in events[-30:]:
                print(t, role(source), repr(name(source)), detail)
        fail(f"waited {TIMEOUT:.0f} s for {what}")

    def name(a):
        try:
            return a.get_name() or ""
        except GLib.Error:
            return ""

    def role(a):
        return a.get_role_name()

    def states(a):
        return a.get_state_set()

    def kids(a):
        return [a.get_child_at_index(i) for i in range(a.get_child_count())]

    # The tree without the selectors' lists, which are their children while closed too.
    def walk(a):
        for c in kids(a):
            if c is not None:
                yield c
                if role(c) != "combo box":
                    yield from walk(c)

    def event_after(mark, kind, test):
        def check():
            for t, source, any_data, detail in events[mark:]:
                if t.startswith(kind) and test(source, any_data, detail):
                    return (source, any_data, detail)
            return None
        return check

    def key(*keys):
        subprocess.run(["xdotool", "key", "--delay", "40", *keys], env=env, check=True)

    app_env = dict(env, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", QT_ACCESSIBILITY="1",
                   LANG="C.UTF-8")
    app = start([telvira, "--data", data], env=app_env,
                stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)

    def main_frame():
        desktop = Atspi.get_desktop(0)
        for i in range(desktop.get_child_count()):
            a = desktop.get_child_at_index(i)
            if a is None or a.get_process_id() != app.pid:
                continue
            for w in kids(a):
                if w is not None and name(w).startswith("Türkçe Telvira"):
                    return w
        return None

    frame = wait_for("the main window on the accessibility bus", main_frame)
    application = frame.get_parent()
    chapter = lambda: next((c for c in walk(frame) if role(c) == "combo box"
                            and name(c).startswith("Sure, ")), None)
    wait_for("the first chapter in the chapter selector",
             lambda: chapter() and name(chapter()).startswith("Sure, 1. "))
    # Reading the first chapter ends when the verse list is filled.
    wait_for("the verse list", lambda: any(name(c) == "Ayet, Tamamı" for c in walk(frame)))

    # --- A clean tree: a frame, every node named, nothing hidden, no decoration.
    if role(frame) != "frame":
        fail(f"main window role {role(frame)}")
    nodes = list(walk(frame))
    for n in nodes:
        if role(n) in ("filler", "panel") or (role(n) == "label" and not name(n)):
            fail(f"decoration exposed: {role(n)} '{name(n)}'")
        if not states(n).contains(Atspi.StateType.SHOWING):
            fail(f"hidden node exposed: {role(n)} '{name(n)}'")
        if not name(n) and role(n) != "status bar":  # no report yet
            fail(f"unnamed {role(n)}")
    by_role = {}
    for n in nodes:
        by_role.setdefault(role(n), []).append(n)
    buttons = {name(b): b for b in by_role.get("push button", [])}
    if sorted(buttons) != sorted(["Ara", "Hakkında", "Web", "Kapat", "İleri", "Geri"]):
        fail(f"buttons {sorted(buttons)}")
    combos = [name(c) for c in by_role.get("combo box", [])]
    expected = ["Sure, 1. ", "Ayet, Tamamı", "Aranacak sure, Tamamı"]
    if len(combos) != 3 or not all(c.startswith(e) for c, e in zip(combos, expected)):
        fail(f"selectors {combos}")
    if not any(states(c).contains(Atspi.StateType.COLLAPSED) for c in by_role["combo box"]):
        fail("a closed selector is not collapsed")
    # The whole chapter shows: no step; Ara is the default button.
    for b, sensitive in (("İleri", False), ("Geri", False), ("Ara", True), ("Kapat", True)):
        if states(buttons[b]).contains(Atspi.StateType.SENSITIVE) != sensitive:
            fail(f"{b} sensitive is not {sensitive}")
    if not states(buttons["Ara"]).contains(Atspi.StateType.IS_DEFAULT):
        fail("Ara is not the default button")
    texts = {name(t): t for t in by_role.get("text", [])}
    if set(texts) != {"Aranacak kelime", "Okuma alanı"}:
        fail(f"text fields {sorted(texts)}")
    box, pane = texts["Aranacak kelime"], texts["Okuma alanı"]
    if not states(pane).contains(Atspi.StateType.READ_ONLY) or states(box).contains(
            Atspi.StateType.READ_ONLY):
        fail("read-only states of the search box and the pane")
    pane_text = pane.get_text_iface()
    if pane_text.get_character_count() == 0:
        fail("the pane's text is not readable")
    if len(by_role.get("status bar", [])) != 1:
        fail("no status bar")
    labels = [name(l) for l in by_role.get("label", [])]
    for caption in ("Aranacak kelime:", "Aranacak sure", "Arama"):
        if caption not in labels:
            fail(f"caption {caption} missing from {labels}")

    # --- Item 1: the focused selector says its entry, and its new entry at every change.
    windows = subprocess.run(["xdotool", "search", "--onlyvisible", "--pid", str(app.pid)],
                             env=env, capture_output=True, text=True).stdout.split()
    for w in windows:
        subprocess.run(["xdotool", "windowfocus", "--sync", w], env=env, capture_output=True)
    box.get_component_iface().grab_focus()
    wait_for("the search box focused", lambda: states(box).contains(Atspi.StateType.FOCUSED))
    mark = len(events)
    key("Tab")
    source, _, _ = wait_for("the focus on the chapter selector", event_after(
        mark, "object:state-changed:focused",
        lambda s, d, on: on == 1 and role(s) == "combo box"))
    if not name(source).startswith("Sure, 1. "):
        fail(f"focused selector says '{name(source)}'")
    mark = len(events)
    key("Down")
    wait_for("the chapter selector saying chapter 2", event_after(
        mark, "object:property-change:accessible-name",
        lambda s, d, on: role(s) == "combo box" and name(s).startswith("Sure, 2. ")))
    # The choice hands the focus to the search box: the new entry comes as a notification.
    wait_for("'Sure, 2. …' announced", event_after(
        mark, "object:state-changed:showing",
        lambda s, d, on: on == 1 and role(s) == "notification" and name(s).startswith("Sure, 2. ")))
    wait_for("chapter 2 loaded", lambda: any(name(c) == "Ayet, Tamamı" for c in walk(frame)))

    # The verse texts of chapter 2 as the data holds them, without their numbers.
    with open(os.path.join(data, "2.dos"), encoding="cp1254") as f:
        lines = [l.rstrip("\r\n") for l in f if l.strip("\r\n")]
    verse_text = lambda k: lines[k + 2].split(". ", 1)[1]

    # --- Item 2: a verse step is announced by a notification shown, with the verse's text.
    # A chosen chapter hands the focus to the search box.
    verse = next(c for c in walk(frame) if role(c) == "combo box" and name(c).startswith("Ayet, "))
    verse.get_component_iface().grab_focus()
    wait_for("the verse selector focused", lambda: states(verse).contains(Atspi.StateType.FOCUSED))
    mark = len(events)
    key("Down")
    wait_for("'Ayet, 1. Ayet. …' announced with the verse", event_after(
        mark, "object:state-changed:showing",
        lambda s, d, on: on == 1 and role(s) == "notification" and
        name(s) == "Ayet, 1. Ayet. " + verse_text(1)))
    wait_for("verse 1 shown, İleri on",
             lambda: states(buttons["İleri"]).contains(Atspi.StateType.SENSITIVE))
    mark = len(events)
    key("alt+Right")
    wait_for("'2. Ayet. …' announced with the verse", event_after(
        mark, "object:state-changed:showing",
        lambda s, d, on: on == 1 and role(s) == "notification" and
        name(s) == "2. Ayet. " + verse_text(2)))

    def notified(what, text):
        wait_for(f"'{text}' announced", event_after(
            mark, "object:state-changed:showing",
            lambda s, d, on: on == 1 and role(s) == "notification" and name(s) == text))

    # --- A copy of the verse from the pane's menu is confirmed.
    pane.get_component_iface().grab_focus()
    wait_for("the pane focused", lambda: states(pane).contains(Atspi.StateType.FOCUSED))
    key("ctrl+End")
    mark = len(events)
    key("shift+F10")

    menu, _, _ = wait_for("the pane's menu", event_after(
        mark, "object:state-changed:showing", lambda s, d, on: on == 1 and role(s) == "popup menu"))
    entry = wait_for("the pane's menu entries", lambda: next(
        (n for n in kids(menu) if name(n) == "Ayeti kaynağıyla kopyala"), None))
    mark = len(events)
    entry.get_action_iface().do_action(0)
    notified("the copy", "Ayet kaynağıyla kopyalandı.")
    # Pressed from outside, the entry leaves its menu open.
    if states(menu).contains(Atspi.StateType.SHOWING):
        key("Escape")
    wait_for("the menu closed", lambda: not states(menu).contains(Atspi.StateType.SHOWING))

    # --- An option turned is said, and marked while it is on.
    # The closed menu took the window system's keyboard focus with it.
    for w in windows:
        subprocess.run(["xdotool", "windowfocus", "--sync", w], env=env, capture_output=True)
    box.get_component_iface().grab_focus()
    wait_for("the search box focused", lambda: states(box).contains(Atspi.StateType.FOCUSED))
    lenient = "Türkçe harfleri ayırmadan arama"
    mark = len(events)
    key("ctrl+t")
    notified("lenient on", lenient + " açık")
    wait_for("the option's mark", lambda: any(
        role(n) == "label" and name(n) == lenient + " açık" for n in walk(frame)))
    mark = len(events)
    key("ctrl+t")
    notified("lenient off", lenient + " kapalı")
    wait_for("the mark gone", lambda: not any(name(n) == lenient + " açık" for n in walk(frame)))

    # --- A chapter chosen from the opened list is confirmed as one chosen by Down.
    chapter().get_component_iface().grab_focus()
    wait_for("the chapter selector focused",
             lambda: states(chapter()).contains(Atspi.StateType.FOCUSED))
    key("alt+Down")
    wait_for("the chapter list open",
             lambda: states(chapter()).contains(Atspi.StateType.EXPANDED))
    mark = len(events)
    key("Down", "Return")
    wait_for("'Sure, 3. …' announced", event_after(
        mark, "object:state-changed:showing",
        lambda s, d, on: on == 1 and role(s) == "notification" and name(s).startswith("Sure, 3. ")))
    wait_for("chapter 3 loaded", lambda: any(name(c) == "Ayet, Tamamı" for c in walk(frame)))

    # --- Item 3: a word typed, then replaced through the editable-text interface, is the word.
    box.get_component_iface().grab_focus()
    wait_for("the search box focused", lambda: states(box).contains(Atspi.StateType.FOCUSED))
    subprocess.run(["xdotool", "type", "--delay", "40", "ve"], env=env, check=True)
    wait_for("the typed word", lambda: box.get_text_iface().get_text(0, -1) == "ve")
    editable = box.get_editable_text_iface()
    editable.set_text_contents("dos")
    editable.insert_text(3, "t", 1)
    if box.get_text_iface().get_text(0, -1) != "dost":
        fail("the editable-text interface did not set the word")
    expected_report = subprocess.run([ara, "--data", data, "dost"], capture_output=True,
                                     text=True).stderr.strip().splitlines()[-1]
    mark = len(events)
    buttons["Ara"].get_action_iface().do_action(0)
    source, _, _ = wait_for(f"'{expected_report}' announced", event_after(
        mark, "object:state-changed:showing",
        lambda s, d, on: on == 1 and role(s) == "notification" and
        name(s).endswith("kayıt bulundu.")))
    if name(source) != expected_report:
        fail(f"announced '{name(source)}', the word's search says '{expected_report}'")
    wait_for("the status bar's name", lambda: name(by_role["status bar"][0]) == expected_report)
    names_during = sum(1 for t, *_ in events[mark:]
                       if t.startswith("object:property-change:accessible-name"))
    # The status line and the announcer change a few times; a counted chapter is no news.
    if names_during > 12:
        fail(f"{names_during} name changes during one search")

    # --- Item 4: the hits are red in the pane's text attributes.
    def red_run():
        text = pane_text.get_text(0, -1).lower()
        at = text.find("dost")
        if at < 0:
            return None
        attrs, start, end = pane_text.get_attribute_run(at, False)
        return (start, end) if attrs.get("fg-color") == "255,0,0" else None
    start, end = wait_for("a hit with fg-color 255,0,0", red_run)
    if pane_text.get_text(start, end).lower() != "dost":
        fail(f"the red run is '{pane_text.get_text(start, end)}'")
    attrs, _, _ = pane_text.get_attribute_run(max(start - 1, 0), False)
    if start > 0 and "fg-color" in attrs:
        fail("the text before a hit is coloured too")

    # --- The pane is read line by line as it is shown: Down on a wrapped verse reads its next
    # line on screen, not the whole verse again.
    whole = pane_text.get_text(0, -1)
    line = None
    at = 0
    for paragraph in whole.split("\n"):
        if len(paragraph) > 120:
            line = pane_text.get_text_at_offset(at, Atspi.TextBoundaryType.LINE_START)
            if line.end_offset - line.start_offset < len(paragraph):
                break
        at += len(paragraph) + 1
    else:
        fail("no wrapped verse in the pane, or its lines are read whole")
    if line.start_offset != at or not paragraph.startswith(line.content):
        fail(f"the first line of a wrapped verse is '{line.content}'")
    pane.get_component_iface().grab_focus()
    wait_for("the pane focused", lambda: states(pane).contains(Atspi.StateType.FOCUSED))
    pane_text.set_caret_offset(at)
    wait_for("the caret at the verse", lambda: pane_text.get_caret_offset() == at)
    key("Down")
    wait_for("the caret on the verse's second line",
             lambda: pane_text.get_caret_offset() == line.end_offset)
    second = pane_text.get_text_at_offset(line.end_offset, Atspi.TextBoundaryType.LINE_START)
    if second.start_offset != line.end_offset or not paragraph[len(line.content):].startswith(
            second.content.rstrip("\n")) or len(second.content) >= len(paragraph):
        fail(f"Down read '{second.content}' after '{line.content}'")

    # A reader's move of the caret far down (say-all does it as it reads) scrolls it into view.
    box_x, box_y, box_w, box_h = (lambda r: (r.x, r.y, r.width, r.height))(
        pane.get_component_iface().get_extents(Atspi.CoordType.SCREEN))

    def on_screen(offset):
        r = pane_text.get_character_extents(offset, Atspi.CoordType.SCREEN)
        return box_y <= r.y + r.height // 2 < box_y + box_h

    far = pane_text.get_character_count() - 2
    if on_screen(far):
        fail("the pane's end is on screen before the reader asks for it")
    pane_text.set_caret_offset(far)
    wait_for("the pane's end scrolled into view", lambda: on_screen(far))

    # --- Side windows are dialogs; F1 shows the keys and Escape closes them.
    mark = len(events)
    buttons["Hakkında"].get_action_iface().do_action(0)
    wait_for("the About window as a dialog", lambda: any(
        role(w) == "dialog" and name(w) == "Hakkında" and
        states(w).contains(Atspi.StateType.SHOWING) for w in kids(application)))
    about = next(w for w in kids(application) if name(w) == "Hakkında")
    about_nodes = list(walk(about))
    if any(role(n) in ("filler",) and not name(n) and kids(n) == [] for n in about_nodes):
        fail("an empty filler in the About window")
    # Tab reaches the version and the mail address, so a reader says them.
    if not any(role(n) == "label" and name(n) == "Sürüm 1.1" and
               states(n).contains(Atspi.StateType.FOCUSABLE) for n in about_nodes):
        fail("the About window's version takes no focus")
    if not any(role(n) == "label" and "@" in name(n) and
               states(n).contains(Atspi.StateType.FOCUSABLE) for n in about_nodes):
        fail("the About window's mail address takes no focus")
    next(n for n in about_nodes if role(n) == "push button" and name(n) == "Kapat") \
        .get_action_iface().do_action(0)
    wait_for("the About window closed", lambda: not states(about).contains(
        Atspi.StateType.SHOWING))
    for w in windows:
        subprocess.run(["xdotool", "windowfocus", "--sync", w], env=env, capture_output=True)
    box.get_component_iface().grab_focus()
    key("F1")
    keys = wait_for("the keys window", lambda: next(
        (w for w in kids(application) if role(w) == "dialog" and name(w) == "Tuşlar" and
         states(w).contains(Atspi.StateType.SHOWING)), None))
    if not any("F1: Bu listeyi gösterir" in name(n) for n in walk(keys)):
        fail("the keys window does not list F1")
    key("Escape")
    wait_for("the keys window closed",
             lambda: not states(keys).contains(Atspi.StateType.SHOWING))
    if app.poll() is not None:
        fail("the reader ended")
    print("ok: tree, selector names, announcements, verse texts, copy, options, open list, "
          "editable text, hit colour, pane lines, scroll on request, dialogs, keys")
finally:
    cleanup()
