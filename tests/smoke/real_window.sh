#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Starts the reader in a real X window under Xvfb. Bare: checks a few pixels, searches a word
# with the keyboard, looks for red in the pane, opens About and credits, then clicks Kapat and
# expects the process gone within 1 s. Then under openbox: the first drag moves the window
# exactly with the pointer, every feature is walked through with keys alone, Alt+F4 hides About
# and Alt+F4 on the main window ends the program.
# Exits 77 (skipped) when Xvfb, xdotool or ImageMagick are not installed; without openbox only
# the window manager part is skipped.
set -u
bin=$1
for tool in Xvfb xdotool import convert; do
    command -v "$tool" >/dev/null || { echo "skipped: $tool not installed"; exit 77; }
done

work=$(mktemp -d)
display=":$((100 + RANDOM % 400))"
Xvfb "$display" -screen 0 1024x768x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
xvfb=$!
app=
wm=
cleanup() {
    [ -n "$app" ] && kill "$app" 2>/dev/null
    [ -n "$wm" ] && kill "$wm" 2>/dev/null
    kill "$xvfb" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT
export DISPLAY=$display
unset QT_QPA_PLATFORM WAYLAND_DISPLAY

for _ in $(seq 50); do xdotool getmouselocation >/dev/null 2>&1 && break; sleep 0.1; done

fail() {
    echo "FAIL: $*"
    cp "$work/shot.png" "${TMPDIR:-/tmp}/telvira-smoke-failure.png" 2>/dev/null &&
        echo "screenshot: ${TMPDIR:-/tmp}/telvira-smoke-failure.png"
    exit 1
}
shot() { import -window root "$work/shot.png"; }
# Colour of one screen pixel as "r,g,b".
pixel() {
    convert "$work/shot.png" -format '%[fx:int(255*p{'"$1,$2"'}.r)],%[fx:int(255*p{'"$1,$2"'}.g)],%[fx:int(255*p{'"$1,$2"'}.b)]' info:
}
# A fingerprint of a screen rectangle (width height x y) of a fresh screenshot.
looks() {
    shot
    convert "$work/shot.png" -crop "$1x$2+$3+$4" +repage -format '%#' info:
}
red_in_pane() {
    convert "$work/shot.png" -crop 480x310+$((X + 192))+$((Y + 91)) +repage txt:- |
        grep -c -i -E '#FF0000|#FE0000|#FD0000'
}

# A browser stand-in that notes each address it is asked to open.
mkdir -p "$work/bin"
printf '#!/bin/sh\necho "$@" >>"%s/opened"\n' "$work" >"$work/bin/xdg-open"
chmod +x "$work/bin/xdg-open"
opened() { [ -f "$work/opened" ] && wc -l <"$work/opened" || echo 0; }

start_reader() {
    PATH="$work/bin:$PATH" "$bin" >"$work/app.log" 2>&1 &
    app=$!
    for _ in $(seq 100); do
        xdotool search --onlyvisible --pid "$app" >/dev/null 2>&1 && break
        sleep 0.1
    done
    kill -0 "$app" 2>/dev/null || fail "the reader did not start: $(cat "$work/app.log")"
    sleep 2 # the first chapter is built line by line
}
window_at() { # width height: prints "x y" of the client area of the reader's window of that size
    for w in $(xdotool search --onlyvisible --pid "$app" 2>/dev/null); do
        g=$(xdotool getwindowgeometry "$w")
        read -r gw gh <<<"$(echo "$g" | sed -n 's/.*Geometry: \([0-9]*\)x\([0-9]*\).*/\1 \2/p')"
        read -r gx gy <<<"$(echo "$g" | sed -n 's/.*Position: \([0-9]*\),\([0-9]*\).*/\1 \2/p')"
        # The side windows' thin frame lies around the client area.
        for frame in 0 1; do
            if [ "$gw" = $(($1 + 2 * frame)) ] && [ "$gh" = $(($2 + 2 * frame)) ]; then
                echo "$((gx + frame)) $((gy + frame))"
                return 0
            fi
        done
    done
    return 1
}
wait_window() { # width height
    for _ in $(seq 30); do window_at "$1" "$2" && return 0; sleep 0.1; done
    return 1
}
wait_closed() { # width height
    for _ in $(seq 30); do window_at "$1" "$2" >/dev/null || return 0; sleep 0.1; done
    return 1
}
wait_ended() { # within a second
    for _ in $(seq 10); do
        kill -0 "$app" 2>/dev/null || { app=; return 0; }
        sleep 0.1
    done
    return 1
}
key() { xdotool key --delay 60 "$@"; sleep 0.4; }

start_reader

# The window lies at 88, 100; places below are window pixels plus that offset.
X=88 Y=100
shot
[ "$(pixel $((X + 400)) $((Y + 30)))" = "241,241,241" ] || fail "banner colour $(pixel $((X + 400)) $((Y + 30)))"
[ "$(pixel $((X + 100)) $((Y + 95)))" = "33,72,101" ] || fail "chapter selector colour $(pixel $((X + 100)) $((Y + 95)))"
[ "$(pixel $((X + 600)) $((Y + 435)))" = "33,72,101" ] || fail "progress bar not full: $(pixel $((X + 600)) $((Y + 435)))"

# Type a common word into the search box and press Enter.
xdotool mousemove $((X + 90)) $((Y + 250)) click 1
sleep 0.3
xdotool type --delay 50 "ve"
xdotool key Return
sleep 4
shot
red=$(red_in_pane)
[ "$red" -ge 20 ] || fail "no red word in the pane after the search ($red red pixels)"
echo "red pixels in the pane: $red"

# Hakkında opens the About window; its Hakkında leads on to the credits window, whose close
# button leaves no side window open.
xdotool mousemove $((X + 528 + 36)) $((Y + 56 + 10)) click 1
about=$(wait_window 416 263) || fail "the About window did not open"
read -r ax ay <<<"$about"
xdotool mousemove $((ax + 264 + 64 + 36)) $((ay + 64 + 80 + 10)) click 1
credits=$(wait_window 501 252) || fail "the credits window did not open"
sleep 0.3
window_at 416 263 >/dev/null && fail "the About window stayed open"
read -r cx cy <<<"$credits"
xdotool mousemove $((cx + 472 + 10)) $((cy + 8 + 10)) click 1
sleep 0.5
window_at 501 252 >/dev/null && fail "the credits window stayed open after its close button"
echo "About and credits windows opened and closed"

# Kapat: the program ends within a second.
xdotool mousemove $((X + 608 + 36)) $((Y + 56 + 10)) click 1
wait_ended || fail "still running one second after Kapat"
echo "bare window smoke test passed"

# --- Under a window manager, with the keyboard ---------------------------------------------
if ! command -v openbox >/dev/null; then
    echo "window manager part skipped: openbox not installed"
    exit 0
fi
# The window manager's own settings, not the user's: Alt+F4 closes the active window.
mkdir -p "$work/config"
XDG_CONFIG_HOME="$work/config" openbox --sm-disable >"$work/openbox.log" 2>&1 &
wm=$!
sleep 1
kill -0 "$wm" 2>/dev/null || fail "openbox did not start: $(cat "$work/openbox.log")"
xdotool mousemove 900 700
start_reader
read -r X Y <<<"$(window_at 689 450)" || fail "no main window under openbox"

# The first drag of the title strip moves the window by exactly the pointer's way.
xdotool mousemove $((X + 212)) $((Y + 10))
sleep 0.2
xdotool mousedown 1
sleep 0.2
xdotool mousemove $((X + 217)) $((Y + 12))
sleep 0.2
xdotool mousemove $((X + 222)) $((Y + 15))
sleep 0.3
xdotool mouseup 1
sleep 0.5
read -r X2 Y2 <<<"$(window_at 689 450)"
dx=$((X2 - X)) dy=$((Y2 - Y))
echo "drag by (10, 5) moved the window by ($dx, $dy)"
[ "${dx#-}" -le 11 ] && [ "$dx" -ge 9 ] && [ "$dy" -ge 4 ] && [ "$dy" -le 6 ] ||
    fail "the first drag moved the window by ($dx, $dy) instead of (10, 5)"
X=$X2 Y=$Y2
xdotool mousemove 900 700 # out of the way, so no hover look shows in the fingerprints

# Every feature from the keyboard alone. The search box has the focus after start-up; a search
# leaves it in the pane, a choice of chapter or verse puts it back in the search box. The pane's
# left edge, where its caret blinks, stays out of the fingerprints.
xdotool type --delay 50 "dost"
key Return
sleep 3
shot
red=$(red_in_pane)
[ "$red" -ge 20 ] || fail "keyboard search: no red word in the pane ($red red pixels)"
pane() { looks 470 310 $((X + 202)) $((Y + 91)); }
hits=$(pane)

key shift+Tab shift+Tab shift+Tab Down # from the pane back to the chapter selector: chapter 2
sleep 1
chapter2=$(pane)
[ "$chapter2" != "$hits" ] || fail "Down in the chapter selector did not load another chapter"
key Tab Tab Down # verse selector: verse 1
verse1=$(pane)
[ "$verse1" != "$chapter2" ] || fail "Down in the verse selector did not show verse 1"
key alt+Right
verse2=$(pane)
[ "$verse2" != "$verse1" ] || fail "Alt+Right did not step to the next verse"
key alt+Left
[ "$(pane)" = "$verse1" ] || fail "Alt+Left did not step back to verse 1"
key Tab Tab Tab Tab ctrl+plus # chapter, verse and scope selectors, pane: a larger text
[ "$(pane)" != "$verse1" ] || fail "Ctrl++ in the pane did not enlarge the text"
key ctrl+0
[ "$(pane)" = "$verse1" ] || fail "Ctrl+0 did not bring the text size back"

key Tab Tab # search button, Hakkında
key space
wait_window 416 263 >/dev/null || fail "Space on Hakkında did not open the About window"
key Tab Tab Tab Return # from its Hakkında button: close box, version, product link
key Tab Tab space      # mail address, home link
[ "$(opened)" = 2 ] || fail "Enter and Space on the two links opened $(opened) pages, not 2"
grep -q '^https://.*/$' "$work/opened" || fail "the home page link opened $(tail -1 "$work/opened")"
key Escape
wait_closed 416 263 || fail "Escape did not hide the About window"

key space # Hakkında has kept the focus in the main window
wait_window 416 263 >/dev/null || fail "the About window did not open again"
key Tab Return # About kept its focus on the home link; its Hakkında leads on to the credits
wait_window 501 252 >/dev/null || fail "Enter on About's Hakkında did not open the credits window"
key Escape
wait_closed 501 252 || fail "Escape did not hide the credits window"

key space
wait_window 416 263 >/dev/null || fail "the About window did not open a third time"
key alt+F4
wait_closed 416 263 || fail "Alt+F4 did not hide the About window"
kill -0 "$app" 2>/dev/null || fail "Alt+F4 on the About window ended the program"
echo "keyboard walk under openbox passed; pages opened: $(opened)"

key alt+F4 # the main window is active again
wait_ended || fail "still running one second after Alt+F4 on the main window"
echo "real window smoke test passed"
