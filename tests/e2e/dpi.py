#!/usr/bin/env python3
"""Runs quvex.exe under Wine at 96, 144 and 192 dpi (Wine's LogPixels) and
checks what the user sees: the main window and the keyboard window as large
as the scale makes them, every control inside its window, the typed text, the
toolbar pictures and the clock drawn; with --screenshots DIR, saves the main
window at each dpi and the keyboard window at 144.

usage: dpi.py QUVEX_EXE [--screenshots DIR]
"""

import os
import subprocess
import sys

import desktop
from desktop import (ENV, check, ink, run, settle, start_display, summary, use, visible, wait,
                     window_rect)

EXE = os.path.abspath(sys.argv[1])
PROBE = os.path.join(os.path.dirname(EXE), "probe.exe")
SHOTS = sys.argv[sys.argv.index("--screenshots") + 1] if "--screenshots" in sys.argv else None
use(os.path.join(os.path.dirname(EXE), "..", "dpi-prefix"))
WORK = desktop.temp_folder("dpi")
TITLE = "Quvex 1.0"







def controls(title):
    return desktop.controls(PROBE, title)


def save(name, file):
    if not SHOTS:
        return
    os.makedirs(SHOTS, exist_ok=True)
    left, top, right, bottom = window_rect(name)
    run("import", "-window", "root", os.path.join(WORK, "dpi.png"))
    run("convert", os.path.join(WORK, "dpi.png"), "-crop", f"{right - left}x{bottom - top}+{left}+{top}",
        "+repage", os.path.join(SHOTS, file))


def inside(name, title):
    """Every shown control lies wholly inside its window."""
    left, top, right, bottom = window_rect(title)
    out = [c for c in controls(title) if c[1] and not (
        left <= c[2][0] and top <= c[2][1] and c[2][2] <= right and c[2][3] <= bottom)]
    check(f"{name}: every control inside the window", [c[0] for c in out], [])


def at(dpi):
    scale = dpi / 96
    run("wineserver", "-k")
    run("wine", "reg", "add", r"HKCU\Control Panel\Desktop", "/v", "LogPixels", "/t", "REG_DWORD",
        "/d", str(dpi), "/f")
    run("wineserver", "-k")
    proc = subprocess.Popen(["wine", EXE], env=ENV, stdout=subprocess.DEVNULL,
                            stderr=subprocess.DEVNULL)
    wait("the main window", lambda: visible(TITLE))
    wait("the splash", lambda: visible("Splash"), 15)
    wait("the end of the splash", lambda: not visible("Splash"), 15)
    width = round(580 * scale)
    check(f"{dpi} dpi: the main window {width} pixels wide",
          settle(lambda: window_rect(TITLE)[2] - window_rect(TITLE)[0], width), width)
    left, top, right, bottom = window_rect(TITLE)
    inside(f"{dpi} dpi", TITLE)
    editor = [c[2] for c in controls(TITLE) if c[0] == "QuvexGlyphEdit" and c[1]][0]
    desktop.click_into(PROBE, (editor[0] + editor[2]) // 2, (editor[1] + editor[3]) // 2,
                       "QuvexGlyphEdit")
    run("xdotool", "type", "--delay", "60", "kurdistan")
    check(f"{dpi} dpi: the typed text drawn", settle(lambda: ink(editor) > 0.01, True), True)
    toolbar = (left + round(4 * scale), top + round(24 * scale), left + round(200 * scale),
               top + round(44 * scale))
    check(f"{dpi} dpi: the toolbar pictures drawn", settle(lambda: ink(toolbar) > 0.03, True),
          True)
    bar = [c[2] for c in controls(TITLE) if c[0] == "msctls_statusbar32"][0]
    clock = (bar[2] - round(90 * scale), bar[1], bar[2] - round(20 * scale), bar[3])
    check(f"{dpi} dpi: the clock drawn", settle(lambda: ink(clock) > 0.01, True), True)
    save(TITLE, f"dpi-{dpi}.png")

    run("xdotool", "key", "F1")
    wait("the keyboard window", lambda: visible("Keyboard Layout"), 10)
    keyboard = lambda: window_rect("Keyboard Layout")
    check(f"{dpi} dpi: the keyboard window scaled",
          settle(lambda: keyboard()[2] - keyboard()[0] >= round(600 * scale), True), True)
    kl, kt, kr, kb = keyboard()
    inside(f"{dpi} dpi, keyboard window", "Keyboard Layout")
    check(f"{dpi} dpi: the keys drawn",
          settle(lambda: ink((kl, kt, kr, kt + (kb - kt) // 2)) > 0.02, True), True)
    if dpi == 144:
        save("Keyboard Layout", "keyboard-144.png")
    proc.kill()
    run("wineserver", "-k")


def main():
    xvfb = start_display("1600x1000")
    try:
        run("wineboot", "-i", timeout=300)
        for dpi in (96, 144, 192):
            at(dpi)
    finally:
        run("wineserver", "-k")
        xvfb.terminate()
    return summary("dpi")


if __name__ == "__main__":
    sys.exit(main())
