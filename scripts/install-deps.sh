#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs the Debian packages one purpose needs, if any is missing:
#   bash scripts/install-deps.sh [build] [run] [test] [fuzz]   (none named: all four)
#   bash scripts/install-deps.sh --list [PURPOSE...]   (the packages, one a line; installs nothing)
# build: compile the programs, their tests and benchmarks; run: start the reader, on a screen
# or, where there is none, under xvfb-run as the reader's hint says; test: the window, install
# and package checks; fuzz: the libFuzzer build.
set -euo pipefail

build=(cmake g++ make python3 libgtest-dev libgmock-dev libbenchmark-dev libicu-dev
    qt6-base-dev qt6-base-dev-tools libgl-dev libxtst-dev)
run=(qt6-qpa-plugins fonts-dejavu-core qt6-translations-l10n xdg-utils xvfb xauth)
test=(xvfb xauth xdotool imagemagick openbox time strace clang-format
    desktop-file-utils appstream groff-base man-db dpkg-dev file lintian
    at-spi2-core dbus-x11 python3-pyatspi)
fuzz=(clang libclang-rt-14-dev)

list=false
if [ "${1:-}" = --list ]; then
    list=true
    shift
fi
[ $# -gt 0 ] || set -- build run test fuzz
packages=()
for purpose in "$@"; do
    case $purpose in
    build) packages+=("${build[@]}") ;;
    run) packages+=("${run[@]}") ;;
    test) packages+=("${test[@]}") ;;
    fuzz) packages+=("${fuzz[@]}") ;;
    *)
        echo "install-deps.sh: bilinmeyen amaç: $purpose (build, run, test ya da fuzz)" >&2
        exit 2
        ;;
    esac
done

if $list; then
    printf '%s\n' "${packages[@]}"
    exit 0
fi

missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
as_root=()
[ "$(id -u)" -ne 0 ] && as_root=(sudo)
export DEBIAN_FRONTEND=noninteractive
"${as_root[@]}" apt-get update -qq
"${as_root[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
