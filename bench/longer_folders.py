#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Copies of a data folder with every chapter ten and a hundred times longer, title lines kept:
DEST/x10 and DEST/x100.

    python3 bench/longer_folders.py DATA DEST
"""
import pathlib
import sys

if len(sys.argv) != 3:
    sys.exit(__doc__)
src, dst = pathlib.Path(sys.argv[1]), pathlib.Path(sys.argv[2])
for times in (10, 100):
    out = dst / f"x{times}"
    out.mkdir()
    (out / "data.dos").write_bytes((src / "data.dos").read_bytes())
    for n in range(1, 115):
        raw = (src / f"{n}.dos").read_bytes()
        cut = raw.index(b"\r\n") + 2
        body = raw[cut:] if raw.endswith(b"\r\n") else raw[cut:] + b"\r\n"
        (out / f"{n}.dos").write_bytes(raw[:cut] + body * times)
