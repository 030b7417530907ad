#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# telvira-ara against grep on the same 114 files: whole processes, output through a pipe (grep
# takes shortcuts when it writes to /dev/null), LC_ALL=C for both (telvira-ara does not read
# the locale). Each word is timed in several hyperfine rounds, the two programs side by side in
# each and their order swapped from round to round, so a change in the machine's load falls on
# both; prints the medians and the median of the rounds' ratios telvira-ara / grep. On a shared
# machine a round's ratio can be a third off, so eleven rounds by default (ROUNDS=N for more).
# Usage: bash bench/cli_vs_grep.sh [BUILD_DIR] [DATA_DIR]   (defaults: build, data)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
data=${2:-data}
rounds=${ROUNDS:-11}
ara="$build/bin/telvira-ara"
[ -x "$ara" ] || { echo "build $ara first: cmake --build --preset default" >&2; exit 2; }
. bench/need_hyperfine.sh

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
files=""
for n in $(seq 1 114); do files+=" $data/$n.dos"; done

# One comparison: a name, telvira-ara's word, grep's options and its pattern, and telvira-ara's
# own options if any. grep reads the files' own bytes, so its pattern goes in Windows-1254
# through a pattern file.
run() {
    local name=$1 word=$2 options=$3 pattern=$4 ara_options=${5:-}
    printf '%s\n' "$pattern" | iconv -f UTF-8 -t CP1254 >"$tmp/pattern"
    local ara_cmd="$ara --data $data $ara_options -- '$word'"
    local grep_cmd="grep $options -f $tmp/pattern $files"
    for r in $(seq 1 "$rounds"); do
        local order=(-n telvira-ara "$ara_cmd" -n grep "$grep_cmd")
        ((r % 2 == 0)) && order=(-n grep "$grep_cmd" -n telvira-ara "$ara_cmd")
        LC_ALL=C hyperfine -N --warmup 3 --runs 30 --output=pipe --style none \
            --export-json "$tmp/round-$r.json" "${order[@]}" >/dev/null 2>&1
    done
    python3 - "$name" "$tmp"/round-*.json <<'EOF'
import json, statistics, sys
ara, grep, ratios = [], [], []
for path in sys.argv[2:]:
    r = {x["command"]: x["median"] * 1e3 for x in json.load(open(path))["results"]}
    ara.append(r["telvira-ara"]); grep.append(r["grep"]); ratios.append(r["telvira-ara"] / r["grep"])
m = statistics.median
print(f"{sys.argv[1]:<34} telvira-ara {m(ara):6.2f} ms   grep {m(grep):6.2f} ms   "
      f"ratio {m(ratios):4.2f} (rounds {min(ratios):.2f}..{max(ratios):.2f})")
EOF
    rm -f "$tmp"/round-*.json
}

echo "load average before: $(uptime | sed 's/.*load average: //')"
run "rare word mötasal (grep -c -i)" mötasal "-c -i" mötasal
run "common word ve (grep -c -i)" ve "-c -i" ve
run "*a*a*a*a*a*a*a*a*b (grep -c -i)" '*a*a*a*a*a*a*a*a*b' "-c -i" 'a.*a.*a.*a.*a.*a.*a.*a.*b'
run "* (grep -i '' prints the lines)" '*' "-i" ''
# The letter-lenient search against grep with every form of each letter spelt out.
run "lenient gun (grep -c [gGğĞ][uUüÜûÛ][nN])" gun "-c" '[gGğĞ][uUüÜûÛ][nN]' --lenient
echo "load average after:  $(uptime | sed 's/.*load average: //')"
