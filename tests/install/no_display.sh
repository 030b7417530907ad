#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# telvira started with an empty environment: no display means a Turkish hint and status 2
# before Qt is asked for one; --help and --version need no display.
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

for args in "" "info" "--data" "--bilinmeyen" "--data /yok"; do
    # shellcheck disable=SC2086
    expect 2 "xvfb-run" $args
    grep -q "DISPLAY" "$work/out" && grep -q "WAYLAND_DISPLAY" "$work/out" ||
        fail "telvira $args: names neither DISPLAY nor WAYLAND_DISPLAY"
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
