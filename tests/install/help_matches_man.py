#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
# The options a program's --help lists are the options its man page describes, so the two
# cannot drift apart: help_matches_man.py PROGRAM MAN_PAGE_SOURCE [PROGRAM MAN_PAGE_SOURCE ...]
# Long options are compared (--data, --help, ...); the short -h and the bare "--" end mark are
# written differently by each and left out.
import re
import subprocess
import sys

LONG = re.compile(r"(?<![\w-])--[a-z][a-z0-9-]*")


def help_options(program):
    """Long options at the start of the help's option lines ("  --data KLASÖR  ...")."""
    out = subprocess.run([program, "--help"], capture_output=True, env={}, timeout=30)
    if out.returncode != 0:
        sys.exit(f"{program} --help: status {out.returncode}: {out.stderr.decode(errors='replace')}")
    found = set()
    for line in out.stdout.decode("utf-8").splitlines():
        m = re.match(r" {1,4}(-[^ ]*(?:,? -[^ ]*)*)", line)
        if m:
            found.update(LONG.findall(m.group(1)))
    return found


def man_options(page):
    """Long options in the tags of the SEÇENEKLER section's .TP items."""
    found = set()
    section = None
    tag_next = False
    with open(page, encoding="utf-8") as f:
        for line in f:
            line = line.rstrip("\n")
            if line.startswith(".SH "):
                section = line[4:].strip().strip('"')
                continue
            if section != "SEÇENEKLER":
                continue
            if line.startswith(".TP"):
                tag_next = True
                continue
            if tag_next:
                tag_next = False
                found.update(LONG.findall(line.replace("\\-", "-")))
    return found


def main(args):
    if len(args) < 2 or len(args) % 2:
        sys.exit("kullanım: help_matches_man.py PROGRAM MAN_SAYFASI [PROGRAM MAN_SAYFASI ...]")
    failed = False
    for program, page in zip(args[::2], args[1::2]):
        in_help, in_man = help_options(program), man_options(page)
        if not in_help or not in_man:
            print(f"FAIL: {program}: no options found (help {sorted(in_help)}, man {sorted(in_man)})")
            failed = True
        elif in_help != in_man:
            print(f"FAIL: {program}: only in --help: {sorted(in_help - in_man)}; "
                  f"only in {page}: {sorted(in_man - in_help)}")
            failed = True
        else:
            print(f"{program}: --help and the man page list {' '.join(sorted(in_help))}")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
