#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Kills the real telvira-import (strace's fault injection) at every folder it makes, every
# fsync and every rename, and at removals of the old folder's files, into an absent folder and
# over an older import, and checks each time that the folder is wholly old or wholly new and
# that the next run clears the leftovers and succeeds.
# Usage: kill_import.sh TELVIRA-IMPORT STRACE
set -u
tool=$1
strace=$2
base=${TMPDIR:-/tmp}
[ -d /dev/shm ] && [ -w /dev/shm ] && base=/dev/shm # the syncs cost nothing there
work=$(mktemp -d "$base/telvira-kill-import-XXXXXX")
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
# Where tracing is not allowed (some containers) there is nothing to test with.
"$strace" -o /dev/null true 2>/dev/null || { echo "SKIP: $strace cannot trace here"; exit 77; }

for n in 1 2 3 7 114; do echo "$n|1|eski $n"; done >"$work/old.txt"
for n in 1 2 5 114; do printf '%s|0|ön söz\n%s|1|yeni %s\n%s|2|ikinci\n' "$n" "$n" "$n" "$n"; done >"$work/new.txt"
"$tool" "$work/old.txt" "$work/ref-old" >/dev/null 2>&1 || fail "the old import"
"$tool" "$work/new.txt" "$work/ref-new" >/dev/null 2>&1 || fail "the new import"

points=0
for start in absent old; do
    for call in mkdirat fsync renameat renameat2 unlinkat; do
        # The old folder's files go one by one, each removal like the one before it: past the
        # first few, every seventh is enough.
        sparse=0
        [ "$call" = unlinkat ] && sparse=1
        for ((n = 1; ; n += (sparse && n >= 8) ? 7 : 1)); do
            rm -rf "$work/p" && mkdir "$work/p"
            [ "$start" = old ] && cp -r "$work/ref-old" "$work/p/t"
            # In a subshell of its own, so the shell's "Killed" report goes with its output;
            # the leak checker of a sanitizer build cannot run under a tracer.
            (
                ASAN_OPTIONS=${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0 "$strace" -f -o /dev/null -e trace="$call" \
                    -e inject="$call":signal=SIGKILL:when="$n" \
                    "$tool" --force "$work/new.txt" "$work/p/t"
                exit $?
            ) >/dev/null 2>&1
            status=$?
            if [ "$status" -eq 0 ]; then
                diff -r "$work/ref-new" "$work/p/t" >/dev/null || fail "$start: finished, not new"
                break
            fi
            [ "$status" -eq 137 ] || fail "$start, $call #$n: status $status"
            points=$((points + 1))
            if [ -e "$work/p/t" ]; then
                diff -r "$work/ref-new" "$work/p/t" >/dev/null ||
                    { [ "$start" = old ] && diff -r "$work/ref-old" "$work/p/t" >/dev/null; } ||
                    fail "$start, $call #$n: a mixture"
                force=--force
            else
                [ "$start" = absent ] || fail "$start, $call #$n: the folder is gone"
                force= # a first import killed midway is rerun as a first import
            fi
            "$tool" $force "$work/new.txt" "$work/p/t" >/dev/null 2>&1 ||
                fail "$start, $call #$n: the rerun failed"
            diff -r "$work/ref-new" "$work/p/t" >/dev/null || fail "$start, $call #$n: rerun not new"
            [ "$(ls -A "$work/p")" = t ] || fail "$start, $call #$n: left: $(ls -A "$work/p")"
        done
    done
done
[ "$points" -gt 200 ] || fail "only $points kill points"
echo "$points kill points, each left the folder wholly old or wholly new"
