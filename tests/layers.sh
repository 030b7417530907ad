#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Checks the include arrows between the layers: qt -> core, and inside the core
# events -> reading, search -> form -> engine -> text, compare -> form, and import -> text. A
# lower layer never includes a higher one: the engine knows no window.
set -u
src="$(cd "$(dirname "$0")/../src" && pwd)"
status=0
allowed() {
    case "$1" in
    text) echo "text" ;;
    import) echo "import text" ;;
    engine) echo "engine text" ;;
    form) echo "form engine text" ;;
    reading | search | compare) echo "$1 form engine text" ;;
    events) echo "events reading search form engine text" ;;
    esac
}
for dir in "$src"/core/*/; do
    layer=$(basename "$dir")
    ok=$(allowed "$layer")
    while IFS= read -r line; do
        file=${line%%:*}
        target=$(sed -E 's/.*#include [<"]([^">]+)[">].*/\1/' <<<"$line")
        case "$target" in
        core/*)
            used=$(cut -d/ -f2 <<<"$target")
            [[ " $ok " == *" $used "* ]] || { echo "${file#$src/}: $layer includes $target"; status=1; } ;;
        qt/* | Q* | q*.h)
            echo "${file#$src/}: the core includes $target"; status=1 ;;
        esac
    done < <(grep -H -E '^\s*#\s*include' "$dir"*.h "$dir"*.cpp 2>/dev/null)
done
exit $status
