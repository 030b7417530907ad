#!/usr/bin/env bash
# telvira-ara against grep on the same 114 files: whole processes, both in one hyperfine run per
# word, output through a pipe (grep takes shortcuts when it writes to /dev/null). Prints the
# medians and the ratio telvira-ara / grep.
# Usage: bash bench/cli_vs_grep.sh [BUILD_DIR] [DATA_DIR]   (defaults: build, data)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
data=${2:-data}
ara="$build/bin/telvira-ara"
[ -x "$ara" ] || { echo "build $ara first: cmake --build --preset default" >&2; exit 2; }
if ! command -v hyperfine >/dev/null; then
    as_root=()
    [ "$(id -u)" -ne 0 ] && as_root=(sudo)
    "${as_root[@]}" apt-get -o DPkg::Lock::Timeout=600 install -y -qq --no-install-recommends hyperfine
fi

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
files=""
for n in $(seq 1 114); do files+=" $data/$n.dos"; done

# One comparison: a name, telvira-ara's word, grep's options and its pattern. grep reads the
# files' own bytes, so its pattern goes in Windows-1254 through a pattern file.
run() {
    local name=$1 word=$2 options=$3 pattern=$4
    printf '%s\n' "$pattern" | iconv -f UTF-8 -t CP1254 >"$tmp/pattern"
    hyperfine -N --warmup 5 --min-runs 50 --output=pipe --style none \
        --export-json "$tmp/result.json" \
        -n telvira-ara "$ara --data $data -- '$word'" \
        -n grep "env LC_ALL=C grep $options -f $tmp/pattern $files" >/dev/null
    python3 - "$tmp/result.json" "$name" <<'EOF'
import json, sys
r = {x["command"]: x for x in json.load(open(sys.argv[1]))["results"]}
a, g = r["telvira-ara"]["median"] * 1e3, r["grep"]["median"] * 1e3
print(f"{sys.argv[2]:<34} telvira-ara {a:6.2f} ms   grep {g:6.2f} ms   ratio {a / g:4.2f}")
EOF
}

echo "load average before: $(uptime | sed 's/.*load average: //')"
run "rare word mötasal (grep -c -i)" mötasal "-c -i" mötasal
run "common word ve (grep -c -i)" ve "-c -i" ve
run "*a*a*a*a*a*a*a*a*b (grep -c -i)" '*a*a*a*a*a*a*a*a*b' "-c -i" 'a.*a.*a.*a.*a.*a.*a.*a.*b'
run "* (grep -i '' prints the lines)" '*' "-i" ''
echo "load average after:  $(uptime | sed 's/.*load average: //')"
