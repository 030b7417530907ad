#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The sample data copy (cmake/CopySampleData.cmake) never overwrites or deletes what someone
# else put in the data folder, and still brings an untouched copy up to date.
set -u
script=$1
cmake=${2:-cmake}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
status=0
fail() { echo "FAIL: $*"; status=1; }
copy() { "$cmake" -DSOURCE="$work/sample" -DDEST="$1" -DRECORD="$work/record-$(basename "$1")" -P "$script" >/dev/null || fail "script failed on $1"; }
same() { cmp -s "$1" "$2" || fail "$1 differs from $2"; }

mkdir "$work/sample"
for n in data 1 2 3; do printf '%s eski\r\n' "$n" >"$work/sample/$n.dos"; done

# A fresh folder gets the whole sample.
copy "$work/dest"
for f in "$work"/sample/*; do same "$f" "$work/dest/$(basename "$f")"; done

# Someone changes 1.dos, removes 2.dos and adds a file; then the sample changes 1, 2 and 3.
printf 'benim metnim\r\n' >"$work/dest/1.dos"
rm "$work/dest/2.dos"
printf 'notlarım\r\n' >"$work/dest/notlar.txt"
for n in 1 2 3; do printf '%s yeni\r\n' "$n" >"$work/sample/$n.dos"; done
printf '4 yeni\r\n' >"$work/sample/4.dos"
copy "$work/dest"
copy "$work/dest" # and again: a second run keeps all of it
[ "$(cat "$work/dest/1.dos")" = $'benim metnim\r' ] || fail "a changed file was overwritten"
[ -e "$work/dest/2.dos" ] && fail "a removed file came back"
[ "$(cat "$work/dest/notlar.txt")" = $'notlarım\r' ] || fail "an added file was touched"
same "$work/sample/3.dos" "$work/dest/3.dos"  # untouched: brought up to date
same "$work/sample/4.dos" "$work/dest/4.dos"  # new in the sample
same "$work/sample/data.dos" "$work/dest/data.dos"

# A folder with other content and no record (the user's own) gets nothing at all.
mkdir "$work/own"
printf 'kendi dizinim\r\n' >"$work/own/data.dos"
copy "$work/own"
[ "$(ls "$work/own")" = "data.dos" ] || fail "files were added to a folder the copy did not make"
[ "$(cat "$work/own/data.dos")" = $'kendi dizinim\r' ] || fail "the user's index was overwritten"

# A link to the user's folder is not followed.
ln -s "$work/own" "$work/link"
copy "$work/link"
[ "$(ls "$work/own")" = "data.dos" ] || fail "files were written through a link"

# An exact copy of the sample without a record (as older builds left it) is taken as one.
cp -r "$work/sample" "$work/older"
copy "$work/older"
[ -s "$work/record-older" ] || fail "an exact copy of the sample was not taken over"

[ $status -eq 0 ] && echo "sample data copy keeps what others put there"
exit $status
