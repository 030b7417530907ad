#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The window's waits as the user sees them: on the real X11 platform under a private Xvfb, a
# small XTest program starts the reader and an empty Qt window by turns and times each to its
# pixels on screen, then presses Return on a typed word and times it to the status line's report
# painted. The in-process figures (offscreen, ending when the event loop is idle) follow.
# Usage: bash bench/window_x11.sh [BUILD_DIR] [DATA_DIR]   (RUNS=N, WORD=ascii; default 11, e)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
data=${2:-data}
tool="$build/bench/ui/telvira_bench_x11"
[ -x "$tool" ] || { echo "build $tool first (it needs libxtst-dev)" >&2; exit 2; }
command -v Xvfb >/dev/null || { echo "Xvfb is missing: bash scripts/install-deps.sh" >&2; exit 2; }

screen=99
while [ -e "/tmp/.X11-unix/X$screen" ] || [ -e "/tmp/.X$screen-lock" ]; do screen=$((screen + 1)); done
Xvfb ":$screen" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
runtime=$(mktemp -d)
trap 'kill $xvfb 2>/dev/null; wait $xvfb 2>/dev/null || true; rm -rf "$runtime"' EXIT
export XDG_RUNTIME_DIR=$runtime
for _ in $(seq 100); do [ -e "/tmp/.X11-unix/X$screen" ] && break; sleep 0.05; done

echo "load average before: $(uptime | sed 's/.*load average: //')"
DISPLAY=":$screen" "$tool" --reader "$build/bin/telvira" --empty "$build/bench/ui/telvira_bench_empty_window" \
    --data "$data" --runs "${RUNS:-11}" --word "${WORD:-e}"
QT_QPA_PLATFORM=offscreen "$build/bench/ui/telvira_bench_window" 2>/dev/null | sed 's/^/in-process offscreen: /'
echo "load average after:  $(uptime | sed 's/.*load average: //')"
