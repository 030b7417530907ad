#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The install and the package: bash tests/install/package.sh <build folder>
#  1. validates the desktop entry, the AppStream metadata and the man pages;
#  2. installs into a temporary prefix twice and checks that the second install keeps a data
#     file someone changed there, and that the installed telvira-ara finds the installed data;
#  3. builds the .deb (cpack) and checks it with lintian: no error, no warning, no info or
#     pedantic tag that the package does not override with its reason;
#  4. only where TELVIRA_THROWAWAY_MACHINE=1 is set and it runs as root (as .ci/run does on a
#     fresh CI machine): installs the .deb with apt-get, runs the installed telvira-ara on the
#     installed data, reads its man page, starts telvira from the desktop entry's command under
#     Xvfb until its window is up and has read the data, ends it with Kapat, removes the
#     package and checks that nothing it installed is left.
set -euo pipefail
src=$(cd "$(dirname "$0")/../.." && pwd)
build=$(cd "${1:-$src/build}" && pwd)
app_id=$(sed -n 's/^TELVIRA_APP_ID:[A-Z]*=//p' "$build/CMakeCache.txt")
[ -n "$app_id" ] || { echo "FAIL: no TELVIRA_APP_ID in $build/CMakeCache.txt" >&2; exit 1; }
work=$(mktemp -d)
installed_by_us=
cleanup() {
    if [ -n "$installed_by_us" ]; then
        apt-get -o DPkg::Lock::Timeout=600 remove -y -qq telvira >/dev/null 2>&1 || true
    fi
    rm -rf "$work"
}
trap cleanup EXIT
fail() {
    echo "FAIL: $*" >&2
    exit 1
}
step() { echo "== $*"; }

step "validating the desktop entry, the metadata and the man pages"
desktop-file-validate "$build/packaging/$app_id.desktop"
appstreamcli validate --pedantic --no-net "$build/packaging/$app_id.metainfo.xml"
for page in "$build"/packaging/*.1; do
    warnings=$(LC_ALL=C.UTF-8 groff -ww -k -man -Tutf8 -z "$page" 2>&1)
    [ -z "$warnings" ] || fail "$(basename "$page"): $warnings"
    echo "$(basename "$page"): no warnings"
done

step "installing into a temporary prefix"
prefix=$work/prefix
cmake --install "$build" --prefix "$prefix" >/dev/null
expected=(bin/telvira bin/telvira-ara bin/telvira-import
    share/telvira/data/data.dos share/telvira/data/114.dos
    "share/applications/$app_id.desktop" "share/metainfo/$app_id.metainfo.xml"
    share/man/man1/telvira.1.gz share/man/man1/telvira-ara.1.gz share/man/man1/telvira-import.1.gz
    share/doc/telvira/copyright share/doc/telvira/changelog.gz share/lintian/overrides/telvira)
for size in 16 24 32 48 64 128 256; do
    expected+=("share/icons/hicolor/${size}x${size}/apps/$app_id.png")
done
for f in "${expected[@]}"; do
    [ -f "$prefix/$f" ] || fail "not installed: $f"
done
[ "$(ls "$prefix/share/telvira/data" | wc -l)" = 115 ] || fail "the sample data is not complete"
cmp -s "$src/data/1.dos" "$prefix/share/telvira/data/1.dos" || fail "installed sample data differs"
# Installed under any prefix, the program finds the data beside it.
env -u XDG_DATA_HOME HOME="$work" XDG_DATA_DIRS=/nowhere \
    "$prefix/bin/telvira-ara" --chapter 1 '*' >/dev/null 2>&1 ||
    fail "the installed telvira-ara does not find the installed data"
# A later install keeps a data file someone changed under the prefix.
printf 'benim metnim\r\n' >"$prefix/share/telvira/data/1.dos"
cmake --install "$build" --prefix "$prefix" >/dev/null
[ "$(cat "$prefix/share/telvira/data/1.dos")" = $'benim metnim\r' ] ||
    fail "a second install overwrote a changed data file"
echo "installed ${#expected[@]} checked files; a second install keeps a changed data file"

step "building the package"
(cd "$build" && cpack -G DEB >/dev/null)
deb=$(ls "$build"/package/telvira_*.deb | head -n 1)
[ -f "$deb" ] || fail "no .deb was made"
dpkg-deb -f "$deb" Depends | grep -q libqt6widgets6 || fail "the package's dependencies were not computed"
echo "$(basename "$deb"): $(dpkg-deb -f "$deb" Depends)"
dpkg-deb -f "$deb" Recommends | grep -qw xdg-utils || fail "the package does not recommend xdg-utils"
# Its only root warning goes to standard error, which a clean run leaves out.
lintian --pedantic --display-info --fail-on error,warning,info,pedantic "$deb" \
    >"$work/lintian.txt" 2>"$work/lintian.err" || fail "lintian: $(cat "$work/lintian.txt" "$work/lintian.err")"
[ ! -s "$work/lintian.txt" ] || fail "lintian: $(cat "$work/lintian.txt")"
echo "lintian --pedantic --display-info: no tag"

if [ "${TELVIRA_THROWAWAY_MACHINE:-}" != 1 ] || [ "$(id -u)" -ne 0 ]; then
    echo "== not installing the package into this system (that needs root and TELVIRA_THROWAWAY_MACHINE=1, as on CI)"
    exit 0
fi
if dpkg-query -W -f='${Status}' telvira 2>/dev/null | grep -q "install ok installed"; then
    echo "== telvira is installed on this machine already: leaving it alone, no system install test"
    exit 0
fi

step "installing the package into the system"
mkdir -m 755 "$work/deb"
cp "$deb" "$work/deb/" && chmod 644 "$work/deb/$(basename "$deb")"
export DEBIAN_FRONTEND=noninteractive
installed_by_us=1
apt-get -o DPkg::Lock::Timeout=600 install -y -qq "$work/deb/$(basename "$deb")" >"$work/apt.log" 2>&1 ||
    fail "apt-get install: $(tail -n 20 "$work/apt.log")"
dpkg-query -L telvira >"$work/files"
# A clean environment: no user data folder, the system's default data folders.
home=$work/home
mkdir "$home"
clean=(env -i PATH=/usr/local/bin:/usr/bin:/bin HOME="$home" LANG=C.UTF-8)

for program in telvira telvira-ara telvira-import; do
    [ "$("${clean[@]}" "$program" --version)" = "$("$build/bin/$program" --version)" ] ||
        fail "installed $program --version"
done
"${clean[@]}" telvira-ara 'gün*ışı' >"$work/hits" 2>"$work/hits.err" ||
    fail "installed telvira-ara: $(cat "$work/hits.err")"
"$build/bin/telvira-ara" --data "$src/data" 'gün*ışı' 2>/dev/null | cmp -s - "$work/hits" ||
    fail "the installed telvira-ara found other hits than the build's on the sample data"
echo "installed telvira-ara: $(cat "$work/hits.err")"

if [ ! -e /usr/share/man/man1/telvira-ara.1 ] && grep -rqs 'path-exclude.*/usr/share/man' /etc/dpkg/dpkg.cfg.d; then
    echo "man telvira-ara not tried: this machine's dpkg settings leave man pages out"
