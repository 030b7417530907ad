#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Command-line search on data at the edge of what the store accepts: a 5 MB line searched for a
thousand wildcards and a letter that never comes, and for "ve"; a 15 MB chapter of ordinary
lines and a 15 MB line, with each run's peak memory beside the bound of four times the largest
chapter file plus 30 MB. The folders are the sample data with chapter 1 replaced. Memory is
read by /usr/bin/time (Debian's "time", installed when it is missing): a child of this script
would count the script's own memory from before its exec.

Then, on the 15 MB chapter, "telvira-ara -c ve" beside "grep -c -i ve" over the same 114 files
and "telvira-ara ve" beside "grep -i ve" (hyperfine, output through a pipe, LC_ALL=C, the two
by turns in rounds whose order swaps; the median of the rounds' ratios), each with its peak
memory and minor page faults. Given the window's long-line benchmark as well, its peak memory
on the same chapter follows.

    python3 bench/cli_long_lines.py build/bin/telvira-ara [build/bench/ui/telvira_bench_long_lines]
"""
import json
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
TIME = "/usr/bin/time"
SAMPLE = os.path.join(HERE, "..", "data")
MB = 1_000_000


def sample_body():
    """Ordinary verse text of the sample data, numbers dropped, one blank between verses."""
    with open(os.path.join(SAMPLE, "2.dos"), "rb") as f:
        lines = f.read().split(b"\r\n")[3:]
    return b" ".join(l.split(b" ", 1)[1] for l in lines if b" " in l) + b" "


def make_folder(root, name, size, one_line):
    data = os.path.join(root, name)
    shutil.copytree(SAMPLE, data)
    body = sample_body()
    chapter = [b"1. Uzun Sure", b"Deneme.", b"Deneme."]
    if one_line:
        chapter.append((b"1. " + body * (size // len(body) + 1))[:size])
    else:
        total, k = 0, 1
        while total < size:
            line = b"%d. " % k + body[(k * 97) % (len(body) - 500):][:450]
            chapter.append(line)
            total += len(line) + 2
            k += 1
    with open(os.path.join(data, "1.dos"), "wb") as f:
        f.write(b"\r\n".join(chapter) + b"\r\n")
    return data


def run(program, args):
    """Wall time in seconds, peak memory in MB, exit status and the last line the program said."""
    start = time.perf_counter()
    done = subprocess.run([TIME, "-f", "@@ %M", program] + args, stdout=subprocess.DEVNULL,
                          stderr=subprocess.PIPE)
    elapsed = time.perf_counter() - start
    lines = done.stderr.decode("utf-8", "replace").strip().splitlines()
    peak_kb = int(next(l for l in reversed(lines) if l.startswith("@@ ")).split()[1])
    said = [l for l in lines if not l.startswith("@@ ") and not l.startswith("Command exited")]
    return elapsed, peak_kb * 1024 / MB, done.returncode, said[-1:]


def faults(command):
    """Peak memory in MB and minor page faults of one run, output through a pipe."""
    done = subprocess.run([TIME, "-f", "@@ %M %R"] + command, stdout=subprocess.PIPE,
                          stderr=subprocess.PIPE, env=dict(os.environ, LC_ALL="C"))
    line = next(l for l in reversed(done.stderr.decode("utf-8", "replace").splitlines())
                if l.startswith("@@ "))
    peak_kb, minflt = (int(x) for x in line.split()[1:3])
    return peak_kb * 1024 / MB, minflt


def against_grep(root, program, data, rounds=7):
    """telvira-ara beside grep on the same files, by turns; medians and the rounds' ratios."""
    files = [os.path.join(data, f"{n}.dos") for n in range(1, 115)]
    pairs = [("-c ve", [program, "--data", data, "-c", "--", "ve"], ["grep", "-c", "-i", "ve"]),
             ("ve", [program, "--data", data, "--", "ve"], ["grep", "-i", "ve"])]
    for label, ara, grep in pairs:
        grep = grep + files
        quote = lambda c: " ".join("'" + a.replace("'", "'\\''") + "'" for a in c)
        ours, theirs, ratios = [], [], []
        for r in range(rounds):
            order = [("ara", ara), ("grep", grep)]
            if r % 2:
                order.reverse()
            out = os.path.join(root, "round.json")
            args = ["hyperfine", "-N", "--output=pipe", "--warmup", "3", "--runs", "30",
                    "--style", "none", "--export-json", out]
            for name, command in order:
                args += ["-n", name, quote(command)]
            subprocess.run(args, check=True, stdout=subprocess.DEVNULL,
                           stderr=subprocess.DEVNULL, env=dict(os.environ, LC_ALL="C"))
            got = {x["command"]: x["mean"] * 1000 for x in json.load(open(out))["results"]}
            ours.append(got["ara"])
            theirs.append(got["grep"])
            ratios.append(got["ara"] / got["grep"])
        m = statistics.median
        (ara_peak, ara_flt), (grep_peak, grep_flt) = faults(ara), faults(grep)
        print(f"telvira-ara {label:6} {m(ours):6.1f} ms, {ara_peak:4.1f} MB, {ara_flt:6d} minflt;"
              f"  {' '.join(grep[:-114]):13} {m(theirs):6.1f} ms, {grep_peak:4.1f} MB,"
              f" {grep_flt:5d} minflt;  ratio {m(ratios):.2f} ({min(ratios):.2f}..{max(ratios):.2f})")


def window_peak(bench):
    """The window's peak memory lines from its long-line benchmark."""
    done = subprocess.run([bench], stdout=subprocess.PIPE, stderr=subprocess.DEVNULL,
                          env=dict(os.environ, QT_QPA_PLATFORM="offscreen"))
    lines = done.stdout.decode("utf-8", "replace").splitlines()
    start = next((i for i, l in enumerate(lines) if l.startswith("Peak memory")), len(lines))
    for line in lines[start:]:
        print("window: " + line.strip())


def main():
    if len(sys.argv) not in (2, 3):
        sys.exit(__doc__)
    program = os.path.abspath(sys.argv[1])
    if not os.path.exists(TIME):
        root = [] if os.geteuid() == 0 else ["sudo"]
        subprocess.run(root + ["apt-get", "-o", "DPkg::Lock::Timeout=600", "install", "-y", "-qq",
                               "--no-install-recommends", "time"], check=True)
    questions = "?" * 1000 + "§"
    with tempfile.TemporaryDirectory(prefix="telvira-bench-") as root:
        line5 = make_folder(root, "line5", 5 * MB, True)
        chapter15 = make_folder(root, "chapter15", 15 * MB, False)
        line15 = make_folder(root, "line15", 15 * MB, True)
        cases = [
            ("5 MB line, ?x1000+§, chapter 1", line5, ["--chapter", "1", questions]),
            ("5 MB line, ve, chapter 1", line5, ["--chapter", "1", "ve"]),
            ("15 MB chapter, ve, all chapters", chapter15, ["ve"]),
            ("15 MB line, ve, all chapters", line15, ["ve"]),
        ]
        for label, data, args in cases:
            runs = [run(program, ["--data", data] + args) for _ in range(3)]
            seconds = statistics.median(r[0] for r in runs)
            peak = max(r[1] for r in runs)
            largest = max(os.path.getsize(os.path.join(data, n)) for n in os.listdir(data)) / MB
            print(f"{label:34} {seconds * 1000:8.0f} ms (median of 3)  peak RSS {peak:4.0f} MB"
                  f" (bound 4 x {largest:.1f} + 30 = {4 * largest + 30:.0f} MB)"
                  f"  exit {runs[0][2]}  {' '.join(runs[0][3])}")
        if shutil.which("hyperfine"):
            against_grep(root, program, chapter15)
        else:
            print("hyperfine is missing: bash bench/need_hyperfine.sh installs it")
    if len(sys.argv) == 3:
        window_peak(os.path.abspath(sys.argv[2]))


if __name__ == "__main__":
    main()
