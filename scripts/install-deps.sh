#!/usr/bin/env bash
# Installs the Debian packages the build, the tests and the reader need, if any is missing.
set -euo pipefail

packages=(
    cmake g++ make clang
    libgtest-dev libgmock-dev libbenchmark-dev libicu-dev
    qt6-base-dev qt6-base-dev-tools qt6-qpa-plugins libgl-dev
    fonts-dejavu-core
    xvfb xauth xdotool imagemagick
    qt6-translations-l10n
    libclang-rt-14-dev
    desktop-file-utils appstream groff-base man-db dpkg-dev file strace
    openbox
)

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