else
    "${clean[@]}" MANPAGER=cat MANWIDTH=80 man telvira-ara >"$work/man.txt" 2>&1 ||
        fail "man telvira-ara: $(cat "$work/man.txt")"
    grep -q "telvira-ara - Türkçe mealde komut satırından kelime arama" "$work/man.txt" ||
        fail "man telvira-ara shows no page: $(head -n 5 "$work/man.txt")"
    echo "man telvira-ara shows its page"
fi

command=$(sed -n 's/^Exec=//p' "/usr/share/applications/$app_id.desktop")
[ -n "$command" ] || fail "the desktop entry has no Exec line"
display=":$((100 + RANDOM % 400))"
Xvfb "$display" -screen 0 1024x768x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
xvfb=$!
trap 'kill "$xvfb" 2>/dev/null; cleanup' EXIT
for _ in $(seq 50); do DISPLAY=$display xdotool getmouselocation >/dev/null 2>&1 && break; sleep 0.1; done
# The desktop runs the entry's command through the search path, without a shell.
read -r -a words <<<"$command"
"${clean[@]}" DISPLAY="$display" "${words[@]}" >"$work/app.log" 2>&1 &
app=$!
window=
for _ in $(seq 100); do
    window=$(DISPLAY=$display xdotool search --onlyvisible --pid "$app" 2>/dev/null | head -n 1) && [ -n "$window" ] && break
    sleep 0.1
done
[ -n "$window" ] || { kill "$app" 2>/dev/null; fail "no window from '$command': $(cat "$work/app.log")"; }
read -r wx wy <<<"$(DISPLAY=$display xdotool getwindowgeometry "$window" | sed -n 's/.*Position: \([0-9]*\),\([0-9]*\).*/\1 \2/p')"
# The first chapter of the installed data is shown once the progress bar is full.
full=
for _ in $(seq 50); do
    DISPLAY=$display import -window root "$work/shot.png"
    colour=$(convert "$work/shot.png" -format "%[fx:int(255*p{$((wx + 600)),$((wy + 435))}.r)],%[fx:int(255*p{$((wx + 600)),$((wy + 435))}.g)],%[fx:int(255*p{$((wx + 600)),$((wy + 435))}.b)]" info:)
    [ "$colour" = "33,72,101" ] && { full=1; break; }
    sleep 0.2
done
[ -n "$full" ] || { kill "$app" 2>/dev/null; fail "telvira did not show the installed data (progress bar $colour)"; }
DISPLAY=$display xdotool mousemove $((wx + 608 + 36)) $((wy + 56 + 10)) click 1
for _ in $(seq 30); do kill -0 "$app" 2>/dev/null || break; sleep 0.1; done
kill -0 "$app" 2>/dev/null && { kill "$app"; fail "telvira still runs after Kapat"; }
echo "'$command' opened its window on the installed data and ended with Kapat"

step "removing the package"
apt-get -o DPkg::Lock::Timeout=600 remove -y -qq telvira >"$work/apt.log" 2>&1 ||
    fail "apt-get remove: $(tail -n 20 "$work/apt.log")"
installed_by_us=
status=$(dpkg-query -W -f='${db:Status-Status}' telvira 2>/dev/null || echo not-installed)
[ "$status" = not-installed ] || fail "after the removal dpkg still knows telvira: $status"
left=0
while IFS= read -r path; do
    [ "$path" = /. ] && continue
    if [ -d "$path" ] && [ ! -L "$path" ]; then
        # A folder stays when another package owns it or something else lies in it.
        if [ -z "$(ls -A "$path")" ] && ! dpkg-query -S "$path" >/dev/null 2>&1; then
            echo "left behind: $path/" >&2
            left=1
        fi
    elif [ -e "$path" ] || [ -L "$path" ]; then
        echo "left behind: $path" >&2
        left=1
    fi
done <"$work/files"
[ $left -eq 0 ] || fail "the removal left files behind"
echo "removed: nothing of the $(wc -l <"$work/files") installed paths is left"
