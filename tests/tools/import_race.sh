#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# A search while the importer puts one translation in the other's place, again and again: each
# search prints the lines of one translation alone, or stops and says the folder changed.
set -u
ara=$1 import=$2 runs=${3:-300}
work=$(mktemp -d)
swapper=
cleanup() {
    touch "$work/stop"
    [ -n "$swapper" ] && wait "$swapper"
    rm -rf "$work"
}
trap cleanup EXIT
for t in A B; do
    for c in $(seq 1 114); do
        for v in 1 2 3; do echo "$c|$v|ayet $t$t$t $c/$v"; done
    done >"$work/$t.txt"
done
"$import" "$work/A.txt" "$work/data" >/dev/null 2>&1 || { echo "FAIL: first import"; exit 1; }
(
    while [ ! -e "$work/stop" ]; do
        "$import" --force "$work/B.txt" "$work/data" >/dev/null 2>&1
        "$import" --force "$work/A.txt" "$work/data" >/dev/null 2>&1
    done
) &
swapper=$!
mixed=0 changed=0
for i in $(seq 1 "$runs"); do
    "$ara" --data "$work/data" ayet >"$work/out" 2>"$work/err"
    status=$?
    a=$(grep -c AAA "$work/out") b=$(grep -c BBB "$work/out")
    if [ "$a" -gt 0 ] && [ "$b" -gt 0 ]; then
        mixed=$((mixed + 1))
        echo "run $i mixed: $a lines of A, $b of B, status $status"
    fi
    if [ "$status" -eq 2 ]; then
        grep -q "değiştirildi" "$work/err" && changed=$((changed + 1))
    fi
done
echo "$runs searches, $mixed mixed, $changed stopped as the folder changed"
[ "$mixed" -eq 0 ]
