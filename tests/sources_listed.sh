#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The build lists its sources by name: every tracked .cpp must be named in the CMakeLists.txt
# of its folder or of a folder above it, or a new test or source would silently not be built.
set -u
cd "${1:-$(dirname "$0")/..}"
status=0
while IFS= read -r -d '' file; do
    dir=$(dirname "$file")
    rel=$(basename "$file")
    found=0
    while :; do
        # By its path, or by its stem where a loop adds the ending (fuzz_pattern -> .cpp).
        if [ -f "$dir/CMakeLists.txt" ] &&
            { grep -qF -- "$rel" "$dir/CMakeLists.txt" || grep -qw -- "${rel%.cpp}" "$dir/CMakeLists.txt"; }; then
            found=1
            break
        fi
        [ "$dir" = . ] && break
        rel="$(basename "$dir")/$rel"
        dir=$(dirname "$dir")
    done
    [ $found = 1 ] || { echo "not in any CMakeLists.txt: $file"; status=1; }
done < <(git ls-files -z '*.cpp')
exit $status
