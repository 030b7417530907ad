#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# telvira-ara's word modes against its plain search of the same text, whole processes with the
# hits through a pipe: each pair in several hyperfine rounds, the order swapped from round to
# round so a change in the machine's load falls on both; prints the medians and the median of
# the rounds' ratios mode / plain (ROUNDS=N, default 7).
# Usage: bash bench/cli_word_modes.sh [BUILD_DIR] [DATA_DIR]   (defaults: build, data)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
data=${2:-data}
rounds=${ROUNDS:-7}
ara="$build/bin/telvira-ara"
[ -x "$ara" ] || { echo "build $ara first: cmake --build --preset default" >&2; exit 2; }
. bench/need_hyperfine.sh

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

# One comparison: a name, the plain search's word and options, the mode's word and options.
run() {
    local name=$1 plain_word=$2 plain_options=$3 word=$4 options=$5
    local plain_cmd="$ara --data $data $plain_options -- '$plain_word'"
    local mode_cmd="$ara --data $data $options -- '$word'"
    for r in $(seq 1 "$rounds"); do
        local order=(-n mode "$mode_cmd" -n plain "$plain_cmd")
        ((r % 2 == 0)) && order=(-n plain "$plain_cmd" -n mode "$mode_cmd")
        hyperfine -N -i --warmup 3 --runs 20 --output=pipe --style none \
            --export-json "$tmp/round-$r.json" "${order[@]}" >/dev/null 2>&1
    done
    python3 - "$name" "$tmp"/round-*.json <<'PY'
import json, statistics, sys
mode, plain, ratios = [], [], []
for path in sys.argv[2:]:
    r = {x["command"]: x["median"] * 1e3 for x in json.load(open(path))["results"]}
    mode.append(r["mode"]); plain.append(r["plain"]); ratios.append(r["mode"] / r["plain"])
m = statistics.median
print(f"{sys.argv[1]:<44} mode {m(mode):6.2f} ms   plain {m(plain):6.2f} ms   "
      f"ratio {m(ratios):4.2f} (rounds {min(ratios):.2f}..{max(ratios):.2f})")
PY
    rm -f "$tmp"/round-*.json
}

echo "load average before: $(uptime | sed 's/.*load average: //')"
run "--word-start gün / gün" gün "" gün --word-start
run "--word-start ev / ev" ev "" ev --word-start
run "--word-start --lenient gun / --lenient gun" gun --lenient gun "--lenient --word-start"
run "--all-words 'gün rab' / 'gün rab' as typed" "gün rab" "" "gün rab" --all-words
run "--all-words 'gün rab' / gün" gün "" "gün rab" --all-words
run "--all-words --word-start 'gün rab' / gün" gün "" "gün rab" "--all-words --word-start"
echo "load average after:  $(uptime | sed 's/.*load average: //')"
