#!/usr/bin/env python3
"""Measures quvex.exe under Wine: start-up time beside a minimal Win32 program,
working set after start and after typing 10,000 keys, CPU while idle, and the
editor on long lines: keys per second typed into 100 and into 100,000 glyphs,
side by side, and the time of a click and of a 100-step drag in a 1 MB line
(probe.exe, built beside quvex.exe, sends them and waits for the paint).

usage: win_perf.py QUVEX_EXE MINIMAL_EXE  (both from the mingw preset)
"""

import os
import statistics
import subprocess
import sys
import time

EXE, MINIMAL = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])
PROBE = os.path.join(os.path.dirname(EXE), "probe.exe")
ENV = dict(os.environ, DISPLAY=":94", WINEDEBUG="-all",
           WINEPREFIX=os.path.abspath(os.path.join(os.path.dirname(EXE), "..", "perf-prefix")))


def visible(name):
    return subprocess.run(["xdotool", "search", "--onlyvisible", "--name", f"^{name}$"], env=ENV,
                          capture_output=True, text=True).stdout.split()


def start_time(exe, title):
    t0 = time.time()
    proc = subprocess.Popen(["wine", exe], env=ENV, stdout=subprocess.DEVNULL,
                            stderr=subprocess.DEVNULL)
    while not visible(title):
        time.sleep(0.005)
    elapsed = time.time() - t0
    return proc, elapsed


def pid_of(name):
    """The Windows process itself (Wine names it after the executable)."""
    out = subprocess.run(["pgrep", "-f", name], capture_output=True, text=True).stdout.split()
    return max((int(p) for p in out), key=lambda p: rss_kib(p))


def rss_kib(pid):
    for line in open(f"/proc/{pid}/status"):
        if line.startswith("VmRSS:"):
            return int(line.split()[1])
    return 0


def cpu_seconds(pid):
    fields = open(f"/proc/{pid}/stat").read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / os.sysconf("SC_CLK_TCK")


def probe(*args):
    return float(subprocess.run(["wine", PROBE, *args], env=ENV, capture_output=True, text=True,
                                timeout=600).stdout.strip())


def xdo(*args):
    subprocess.run(["xdotool", *args], env=ENV)
    time.sleep(0.3)


def editor_text(glyphs, x, y):
    """The editor emptied (Esc), then `glyphs` glyphs pasted into it."""
    xdo("mousemove", str(x + 400), str(y + 110), "click", "1")
    xdo("key", "Escape")
    text = ("ab " * (glyphs // 3 + 1))[:glyphs]
    subprocess.run(["xclip", "-i", "-selection", "clipboard"], input=text.encode(), env=ENV)
    xdo("key", "ctrl+v")


def editor_timings(x, y):
    rates = {}
    for glyphs in (100, 100_000):
        editor_text(glyphs, x, y)
        rates[glyphs] = statistics.median(probe("type", "Quvex 1.0", "2000") for _ in range(3))
    print(f"typing: {rates[100]:.0f} keys/s into 100 glyphs, {rates[100_000]:.0f} keys/s into "
          f"100,000 glyphs (2,000 keys, median of 3)")
    idle = statistics.median(probe("messages", "Quvex 1.0", "102") for _ in range(5))
    print(f"sending 102 messages that do nothing (the click's and the drag's own cost under "
          f"Wine): {idle:.1f} ms")
    for glyphs in (100, 1 << 20):
        editor_text(glyphs, x, y)
        click = statistics.median(probe("click", "Quvex 1.0") for _ in range(5))
        drag = statistics.median(probe("drag", "Quvex 1.0", "100") for _ in range(5))
        painted = statistics.median(probe("drag-painted", "Quvex 1.0", "100") for _ in range(5))
        print(f"{glyphs:,} glyphs: click {click:.1f} ms, 100-step drag {drag:.1f} ms, the same "
              f"painted at every step {painted:.1f} ms (median of 5)")


def stop():
    subprocess.run(["wineserver", "-k"], env=ENV)
    time.sleep(1)


def main():
    xvfb = subprocess.Popen(["Xvfb", ":94", "-screen", "0", "1024x768x24", "-noreset"],
                            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        time.sleep(1)
        subprocess.run(["wineboot", "-i"], env=ENV, capture_output=True)
        print(f"quvex.exe size: {os.path.getsize(EXE)} bytes")
        ours, theirs = [], []
        for _ in range(5):
            subprocess.run(["wineserver", "-p", "30"], env=ENV)  # the server stays up
            _, t = start_time(MINIMAL, "Minimal")
            theirs.append(t)
            stop()
            subprocess.run(["wineserver", "-p", "30"], env=ENV)
            _, t = start_time(EXE, "Quvex 1.0")
            ours.append(t)
            stop()
        o, m = statistics.median(ours), statistics.median(theirs)
        print(f"start to window: quvex {o * 1000:.0f} ms, minimal {m * 1000:.0f} ms, ratio {o / m:.2f}")

        proc, _ = start_time(EXE, "Quvex 1.0")
        time.sleep(4)  # past the splash
        pid = pid_of("quvex.exe")
        print(f"working set after start: {rss_kib(pid)} KiB")
        c0 = cpu_seconds(pid)
        time.sleep(10)
        print(f"CPU while idle: {(cpu_seconds(pid) - c0) / 10 * 100:.2f} % of a core")
        win = visible("Quvex 1.0")[0]
        geo = subprocess.run(["xdotool", "getwindowgeometry", win], env=ENV, capture_output=True,
                             text=True).stdout
        x, y = (int(v) for v in geo.split("Position: ")[1].split(" ")[0].split(","))
        subprocess.run(["xdotool", "mousemove", str(x + 400), str(y + 110), "click", "1"], env=ENV)
        t0 = time.time()
        for _ in range(10):
            subprocess.run(["xdotool", "type", "--delay", "1", "fghjk lsmnb " * 83 + "ffff"],
                           env=ENV)
        print(f"typed 10,000 keys in {time.time() - t0:.1f} s")
        time.sleep(1)
        print(f"working set after 10,000 keys: {rss_kib(pid)} KiB")
        editor_timings(x, y)
        stop()
    finally:
        subprocess.run(["wineserver", "-k"], env=ENV)
        xvfb.terminate()


if __name__ == "__main__":
    main()
