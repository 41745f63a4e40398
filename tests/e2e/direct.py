#!/usr/bin/env python3
"""Typing into other programs, end to end under Wine: quvex.exe runs, a
small target program (target.exe, built beside it) has three boxes, the mode
is switched on with Ctrl+Shift+K, and xdotool types into each box as a user
would. Each box must then hold what `quvex-cli type --unicode` gives for the
same keys (the 8-bit box: through its code page). Then Ctrl+A and a letter,
the mode off, and 2,000 keys with none lost, timed beside the same keys
passed through without the mode.

usage: direct.py QUVEX_EXE QUVEX_CLI
"""

import os
import random
import subprocess
import sys
import time

import desktop
from desktop import ENV, check, key, summary, visible, wait, xdo

EXE, CLI = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])
TARGET = os.path.join(os.path.dirname(EXE), "target.exe")
DISPLAY = ":92"
PREFIX = os.path.join(os.path.dirname(EXE), "..", "e2e-prefix")
desktop.use(DISPLAY, PREFIX)
TITLE = "Quvex 1.0"
OUT = "/tmp/quvex-target.txt"


def run(*args, check=True, timeout=60):
    return desktop.run(*args, check=check, timeout=timeout)


def boxes():
    """The three boxes' texts: Unicode, rich edit, 8-bit."""
    try:
        with open(OUT, encoding="utf-8") as f:
            lines = f.read().split("\n")
    except FileNotFoundError:
        return ["", "", ""]
    return [line.replace("\\n", "\n") for line in (lines + ["", "", ""])[:3]]


def expected(keys, layout):
    out = subprocess.run([CLI, "type", "--layout", layout, "--unicode", "--", keys], env=ENV,
                         capture_output=True, text=True, check=True).stdout
    return out[:-1] if out.endswith("\n") else out


def rect(title):
    return desktop.window_rect(title)


def click_box(index):
    """A click into a box of the target: it takes the keyboard (and ends a run)."""
    left, top, _, _ = rect("Quvex Target")
    xdo("mousemove", str(left + 300), str(top + 35 + 60 * index), "click", "1")
    time.sleep(0.3)


def clear_box(index):
    click_box(index)
    # An edit box takes no Ctrl+A: the caret to the end, then Backspace.
    key("ctrl+End")
    for _ in range(len(boxes()[index])):
        xdo("key", "BackSpace")
    wait("the box to empty", lambda: boxes()[index] == "", 10)


def choose_layout(fkey):
    """The layout is chosen in Quvex's window, then the target gets the keys again."""
    left, top, _, _ = rect(TITLE)
    xdo("mousemove", str(left + 400), str(top + 110), "click", "1")
    time.sleep(0.3)
    key(fkey)


def type_keys(keys):
    """xdotool types; named keys in <> are pressed."""
    for part in keys.replace(">", "<").split("<"):
        if not part:
            continue
        if part in ("shift+space", "BackSpace"):
            key(part)
        else:
            xdo("type", "--delay", "60", part)
            time.sleep(0.2)


def cli_keys(keys):
    """The same keys for quvex-cli type."""
    args = []
    for part in keys.replace(">", "<").split("<"):
        if part == "shift+space":
            args.append("--key=shift+space")
        elif part == "BackSpace":
            args.append("--key=backspace")
        elif part:
            args.append(part)
    return args


def expected_for(keys, layout):
    out = subprocess.run([CLI, "type", "--layout", layout, "--unicode", *cli_keys(keys)], env=ENV,
                         capture_output=True, text=True, check=True).stdout
    return out[:-1] if out.endswith("\n") else out


def settle(index, want, timeout=10):
    end = time.time() + timeout
    while time.time() < end and boxes()[index] != want:
        time.sleep(0.1)
    return boxes()[index]


CASES = {  # layout -> keys typed
    "standard": ["fgh", "ff ff", "mf", "i<shift+space>f", "f12f", "3.14", "f 2024/5/12",
                 "fff<BackSpace>", "kwrdstan"],
    "alik": ["fb", "fmf", "T/", "d n", "kwrdstan"],
    "latin": ["kurdistan", "bla", "be", "Mb", "slaw le 2026/12/13"],
}
FKEYS = {"standard": "F2", "alik": "F3", "latin": "F4"}


