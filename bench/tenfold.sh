#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Cost against the length of the text: every chapter of the sample data made ten and a hundred
# times longer (its lines after the title line ten or a hundred times over, about 10 and 100 MB,
# each chapter still under the 32,767-line limit and the 16 MiB file cap), in a temporary
# folder. Times the command-line search and the window's search with its colouring on the three
# folders and prints the growth from one size to the next, the page faults and peak memory of
# one run, and at the hundredfold size telvira-ara against grep -c -i with the memory bound
# (four times the largest file + 30 MB). The words stay under the hit list's limit at every
# size ("iş" would fill it at the hundredfold size).
# Usage: bash bench/tenfold.sh [BUILD_DIR]   (default: build)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
ara="$build/bin/telvira-ara"
window="$build/bench/ui/telvira_bench_window"
[ -x "$ara" ] || { echo "build $ara first: cmake --build --preset default" >&2; exit 2; }
. bench/need_hyperfine.sh

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
python3 bench/longer_folders.py data "$tmp"
x1=data x10="$tmp/x10" x100="$tmp/x100"
echo "load average before: $(uptime | sed 's/.*load average: //')"
python3 - "$x1" "$x10" "$x100" <<'EOF'
import pathlib, sys
m = 1 << 20
sizes = [sorted(f.stat().st_size for f in pathlib.Path(d).glob("[0-9]*.dos")) for d in sys.argv[1:]]
print("text: " + ", ".join(f"{sum(s) / m:.2f} MB" for s in sizes) + " (1x, 10x, 100x); "
      f"largest file at 100x {sizes[2][-1] / m:.2f} MB, memory bound 4 x that + 30 = "
      f"{4 * sizes[2][-1] / m + 30:.1f} MB")
EOF

# Peak resident memory in MB and minor page faults of one run.
usage() {
    /usr/bin/time -f "%M %R" -o "$tmp/usage" "$@" >/dev/null 2>&1 || true
    python3 -c 'import sys; kb, faults = open(sys.argv[1]).read().split()[-2:]
print("%.1f %s" % (int(kb) / 1024, faults))' "$tmp/usage"
}

for word in mötasal işa '*a*a*a*a*a*a*a*a*f'; do
    # grep reads the files' own bytes, so its pattern goes in Windows-1254 through a file.
    python3 -c 'import sys; w = sys.argv[1]
print(w.replace("*", ".*").strip(".*") if "*" in w else w)' "$word" |
        iconv -f UTF-8 -t CP1254 >"$tmp/pattern"
    LC_ALL=C hyperfine -N --warmup 2 --runs 15 --output=pipe --style none \
        --export-json "$tmp/r.json" \
        -n x1 "$ara --data $x1 -- '$word'" -n x10 "$ara --data $x10 -- '$word'" \
        -n x100 "$ara --data $x100 -- '$word'" \
        -n grep "grep -c -i -f $tmp/pattern $(echo "$x100"/[0-9]*.dos)" >/dev/null 2>&1
    python3 - "$tmp/r.json" "$word" "$(usage "$ara" --data "$x10" -- "$word")" \
        "$(usage "$ara" --data "$x100" -- "$word")" \
        "$(LC_ALL=C usage grep -c -i -f "$tmp/pattern" "$x100"/[0-9]*.dos)" <<'EOF'
import json, sys
r = {x["command"]: x["median"] * 1e3 for x in json.load(open(sys.argv[1]))["results"]}
(m10, f10), (m100, f100), (mg, _) = (a.split() for a in sys.argv[3:6])
print(f"telvira-ara {sys.argv[2]:<20} 1x {r['x1']:6.2f}  10x {r['x10']:7.2f}  "
      f"100x {r['x100']:8.2f} ms   growth {r['x10'] / r['x1']:5.2f} {r['x100'] / r['x10']:5.2f}   "
      f"100x/grep {r['x100'] / r['grep']:4.2f}   faults {f10} {f100}   "
      f"peak RSS {m10} {m100} MB (grep {mg})")
EOF
done

if [ -x "$window" ]; then
    # The three sizes by turns, five times each: a window search of a few milliseconds is
    # easily doubled by the machine's other work, and the growth takes the medians.
    for word in mötasal işa; do
        runs=()
        for r in 1 2 3 4 5; do
            for d in "$x1" "$x10" "$x100"; do
                runs+=("$("$window" --data "$d" --word "$word" 2>/dev/null)")
            done
        done
        python3 - "$word" "${runs[@]}" <<'EOF'
import re, statistics, sys
ms = lambda s: float(re.search(r"colour: ([0-9.]+) ms", s).group(1))
rss = lambda s: float(re.search(r"peak RSS ([0-9.]+) MB", s).group(1))
runs = [sys.argv[2 + k::3] for k in range(3)]
t = [statistics.median(map(ms, r)) for r in runs]
print(f"window {sys.argv[1]:<25} 1x {t[0]:6.1f}  10x {t[1]:7.1f}  100x {t[2]:8.1f} ms   "
      f"growth {t[1] / t[0]:5.2f} {t[2] / t[1]:5.2f}   "
      f"peak RSS {max(map(rss, runs[1])):.1f} {max(map(rss, runs[2])):.1f} MB")
EOF
    done
fi
echo "load average after:  $(uptime | sed 's/.*load average: //')"
