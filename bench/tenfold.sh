#!/usr/bin/env bash
# Cost against the length of the text: every chapter of the sample data made ten times longer
# (its lines after the title line ten times over, about 10 MB, each chapter still far under
# the 32,767-line limit), in a temporary folder. Times the command-line search and the
# window's search with its colouring on both folders and prints the ratio, and the peak memory
# on the long one against its text's size. The words stay under the hit list's limit there.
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
python3 - data "$tmp/data" <<'EOF'
import pathlib, sys
src, dst = pathlib.Path(sys.argv[1]), pathlib.Path(sys.argv[2])
dst.mkdir()
(dst / "data.dos").write_bytes((src / "data.dos").read_bytes())
for n in range(1, 115):
    raw = (src / f"{n}.dos").read_bytes()
    cut = raw.index(b"\r\n") + 2
    body = raw[cut:] if raw.endswith(b"\r\n") else raw[cut:] + b"\r\n"
    (dst / f"{n}.dos").write_bytes(raw[:cut] + body * 10)
EOF
size() { du -cb "$1"/*.dos | tail -1 | cut -f1; }
normal_bytes=$(size data)
long_bytes=$(size "$tmp/data")
echo "load average before: $(uptime | sed 's/.*load average: //')"
python3 -c 'import sys; n, l = int(sys.argv[1]), int(sys.argv[2]); m = 1 << 20
print(f"text: {n / m:.2f} MB normal, {l / m:.2f} MB ten times longer; "
      f"memory bound 4 x {l / m:.2f} + 30 = {4 * l / m + 30:.1f} MB")' "$normal_bytes" "$long_bytes"

# Peak resident memory of one run, in MB.
peak() {
    python3 -c 'import resource, subprocess, sys
subprocess.run(sys.argv[1:], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
print("%.1f" % (resource.getrusage(resource.RUSAGE_CHILDREN).ru_maxrss / 1024))' "$@"
}

for word in mötasal iş '*a*a*a*a*a*a*a*a*b'; do
    hyperfine -N --warmup 3 --runs 20 --output=pipe --style none --export-json "$tmp/r.json" \
        -n normal "$ara --data data -- '$word'" \
        -n long "$ara --data $tmp/data -- '$word'" >/dev/null 2>&1
    python3 - "$tmp/r.json" "$word" "$(peak "$ara" --data "$tmp/data" -- "$word")" <<'EOF'
import json, sys
r = {x["command"]: x["median"] * 1e3 for x in json.load(open(sys.argv[1]))["results"]}
print(f"telvira-ara {sys.argv[2]:<20} normal {r['normal']:7.2f} ms   long {r['long']:8.2f} ms   "
      f"ratio {r['long'] / r['normal']:5.2f}   peak RSS {sys.argv[3]} MB")
EOF
done

if [ -x "$window" ]; then
    # Normal and long by turns, five times each: a window search of a few milliseconds is
    # easily doubled by the machine's other work, and the ratio takes the medians.
    for word in mötasal iş; do
        runs=()
        for r in 1 2 3 4 5; do
            runs+=("$("$window" --word "$word" 2>/dev/null)")
            runs+=("$("$window" --data "$tmp/data" --word "$word" 2>/dev/null)")
        done
        python3 - "$word" "${runs[@]}" <<'EOF'
import re, statistics, sys
ms = lambda s: float(re.search(r"colour: ([0-9.]+) ms", s).group(1))
normal, long = sys.argv[2::2], sys.argv[3::2]
rss = max(float(re.search(r"peak RSS ([0-9.]+) MB", s).group(1)) for s in long)
n, l = statistics.median(map(ms, normal)), statistics.median(map(ms, long))
print(f"window {sys.argv[1]:<25} normal {n:7.1f} ms   long {l:8.1f} ms   ratio {l / n:5.2f}   "
      f"peak RSS {rss:.1f} MB")
EOF
    done
fi
echo "load average after:  $(uptime | sed 's/.*load average: //')"
