#!/usr/bin/env python3
"""Shows what hinting does in the editor: quvex.exe under Wine with the fonts
unhinted and hinted, the same words typed, the editor cropped and enlarged
(nearest neighbour, so each screen pixel shows).

usage: hinting_shots.py QUVEX_EXE OUTPUT_DIR  (writes hinting-before.png and
hinting-after.png)
"""

import os
import shutil
import subprocess
import sys
import time

EXE, OUT = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])
HERE = os.path.dirname(os.path.abspath(__file__))
WORK = "/tmp/quvex-hinting"
ENV = dict(os.environ, DISPLAY=":88", WINEDEBUG="-all", WINEPREFIX=WORK + "/prefix")


def run(*args):
    return subprocess.run(args, env=ENV, capture_output=True, text=True).stdout


def shot(fonts_dir, out):
    folder = os.path.join(WORK, os.path.basename(out))
    shutil.rmtree(folder, ignore_errors=True)
    os.makedirs(folder)
    shutil.copy(EXE, folder)
    for f in os.listdir(fonts_dir):
        if f.endswith(".ttf"):
            shutil.copy(os.path.join(fonts_dir, f), folder)
    run("wineserver", "-k")
    proc = subprocess.Popen(["wine", os.path.join(folder, "quvex.exe")], env=ENV,
                            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    for _ in range(300):
        found = run("xdotool", "search", "--onlyvisible", "--name", "^Quvex 1.0$").split()
        if found:
            break
        time.sleep(0.1)
    time.sleep(4)  # the splash comes and goes
    win = found[0]
    pos = run("xdotool", "getwindowgeometry", win).split("Position: ")[1].split(" ")[0]
    x, y = (int(v) for v in pos.split(","))
    run("xdotool", "mousemove", str(x + 400), str(y + 110), "click", "1")
    time.sleep(0.3)
    run("xdotool", "key", "F4")  # the Latin layout
    run("xdotool", "type", "--delay", "60", "zmany kwrdy xoSewystn")
    time.sleep(1)
    run("import", "-window", "root", "/tmp/quvex-hinting.png")
    run("convert", "/tmp/quvex-hinting.png", "-crop", f"300x50+{x + 278}+{y + 85}", "+repage",
        "-scale", "300%", out)
    proc.kill()
    run("wineserver", "-k")


def main():
    os.makedirs(OUT, exist_ok=True)
    xvfb = subprocess.Popen(["Xvfb", ":88", "-screen", "0", "1024x768x24"],
                            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        time.sleep(1)
        run("wineboot", "-i")
        unhinted = os.path.join(WORK, "unhinted-fonts")
        subprocess.run(["/usr/bin/python3", os.path.join(HERE, "generate.py"), "--unhinted",
                        unhinted], check=True, capture_output=True)
        shot(unhinted, os.path.join(OUT, "hinting-before.png"))
        shot(os.path.dirname(EXE), os.path.join(OUT, "hinting-after.png"))
    finally:
        xvfb.terminate()


if __name__ == "__main__":
    main()
