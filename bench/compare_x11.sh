#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The compare window's wait on the real X11 platform under a private Xvfb: Ctrl+K in the main
# window to the grid of the longest chapter in three translations painted, then the same
# offscreen. Usage: bash bench/compare_x11.sh [BUILD_DIR]   (RUNS=N, default 11)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
tool="$build/bench/ui/telvira_bench_compare_window"
[ -x "$tool" ] || { echo "build $tool first" >&2; exit 2; }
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
DISPLAY=":$screen" QT_QPA_PLATFORM=xcb "$tool" "${RUNS:-11}" 2>/dev/null
QT_QPA_PLATFORM=offscreen "$tool" "${RUNS:-11}" 2>/dev/null
echo "load average after:  $(uptime | sed 's/.*load average: //')"
