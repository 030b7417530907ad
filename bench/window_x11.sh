#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The window's waits as the user sees them: on the real X11 platform under a private Xvfb, a
# small XTest program starts the reader and three yardstick Qt windows by turns (empty; the
# reader's size with chapter 1 in a label; the same in a plain text editor) and times each to
# its pixels on screen, times Down on the chapter selector to the longest chapter painted whole,
# then presses Return on a typed word (any characters) and times it to the
# status line's report painted, on the data folder and on copies with every chapter ten and a
# hundred times longer, beside telvira-ara's search of the same word on the same folders. The
# in-process figures (offscreen, ending when the event loop is idle) follow.
# Usage: bash bench/window_x11.sh [BUILD_DIR] [DATA_DIR]   (RUNS=N, WORD=word; default 11, e)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
data=${2:-data}
tool="$build/bench/ui/telvira_bench_x11"
[ -x "$tool" ] || { echo "build $tool first (it needs libxtst-dev)" >&2; exit 2; }
. bench/need_hyperfine.sh
word=${WORD:-e}
runs=${RUNS:-11}
command -v Xvfb >/dev/null || { echo "Xvfb is missing: bash scripts/install-deps.sh" >&2; exit 2; }

screen=99
while [ -e "/tmp/.X11-unix/X$screen" ] || [ -e "/tmp/.X$screen-lock" ]; do screen=$((screen + 1)); done
Xvfb ":$screen" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
runtime=$(mktemp -d)
trap 'kill $xvfb 2>/dev/null; wait $xvfb 2>/dev/null || true; rm -rf "$runtime"' EXIT
# The chapters ten and a hundred times over, their title lines kept.
python3 bench/longer_folders.py "$data" "$runtime"
export XDG_RUNTIME_DIR=$runtime
for _ in $(seq 100); do [ -e "/tmp/.X11-unix/X$screen" ] && break; sleep 0.05; done

echo "load average before: $(uptime | sed 's/.*load average: //')"
empty="$build/bench/ui/telvira_bench_empty_window"
DISPLAY=":$screen" "$tool" --only start --reader "$build/bin/telvira" --data "$data" --runs "$runs" \
    --empty "$empty" --yardstick "chapter 1 in a label=$empty --label $data/1.dos" \
    --yardstick "chapter 1 in a plain editor=$empty --plain $data/1.dos"
DISPLAY=":$screen" "$tool" --only choose --reader "$build/bin/telvira" --data "$data" --runs "$runs"
for size in x1 x10 x100; do
    folder=$data
    [ "$size" = x1 ] || folder="$runtime/$size"
    echo "$size:"
    DISPLAY=":$screen" "$tool" --only search --reader "$build/bin/telvira" --data "$folder" \
        --runs "$runs" --word "$word"
    LC_ALL=C hyperfine -N --warmup 3 --runs 30 --output=pipe --style none \
        --export-json "$runtime/ara.json" "$build/bin/telvira-ara --data $folder -- '$word'" \
        >/dev/null 2>&1
    python3 - "$runtime/ara.json" "$word" <<'EOF'
import json, sys
r = json.load(open(sys.argv[1]))["results"][0]
t = sorted(x * 1e3 for x in r["times"])
print(f"telvira-ara \"{sys.argv[2]}\": {r['median'] * 1e3:.1f} ms ({t[0]:.1f}..{t[-1]:.1f}, "
      f"median of {len(t)})")
EOF
done
QT_QPA_PLATFORM=offscreen "$build/bench/ui/telvira_bench_window" 2>/dev/null | sed 's/^/in-process offscreen: /'
echo "load average after:  $(uptime | sed 's/.*load average: //')"
