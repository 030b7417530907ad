# SPDX-License-Identifier: GPL-3.0-or-later
# Sourced by the timing scripts: installs hyperfine (a Debian package) when it is missing.
if ! command -v hyperfine >/dev/null; then
    as_root=()
    [ "$(id -u)" -ne 0 ] && as_root=(sudo)
    "${as_root[@]}" apt-get -o DPkg::Lock::Timeout=600 install -y -qq --no-install-recommends hyperfine
fi
