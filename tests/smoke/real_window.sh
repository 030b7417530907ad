#!/usr/bin/env bash
# Starts the reader in a real X window under Xvfb: checks a few pixels, searches a word with the
# keyboard, looks for red in the pane, then clicks Kapat and expects the process gone within 1 s.
# Exits 77 (skipped) when Xvfb, xdotool or ImageMagick are not installed.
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
cleanup() {
    [ -n "$app" ] && kill "$app" 2>/dev/null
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

"$bin" >"$work/app.log" 2>&1 &
app=$!
for _ in $(seq 100); do
    xdotool search --onlyvisible --pid "$app" >/dev/null 2>&1 && break
    sleep 0.1
done
kill -0 "$app" 2>/dev/null || fail "the reader did not start: $(cat "$work/app.log")"
sleep 2 # the first chapter is built line by line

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
red=$(convert "$work/shot.png" -crop 480x310+$((X + 192))+$((Y + 91)) +repage txt:- |
    grep -c -i -E '#FF0000|#FE0000|#FD0000')
[ "$red" -ge 20 ] || fail "no red word in the pane after the search ($red red pixels)"
echo "red pixels in the pane: $red"

# Hakkında opens the About window; its Hakkında leads on to the credits window, whose close
# button leaves no side window open.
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
for _ in $(seq 10); do
    kill -0 "$app" 2>/dev/null || break
    sleep 0.1
done
if kill -0 "$app" 2>/dev/null; then
    fail "still running one second after Kapat"
fi
app=
echo "real window smoke test passed"
