#!/usr/bin/env python3
"""quvex-cli legacy --from alik beside iconv -f CP1256 -t UTF-8 on the same
Ali-K file, as whole processes, in one run: the commands taken in turn, the
median wall time of each and the median ratio of the pairs; then the peak
memory (maximum resident set size, from GNU time) at 8 MiB and at 64 MiB.

The Ali-K text is real Central Kurdish (bench/real_corpus.py: the Sorani that
Debian ships), written in Ali-K by quvex-cli legacy --to alik and saved in
Windows-1256, as Ali-K .txt files are. Two shapes of it: paragraphs of a few
hundred characters, as documents hold them, and the corpus's own short lines
(menu items and messages, a dozen characters each).

usage: bench/legacy_vs_iconv.py [MEGABYTES] [RUNS]
Needs the release build (cmake --preset release && cmake --build --preset release)
and GNU time (Debian package time).
"""

import os
import random
import statistics
import subprocess
import sys
import tempfile
import time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
CLI = os.path.join(ROOT, "build", "release", "src", "quvex-cli")


def run(args, out):
    """Wall seconds of one run, its output written to `out`."""
    start = time.perf_counter()
    status = subprocess.run(args + ["-o", out], stdout=subprocess.DEVNULL,
                            stderr=subprocess.DEVNULL, check=False).returncode
    seconds = time.perf_counter() - start
    if status != 0:
        sys.exit(f"{args[0]} failed")
    return seconds


def peak(args, out):
    with tempfile.NamedTemporaryFile("r") as report:
        subprocess.run(["/usr/bin/time", "-f", "%M", "-o", report.name, *args, "-o", out],
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, check=True)
        return int(report.read().split()[-1])


def alik(unicode_lines, megabytes, path, work):
    """The lines in Ali-K, Windows-1256, repeated to `megabytes`."""
    source = os.path.join(work, "unicode.txt")
    with open(source, "w", encoding="utf-8") as f:
        f.write("\r\n".join(unicode_lines) + "\r\n")
    written = subprocess.run([CLI, "legacy", "--to", "alik", source], capture_output=True,
                             check=True).stdout.decode("utf-8")
    data = written.encode("cp1256", errors="ignore")  # what Ali-K has no byte for goes
    with open(path, "wb") as f:
        size = 0
        while size < megabytes << 20:
            f.write(data)
            size += len(data)


def main():
    size = int(sys.argv[1]) if len(sys.argv) > 1 else 8
    runs = int(sys.argv[2]) if len(sys.argv) > 2 else 11
    if not os.access(CLI, os.X_OK):
        sys.exit("build the release preset first")
    with tempfile.TemporaryDirectory() as work:
        real = os.path.join(work, "real.txt")
        subprocess.run([sys.executable, os.path.join(ROOT, "bench", "real_corpus.py"), "4", real],
                       check=True)
        with open(real, encoding="utf-8") as f:
            lines = [line.rstrip("\n") for line in f]
        rng = random.Random(3)
        paragraphs, at = [], 0
        while at < len(lines):
            count = rng.randint(5, 25)
            paragraphs.append(" ".join(lines[at:at + count]))
            at += count
        out_a, out_b = os.path.join(work, "a.out"), os.path.join(work, "b.out")
        print(f"{size} MiB of Ali-K text in Windows-1256; medians of {runs} runs, output to a file")
        for name, shape in (("paragraphs", paragraphs), ("short lines", lines)):
            path = os.path.join(work, "alik.txt")
            alik(shape, size, path, work)
            ours = [CLI, "legacy", "--from", "alik", path]
            theirs = ["iconv", "-f", "CP1256", "-t", "UTF-8", path]
            a, b, ratios = [], [], []
            run(ours, out_a), run(theirs, out_b)  # warm up
            for _ in range(runs):
                ta, tb = run(ours, out_a), run(theirs, out_b)
                a.append(ta)
                b.append(tb)
                ratios.append(ta / tb)
            print(f"{name:12} quvex-cli {statistics.median(a) * 1000:6.1f} ms   "
                  f"iconv {statistics.median(b) * 1000:6.1f} ms   "
                  f"ratio {statistics.median(ratios):.2f}")
        print("peak memory, paragraphs")
        for megabytes in (8, 64):
            path = os.path.join(work, "alik.txt")
            alik(paragraphs, megabytes, path, work)
            print(f"{megabytes:3} MiB      quvex-cli {peak([CLI, 'legacy', '--from', 'alik', path], out_a):7} KiB   "
                  f"iconv {peak(['iconv', '-f', 'CP1256', '-t', 'UTF-8', path], out_b):7} KiB")


main()