def main():
    xvfb = desktop.start_display()
    try:
        run("wineboot", "-i", check=False, timeout=120)
        for root in ("HKCU", "HKLM"):
            run("wine", "reg", "delete", rf"{root}\Software\ORVIMATIC", "/f", check=False)
        if os.path.exists(OUT):
            os.remove(OUT)
        target = subprocess.Popen(["wine", TARGET, "Z:" + OUT.replace("/", "\\")], env=ENV,
                                  stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        wait("the target", lambda: visible("Quvex Target"))
        quvex = subprocess.Popen(["wine", EXE], env=ENV, stdout=subprocess.DEVNULL,
                                 stderr=subprocess.DEVNULL)
        wait("Quvex", lambda: visible(TITLE))
        wait("the splash", lambda: visible("Splash"), 10)
        wait("the end of the splash", lambda: not visible("Splash"), 10)

        click_box(0)
        key("ctrl+shift+k")  # the toggle key, pressed in the target
        time.sleep(0.5)
        reg = run("wine", "reg", "query", r"HKCU\Software\ORVIMATIC\Quvex", "/v",
                  "TypeIntoOtherPrograms", check=False)
        check("Ctrl+Shift+K turns typing into other programs on (and it is kept)", "0x1" in reg,
              True)

        acp = run("wine", "reg", "query", r"HKLM\System\CurrentControlSet\Control\Nls\CodePage",
                  "/v", "ACP", check=False).split()[-1]
        for layout, cases in CASES.items():
            choose_layout(FKEYS[layout])
            for index, box in enumerate(("Unicode edit box", "rich edit box", "8-bit edit box")):
                for keys in cases:
                    clear_box(index)
                    type_keys(keys)
                    want = expected_for(keys, layout)
                    if index == 2:  # what an 8-bit box can hold of it
                        want = want.encode("cp" + acp, "replace").decode("cp" + acp)
                    check(f"{layout}: {keys!r} typed into the {box}", settle(index, want), want)

        # Ctrl+A passes (the rich edit box selects all with it): the letter
        # typed next replaces the selection.
        choose_layout("F2")
        clear_box(1)
        type_keys("ffff")
        key("ctrl+a")
        type_keys("h")
        check("Ctrl+A then a letter replaces the selection", settle(1, "\u0627"), "\u0627")

        # Off: the same keys type Latin letters.
        key("ctrl+shift+k")
        time.sleep(0.5)
        clear_box(0)
        type_keys("fgh")
        check("with the mode off the keys type Latin letters", settle(0, "fgh"), "fgh")

        # 2,000 keys, none lost; timed with the mode on, and with it off.
        rng = random.Random(7)
        keys = "".join(rng.choice("fsldkj ") for _ in range(2000)).strip()
        timings = {}
        for mode, want in (("off", keys), ("on", expected(keys, "standard"))):
            if mode == "on":
                key("ctrl+shift+k")
                time.sleep(0.5)
            clear_box(0)
            start = time.time()
            xdo("type", "--delay", "2", keys)
            got = settle(0, want, 120)
            timings[mode] = time.time() - start
            check(f"{len(keys)} keys with the mode {mode}: none lost", got == want, True)
        for mode in ("off", "on"):
            print(f"info {len(keys)} keys with the mode {mode}: {timings[mode]:.2f} s, "
                  f"{len(keys) / timings[mode]:.0f} keys/s")
        print(f"info extra time per key with the mode on: "
              f"{(timings['on'] - timings['off']) / len(keys) * 1000:.2f} ms")
        key("ctrl+shift+k")
        quvex.terminate()
        target.terminate()
    finally:
        run("wineserver", "-k", check=False)
        xvfb.terminate()
    return summary("typing into other programs")


if __name__ == "__main__":
    sys.exit(main())
