#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# A user's own files in the places the README names survive a rebuild and scripts/run's setup
# and build byte for byte: a folder of their own read with --data (~/çevirim), the user data
# folder (~/.local/share/telvira/data), and a file changed in the build tree's copy
# (build/bin/data). HOME is a temporary folder, and the build tree's file is put back after.
# Run from scripts/test after the default build.
set -euo pipefail
cd "$(dirname "$0")/../.."
bin_data=build/bin/data
[ -f "$bin_data/1.dos" ] || { echo "FAIL: build the default preset first" >&2; exit 1; }
home=$(mktemp -d)
saved=$(mktemp)
cp -p "$bin_data/1.dos" "$saved"
trap 'cp -p "$saved" "$bin_data/1.dos"; rm -rf "$home" "$saved"' EXIT
fail() {
    echo "FAIL: $*" >&2
    exit 1
}

# Windows-1254 text: \xfd is ı, \xfe is ş.
for dir in "$home/çevirim" "$home/.local/share/telvira/data"; do
    mkdir -p "$dir"
    printf '1. Benim sure\r\n' >"$dir/data.dos"
    printf 'Ba\xfel\xfdk\r\n\xd6n s\xf6z\r\n\xd6n s\xf6z\r\n1. benim ayetim\r\n' >"$dir/1.dos"
done
printf 'benim de\xf0i\xfeikli\xf0im\r\n' >"$bin_data/1.dos"
snapshot() {
    (cd "$home" && find . -type f -print0 | sort -z | xargs -0 sha256sum)
    sha256sum "$bin_data/1.dos"
}
before=$(snapshot)

HOME=$home cmake --build --preset default >/dev/null
# scripts/run sets up and builds as always; --version then ends the program at once.
version=$(HOME=$home QT_QPA_PLATFORM=offscreen bash scripts/run --version 2>/dev/null | tail -n 1)
[ "$version" = "$(build/bin/telvira --version)" ] || fail "scripts/run --version printed '$version'"

after=$(snapshot)
[ "$before" = "$after" ] || fail "files changed: $(diff <(echo "$before") <(echo "$after"))"
# The README's way to read one's own folder reads it.
hit=$(HOME=$home build/bin/telvira-ara --data "$home/çevirim" --chapter 1 benim 2>/dev/null) ||
    fail "telvira-ara --data ~/çevirim found nothing"
[ "$hit" = "1. benim ayetim" ] || fail "telvira-ara --data ~/çevirim printed '$hit'"
echo "the user's files survived a rebuild and scripts/run byte for byte"
