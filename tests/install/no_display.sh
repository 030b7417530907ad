#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# telvira started with an empty environment: no display means a Turkish hint and status 2
# before Qt is asked for one; --help and --version need no display. The hint is a command that
# starts the same call under xvfb-run, and what it uses is there once the run purpose of
# scripts/install-deps.sh is installed.
# bash tests/install/no_display.sh <telvira executable>
set -uo pipefail
telvira=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failed=0
fail() {
    echo "FAIL: $*" >&2
    failed=1
}

# expect STATUS TEXT-IN-OUTPUT ARGS...: runs telvira with no environment at all.
expect() {
    local status=$1 text=$2
    shift 2
    env -i "$telvira" "$@" >"$work/out" 2>&1
    local got=$?
    [ "$got" -eq "$status" ] || fail "telvira $*: status $got, not $status: $(cat "$work/out")"
    grep -qF -- "$text" "$work/out" || fail "telvira $*: no '$text' in: $(cat "$work/out")"
    if grep -q "Reinstalling\|could not connect" "$work/out"; then
        fail "telvira $*: Qt's own message: $(cat "$work/out")"
    fi
}

# The words the shell makes of the hint's command line, one a line.
xvfb-run() { printf '%s\n' "$@"; }
hinted_words() {
    local line
    line=$(grep -m1 '^    xvfb-run ' "$work/out") || return 1
    eval "$line"
}

for args in "" "info" "--data" "--bilinmeyen" "--data /yok"; do
    # shellcheck disable=SC2086
    expect 2 "xvfb-run" $args
    grep -q "DISPLAY" "$work/out" && grep -q "WAYLAND_DISPLAY" "$work/out" ||
        fail "telvira $args: names neither DISPLAY nor WAYLAND_DISPLAY"
done
# Arguments the shell must get back as they were given, and a program named as from its folder.
ln -s "$telvira" "$work/telvira"
for args in "--data|/yok/ç evirim|it's" "info" ""; do
    IFS='|' read -r -a words <<<"$args"
    for program in "$telvira" ./telvira; do
        (cd "$work" && env -i "$program" "${words[@]}") >"$work/out" 2>&1
        got=$(hinted_words) || { fail "$program $args: no hint line: $(cat "$work/out")"; continue; }
        want=$(printf '%s\n' -a -s '-screen 0 1024x768x24' "$program" "${words[@]}")
        [ "$got" = "$want" ] || fail "$program $args: the hint runs [$got], not [$want]"
    done
done
# The hinted programs are installed here, and by the purpose scripts/run installs anywhere.
unset -f xvfb-run
run_packages=$(bash "$(dirname "$0")/../../scripts/install-deps.sh" --list run)
for program in xvfb-run xauth; do
    path=$(command -v "$program") || { fail "$program is not installed"; continue; }
    package=$(dpkg-query -S "$(readlink -f "$path")" 2>/dev/null || dpkg-query -S "$path")
    grep -qx "${package%%:*}" <<<"$run_packages" ||
        fail "$program comes from ${package%%:*}, which install-deps.sh run does not install"
done
expect 2 "bilinmeyen seçenek: --bilinmeyen" --bilinmeyen
expect 0 "Kullanım: telvira" --help
expect 0 "telvira " --version
# A platform that needs no display is still Qt's to start; the bad option is then ours to name.
env -i QT_QPA_PLATFORM=offscreen "$telvira" --bilinmeyen >"$work/out" 2>&1
[ $? -eq 2 ] && grep -q "bilinmeyen seçenek" "$work/out" && ! grep -q xvfb-run "$work/out" ||
    fail "QT_QPA_PLATFORM=offscreen telvira --bilinmeyen: $(cat "$work/out")"
[ $failed -eq 0 ] && echo "no display: every start says so and ends with status 2"
exit $failed
