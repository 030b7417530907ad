#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Every tracked source file names its licence in one of its first three lines:
# bash tests/install/spdx.sh [repository folder]
# Checked: *.cpp *.h *.py *.sh CMakeLists.txt *.cmake *.in, and the scripts without an
# extension that start with #! (scripts/run, .ci/run, ...).
# Left out, as their formats hold no comment or they are not source: packaging/copyright.in
# and packaging/changelog.in (Debian's formats), LICENSE, data/ (the sample data), pictures,
# JSON (CMakePresets.json), Markdown and test fixtures.
set -euo pipefail
src=$(cd "${1:-$(dirname "$0")/../..}" && pwd)
line='SPDX-License-Identifier: GPL-3.0-or-later'
missing=0
checked=0
while IFS= read -r -d '' file; do
    case $file in
    packaging/copyright.in | packaging/changelog.in | data/* | tests/fixtures/*) continue ;;
    *.cpp | *.h | *.py | *.sh | CMakeLists.txt | */CMakeLists.txt | *.cmake | *.in) ;;
    */*.* | *.*) continue ;;
    *)
        # A script without an extension.
        [ "$(head -c 2 "$src/$file")" = '#!' ] || continue
        ;;
    esac
    checked=$((checked + 1))
    if ! head -n 3 "$src/$file" | grep -qF "$line"; then
        echo "no licence line: $file"
        missing=$((missing + 1))
    fi
done < <(git -C "$src" ls-files -z)
if [ $missing -gt 0 ]; then
    echo "FAIL: $missing of $checked source files have no '$line' in their first three lines" >&2
    exit 1
fi
echo "all $checked source files name their licence"
