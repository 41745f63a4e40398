#!/usr/bin/env python3
"""Shows the spacing of Quvex Keys, Board and Bitmap in the editor, as a
user sees it: quvex.exe under Wine with each family at 22 and 48 pixels, the
same words typed (letters whose sources tuck a REH or WAW under the ALEF or
DAL before it), the editor cropped, the six stacked in one picture.

usage: spacing_shots.py QUVEX_EXE FONT_DIR OUTPUT_PNG
"""

import os
import shutil
import subprocess
import sys
import time

EXE, FONTS, OUT = (os.path.abspath(a) for a in sys.argv[1:4])
WORK = "/tmp/quvex-spacing"
ENV = dict(os.environ, DISPLAY=":87", WINEDEBUG="-all", WINEPREFIX=WORK + "/prefix")
# Words the sources set tighter than pairs of letters alone would: a REH or
# WAW whose tail tucks under the DAL or ALEF before it.
WORDS = "بەرزکردن بارکردنی ئوکراینا فۆتۆگرافی"


def run(*args):
    return subprocess.run(args, env=ENV, capture_output=True, text=True).stdout


def key(*keys):
    for k in keys:
        run("xdotool", "key", "--clearmodifiers", k)
        time.sleep(0.15)


def shot(family, size, out):
    pos = run("xdotool", "getwindowgeometry", WINDOW).split("Position: ")[1].split(" ")[0]
    x, y = (int(v) for v in pos.split(","))
    # The family box, then the size box (the window's first row of controls).
    # The family box, then the size box (the window's first row of
    # controls): what they hold replaced, as a user types over it.
    for at, text in ((60, family), (175, str(size))):
        run("xdotool", "mousemove", str(x + at), str(y + 60), "click", "1")
        time.sleep(0.2)
        key("End", "shift+Home")
        run("xdotool", "type", "--delay", "30", text)
        key("Tab")
    # The caret to the text's start (its right end), so that it shows from
    # there.
    run("xdotool", "mousemove", str(x + 300), str(y + 110), "click", "1")
    time.sleep(0.2)
    key("Home")
    time.sleep(0.5)
    run("import", "-window", "root", "/tmp/quvex-spacing.png")
    height = 45 if size < 30 else 108
    run("convert", "/tmp/quvex-spacing.png", "-crop", f"580x{height}+{x}+{y + 85}", "+repage",
        out)


def main():
    global WINDOW
    xvfb = subprocess.Popen(["Xvfb", ":87", "-screen", "0", "1024x768x24"],
                            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        time.sleep(1)
        run("wineboot", "-i")
        folder = os.path.join(WORK, "program")
        shutil.rmtree(folder, ignore_errors=True)
        os.makedirs(folder)
        shutil.copy(EXE, os.path.join(folder, "quvex.exe"))
        for f in os.listdir(FONTS):
            if f.endswith(".ttf"):
                shutil.copy(os.path.join(FONTS, f), folder)
        proc = subprocess.Popen(["wine", os.path.join(folder, "quvex.exe")], env=ENV,
                                stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        for _ in range(300):
            found = run("xdotool", "search", "--onlyvisible", "--name", "^Quvex 1.0$").split()
            if found:
                break
            time.sleep(0.1)
        time.sleep(4)  # the splash comes and goes
        WINDOW = found[0]
        pos = run("xdotool", "getwindowgeometry", WINDOW).split("Position: ")[1].split(" ")[0]
        x, y = (int(v) for v in pos.split(","))
        run("xdotool", "mousemove", str(x + 400), str(y + 110), "click", "1")
        time.sleep(0.3)
        # Pasted as Unicode: the editor imports them as typing would.
        subprocess.run(["xclip", "-i", "-selection", "clipboard"], input=WORDS.encode(), env=ENV)
        time.sleep(0.5)
        key("ctrl+v")
        parts = []
        for family in ("Quvex Keys", "Quvex Board", "Quvex Bitmap"):
            for size in (22, 48):
                part = os.path.join(WORK, f"{family.split()[1]}-{size}.png")
                shot(family, size, part)
                parts.append(part)
        run("convert", *parts, "-append", OUT)
        proc.kill()
        run("wineserver", "-k")
    finally:
        xvfb.terminate()


if __name__ == "__main__":
    main()
