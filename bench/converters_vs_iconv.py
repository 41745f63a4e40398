#!/usr/bin/env python3
"""quvex-cli export and import beside iconv on the same file, as whole
processes, in one run: the commands taken in turn, the median wall time of
each, the median ratio of the pairs, and the peak memory (maximum resident
set size, from GNU time) of each. Three texts: typed (bench/make_corpus.py),
dense (numbers and signs inside and between words, make_corpus.py --dense)
and real (Central Kurdish that Debian ships, bench/real_corpus.py; import
only, as it is Unicode). Then each text as one long line beside the same text
in lines.

usage: bench/converters_vs_iconv.py [--before OLD_QUVEX_CLI] [--only typed|dense|real]
                                    [MEGABYTES] [RUNS] [THREADS]
THREADS is given to quvex-cli as --threads (by default one per core, at most
four). With --before, an older quvex-cli runs each comparison too, in the same
run, for figures before and after a change; --only keeps one of the texts.
Needs the release build (cmake --preset release && cmake --build --preset release)
and GNU time (Debian package time).
"""

import os
import statistics
import subprocess
import sys
import tempfile
import time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
CLI = os.path.join(ROOT, "build", "release", "src", "quvex-cli")


def run(args):
    """Wall seconds of one run, output thrown away."""
    start = time.perf_counter()
    with open(os.devnull, "wb") as null:
        status = subprocess.run(args, stdout=null, stderr=null, check=False).returncode
    seconds = time.perf_counter() - start
    if status != 0:
        sys.exit(f"{args[0]} failed")
    return seconds


def peak(args):
    """Peak KiB of one run, read by GNU time so that the forking Python
    process does not count."""
    with tempfile.NamedTemporaryFile("r") as report, open(os.devnull, "wb") as null:
        subprocess.run(["/usr/bin/time", "-f", "%M", "-o", report.name, *args], stdout=null,
                       stderr=null, check=True)
        return int(report.read().split()[-1])


def compare(name, ours, theirs, runs, label="iconv"):
    a, b, ratios = [], [], []
    run(ours), run(theirs)  # warm up
    for _ in range(runs):
        ta = run(ours)
        tb = run(theirs)
        a.append(ta)
        b.append(tb)
        ratios.append(ta / tb)
    ma, mb = peak(ours), peak(theirs)
    print(f"{name:23} quvex-cli {statistics.median(a) * 1000:7.1f} ms {ma:7} KiB   "
          f"{label} {statistics.median(b) * 1000:7.1f} ms {mb:7} KiB   "
          f"ratio {statistics.median(ratios):.2f}")


def one_line(path, out):
    """The file's lines joined by spaces into one line."""
    with open(path, "rb") as f, open(out, "wb") as o:
        o.write(f.read().replace(b"\r\n", b" ").replace(b"\n", b" "))


def take(args, option):
    """The value of `option VALUE` in args, taken out of them."""
    if option not in args:
        return None
    i = args.index(option)
    value = args[i + 1]
    del args[i:i + 2]
    return value


def main():
    args = sys.argv[1:]
    before = take(args, "--before")
    only = take(args, "--only")
    size = args[0] if len(args) > 0 else "8"
    runs = int(args[1]) if len(args) > 1 else 11
    threads = ["--threads", args[2]] if len(args) > 2 else []
    clis = [("quvex-cli", CLI)] + ([("before", before)] if before else [])
    if not os.access(CLI, os.X_OK):
        sys.exit("build the release preset first")
    bench = os.path.join(ROOT, "bench")
    with tempfile.TemporaryDirectory() as work:
        texts = {}
        for name, extra in (("typed", []), ("dense", ["--dense"])):
            glyphs = os.path.join(work, f"{name}.glyphs")
            unicode = os.path.join(work, f"{name}.txt")
            subprocess.run([sys.executable, os.path.join(bench, "make_corpus.py"), size, glyphs,
                            *extra], check=True)
            with open(unicode, "wb") as out:
                subprocess.run([CLI, "export", glyphs], stdout=out, check=True)
            texts[name] = (glyphs, unicode)
        real = os.path.join(work, "real.txt")
        subprocess.run([sys.executable, os.path.join(bench, "real_corpus.py"), size, real],
                       check=True)
        texts["real"] = (None, real)
        if only:
            texts = {only: texts[only]}
        print(f"{size} MiB of each text; medians of {runs} runs"
              + (f"; quvex-cli on {threads[1]} threads" if threads else ""))
        for name, (glyphs, unicode) in texts.items():
            for label, cli in clis:
                tag = "" if label == "quvex-cli" else " (before)"
                if glyphs:
                    compare(f"export {name}{tag}", [cli, "export", *threads, glyphs],
                            ["iconv", "-f", "CP1256", "-t", "UTF-8", glyphs], runs)
                # iconv stops at the Kurdish letters Windows-1256 lacks unless
                # told to skip them (-c).
                compare(f"import {name}{tag}", [cli, "import", *threads, unicode],
                        ["iconv", "-c", "-f", "UTF-8", "-t", "CP1256", unicode], runs)
        print("one long line beside the same text in lines")
        for name, (glyphs, unicode) in texts.items():
            for what, path in (("export", glyphs), ("import", unicode)):
                if not path:
                    continue
                line = path + ".line"
                one_line(path, line)
                for label, cli in clis:
                    tag = "" if label == "quvex-cli" else " (before)"
                    compare(f"{what} {name}{tag}", [cli, what, *threads, line],
                            [cli, what, *threads, path], runs, label="in lines")


main()
