#!/usr/bin/env python3
"""Measures quvex.exe under Wine: start-up time beside a minimal Win32 program,
working set after start and after typing 10,000 keys, CPU while idle, and the
editor on long lines: keys per second typed into 100 and into 100,000 glyphs,
side by side, and the time of a click and of a 100-step drag in a 1 MB line
(probe.exe, built beside quvex.exe, sends them and waits for the paint).

`direct` measures typing into other programs instead, for one build or for
several side by side (say the one before a change and the one after): 500
keys typed by xdotool with no pause into target.exe's box, with the mode off
and on in turn, keys per second until the last character is in the box and
Quvex's CPU time a key with the mode on (medians of the rounds); and 30 keys
at human speed (100 ms apart) with the mode on, how long after the last key
its character lands.

usage: win_perf.py QUVEX_EXE MINIMAL_EXE  (both from the mingw preset)
       win_perf.py direct QUVEX_EXE [QUVEX_EXE ...] [--rounds N]
"""

import os
import statistics
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "e2e"))
import desktop  # noqa: E402  (the end-to-end checks' display and Wine helpers)

DIRECT = len(sys.argv) > 1 and sys.argv[1] == "direct"
EXE = os.path.abspath(sys.argv[2 if DIRECT else 1])
MINIMAL = None if DIRECT else os.path.abspath(sys.argv[2])
PROBE = os.path.join(os.path.dirname(EXE), "probe.exe")
ENV = desktop.ENV
ENV["WINEPREFIX"] = os.path.abspath(os.path.join(os.path.dirname(EXE), "..", "perf-prefix"))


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
    xvfb = desktop.start_display()
    try:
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


def direct_speed(exes, rounds):
    """Typing into other programs, each build in turn, round after round."""
    cli = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "build", "dev", "src",
                       "quvex-cli")
    keys = ("fsldkj " * 80)[:500]
    typed = subprocess.run([cli, "type", "--unicode", "--", keys], capture_output=True, text=True,
                           check=True).stdout.rstrip("\n")
    slow = "fsldkjfsldkjfsldkjfsldkjfsldkj"
    slow_typed = subprocess.run([cli, "type", "--unicode", "--", slow], capture_output=True,
                                text=True, check=True).stdout.rstrip("\n")
    work = tempfile.mkdtemp(prefix="quvex-perf-")
    out = os.path.join(work, "target.txt")

    def box():
        try:
            with open(out, encoding="utf-8") as f:
                return f.read().split("\n")[0]
        except FileNotFoundError:
            return ""

    def mode():
        reg = desktop.run("wine", "reg", "query", r"HKCU\Software\ORVIMATIC\Quvex", "/v",
                          "TypeIntoOtherPrograms")
        return "0x1" in reg

    def clear():
        desktop.key("ctrl+End")
        for _ in range(len(box())):
            desktop.xdo("key", "BackSpace")
        desktop.settle(box, "")

    def wait_for(want, start):
        while box() != want and time.time() < start + 120:
            time.sleep(0.005)
        if box() != want:
            sys.exit(f"keys were lost: the box holds {box()!r}, not {want!r}")
        return time.time() - start

    def burst(text, want):
        """Seconds from the first key to the last character in the box."""
        clear()
        start = time.time()
        desktop.xdo("type", "--delay", "0", text)
        return wait_for(want, start)

    def lag(text, want):
        """Keys 100 ms apart: seconds from the last key to its character."""
        clear()
        desktop.xdo("type", "--delay", "100", text[:-1])
        time.sleep(0.1)
        start = time.time()
        desktop.xdo("type", text[-1])
        return wait_for(want, start)

    results = {exe: {"off": [], "on": [], "lag": [], "cpu": []} for exe in exes}
    for _ in range(rounds):
        for exe in exes:
            for root in ("HKCU", "HKLM"):  # a first start: the mode off
                desktop.run("wine", "reg", "delete", rf"{root}\Software\ORVIMATIC", "/f")
            target = subprocess.Popen(["wine", os.path.join(os.path.dirname(exe), "target.exe"),
                                       "Z:" + out.replace("/", "\\")], env=ENV,
                                      stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            desktop.wait("the target", lambda: desktop.visible("Quvex Target"))
            quvex = subprocess.Popen(["wine", exe], env=ENV, stdout=subprocess.DEVNULL,
                                     stderr=subprocess.DEVNULL)
            desktop.wait("Quvex", lambda: desktop.visible("Quvex 1.0"))
            time.sleep(4)  # past the splash
            left, top, _, _ = desktop.window_rect("Quvex Target")
            desktop.xdo("search", "--onlyvisible", "--name", "^Quvex Target$", "windowfocus",
                        "--sync", "mousemove", str(left + 300), str(top + 35), "click", "1")
            time.sleep(0.5)
            results[exe]["off"].append(len(keys) / burst(keys, keys))
            desktop.key("ctrl+shift+k")
            desktop.settle(mode, True)
            pid = pid_of(os.path.basename(exe))
            cpu = cpu_seconds(pid)
            results[exe]["on"].append(len(keys) / burst(keys, typed))
            results[exe]["cpu"].append((cpu_seconds(pid) - cpu) / len(keys))
            results[exe]["lag"].append(lag(slow, slow_typed))
            quvex.terminate()
            target.terminate()
            desktop.run("wineserver", "-k")
    print(f"typing into other programs under Wine: {len(keys)} keys with no pause, keys/s until "
          f"the last character is in the box, and the CPU time Quvex's process spends on each "
          f"key with the mode on; {len(slow)} keys 100 ms apart, the last character after the "
          f"last key (medians of {rounds} rounds)")
    for exe in exes:
        r = results[exe]
        off, on, lag, cpu = (statistics.median(r[k]) for k in ("off", "on", "lag", "cpu"))
        print(f"{exe}: mode off {off:.0f} keys/s, mode on {on:.0f} keys/s ({on / off:.0%} of "
              f"off), {cpu * 1000:.2f} ms CPU a key, last character {lag * 1000:.0f} ms after "
              f"the last key")


if __name__ == "__main__":
    if DIRECT:
        rounds = 3
        args = sys.argv[2:]
        if "--rounds" in args:
            rounds = int(args[args.index("--rounds") + 1])
            del args[args.index("--rounds"):args.index("--rounds") + 2]
        display = desktop.start_display()
        try:
            desktop.run("wineboot", "-i", timeout=300)
            direct_speed([os.path.abspath(a) for a in args], rounds)
        finally:
            desktop.run("wineserver", "-k")
            display.terminate()
    else:
        main()
