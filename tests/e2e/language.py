#!/usr/bin/env python3
"""The interface in Kurdish in the real quvex.exe under Wine: Help > Language
turns the windows to Sorani, mirrored, and to Kurmanji, at once and without a
restart; the menus answer their Kurdish letters; the choice is in the
registry and in force at the next start. (Wine keeps a program's menus to
itself, so their captions are read from screenshots, not from here.)

usage: language.py QUVEX_EXE [--screenshots DIR]
"""

import os
import subprocess
import sys
import tempfile
import time

import desktop
from desktop import ENV, check, key, summary, visible, wait

EXE = os.path.abspath(sys.argv[1])
PROBE = os.path.join(os.path.dirname(EXE), "probe.exe")
SHOTS = sys.argv[sys.argv.index("--screenshots") + 1] if "--screenshots" in sys.argv else None
TITLE = "Quvex 1.0"

# The main window's style choice, as each language words it.
ENGLISH = sorted(["Regular", "Bold", "Italic"])
SORANI = sorted(["ئاسایی", "ئەستوور", "لار"])
KURMANJI = sorted(["Asayî", "Stûr", "Xwar"])


def run(*args, check=False, timeout=60):
    return desktop.run(*args, check=check, timeout=timeout)


def shown():
    """Whether the main window is mirrored, and its style choice's words."""
    mirrored = run("wine", PROBE, "mirrored", TITLE).strip() == "1"
    return mirrored, sorted(c[3] for c in desktop.controls(PROBE, TITLE) if c[0] == "Button" and c[3])


def choose_language(position):
    """Help > Language > the language at that place (0 English, 1 Sorani,
    2 Kurmanji), by the keys: the letters of Help and Language are H and L
    in all three."""
    key("alt+h", "l")
    key(*["Down"] * position, "Return")


def shot(name, title=None, rect=None):
    """The window (or a rectangle of the screen) as drawn: taken once two
    pictures running are the same, so not caught halfway through a paint."""
    if not SHOTS:
        return
    os.makedirs(SHOTS, exist_ok=True)
    left, top, right, bottom = rect or desktop.window_rect(title)
    whole = os.path.join(tempfile.gettempdir(), f"quvex-language-{os.getpid()}.png")
    crop = ["-crop", f"{right - left}x{bottom - top}+{left}+{top}", "+repage"]

    def pixels():
        run("import", "-window", "root", whole)
        return subprocess.run(["convert", whole, *crop, "ppm:-"], capture_output=True).stdout

    if desktop.steady_new(pixels, [b""]) is None:
        desktop.timed_out(f"{name} to be drawn")
    run("convert", whole, *crop, os.path.join(SHOTS, name + ".png"))


def rect_of(window):
    out = run("xdotool", "getwindowgeometry", window)
    x, y = (int(v) for v in out.split("Position: ")[1].split(" ")[0].split(","))
    w, h = (int(v) for v in out.split("Geometry: ")[1].split()[0].split("x"))
    return x, y, x + w, y + h


def start():
    proc = subprocess.Popen(["wine", EXE], env=ENV, stdout=subprocess.DEVNULL,
                            stderr=subprocess.DEVNULL)
    wait("the main window", lambda: visible(TITLE))
    wait("the splash", lambda: visible("Splash") or visible("دەستپێک") or visible("Destpêk"), 10)
    wait("the end of the splash",
         lambda: not (visible("Splash") or visible("دەستپێک") or visible("Destpêk")), 10)
    return proc


def calendar(title, insert_key, buttons):
    """Insert > Date in the language shown: the calendar's buttons speak it."""
    key(insert_key, "Return")
    wait("the calendar", lambda: visible(title), 10)
    texts = [c[3] for c in desktop.controls(PROBE, title)]
    check(f"the calendar's buttons in {title}", all(b in texts for b in buttons), True)
    shot("calendar-" + ("ckb" if title != "Salname" else "ku"), title)
    key("Escape")
    wait("the calendar to go", lambda: not visible(title), 10)
    wait("the main window back", lambda: visible(TITLE), 10)


# Each window in each Kurdish language: how to open it, its title, and how
# to leave it (keys, or the button to click).
WINDOWS = {
    "ckb": [("ctrl+f", "فۆنت", "font-dialog", ["Escape"]),
            ("F1", "نەخشەی تەختەکلیل", "keyboard-layout", ["alt+c"]),
            ("ctrl+F1", "دەربارە", "about", "باشە"),
            ("alt+f c", "گۆڕینی بەڵگەنامەی کۆن", "convert-dialog", ["Escape"]),
            ("alt+f x", "دڵنیابوونەوە", "confirm", "نەخێر (&N)")],
    "ku": [("ctrl+f", "Cureyê nivîsê", "font-dialog", ["Escape"]),
           ("F1", "Rêzbendiya klavyeyê", "keyboard-layout", ["alt+b"]),
           ("ctrl+F1", "Der barê", "about", "Temam"),
           ("alt+p b", "Belgeya kevn veguherîne", "convert-dialog", ["Escape"]),
           ("alt+p d", "Piştrastkirin", "confirm", "&Na")],
}


def gallery(language):
    """Opens every other window, takes its picture and leaves it."""
    for keys, title, name, leave in WINDOWS[language]:
        key(*keys.split())
        if name == "convert-dialog":
            # The system's file dialog first, under the same title: a
            # document to convert, then the converter's own window.
            wait("the file dialog", lambda: visible(title), 10)
            desktop.xdo("type", "--delay", "20", "C:\\gallery.txt")
            key("Return")
            label = "بەڵگەنامە:" if language == "ckb" else "Belge:"
            wait(title, lambda: label in [c[3] for c in desktop.controls(PROBE, title)], 10)
        wait(title, lambda: visible(title), 10)
        shot(f"{name}-{language}", title)
        if isinstance(leave, str):
            rect = [c[2] for c in desktop.controls(PROBE, title) if c[3] == leave][0]
            desktop.xdo("mousemove", str((rect[0] + rect[2]) // 2),
                        str((rect[1] + rect[3]) // 2), "click", "1")
        else:
            key(*leave)
        wait(f"{title} to go", lambda: not visible(title), 10)
        if not visible(TITLE):
            # The windows that hide the main one bring it back as they go.
            wait("the main window back", lambda: visible(TITLE), 10)


def main():
    work = tempfile.mkdtemp(prefix="quvex-language-")
    xvfb = desktop.start_display()
    desktop.use(os.path.join(work, "prefix"))
    # Kurdish window titles pass to the probe on its command line.
    ENV["LC_ALL"] = "C.UTF-8"
    # A time zone where it is ten o'clock now: the clock shows a two-digit hour.
    offset = (10 - time.gmtime().tm_hour) % 24
    offset = offset - 24 if offset > 14 else offset
    ENV["TZ"] = f"QVX{-offset:+d}"
    proc = None
    try:
        run("wineboot", "-i", timeout=180)
        with open(os.path.join(work, "prefix", "drive_c", "gallery.txt"), "w") as f:
            f.write("\u0639\u0644\u064a\n")
        proc = start()
        check("English at the first start", shown(), (False, ENGLISH))

        choose_language(1)
        check("Sorani from the Help menu: the window mirrored, its words Sorani",
              desktop.settle(shown, (True, SORANI)), (True, SORANI))
        # The clock's panel is at the left, mirrored; its nominal 50 pixels
        # end 20 pixels from the window's edge, and "10:" reaches past them.
        bar = [c[2] for c in desktop.controls(PROBE, TITLE) if c[0] == "msctls_statusbar32"][0]
        check("the Sorani clock shows its two-digit hour whole",
              desktop.settle(lambda: desktop.ink((bar[0] + 2, bar[1] + 3, bar[0] + 19,
                                                  bar[3] - 3)) > 0.01, True), True)
        shot("main-ckb", TITLE)
        calendar("ساڵنامە", "alt+i", ["ساڵی دوا", "مانگی پێش", "ئەمڕۆ (&T)", "دانان"])
        if SHOTS:
            gallery("ckb")
            # A message box: Format > Install Fonts for Other Programs says
            # what it did.
            key("alt+o", "i")
            wait("the message box", lambda: visible(TITLE) and len(visible(TITLE)) > 1, 20)
            # The box carries the program's title too: the smaller window.
            box = min((rect_of(w) for w in visible(TITLE)),
                      key=lambda r: (r[2] - r[0]) * (r[3] - r[1]))
            shot("message-ckb", rect=box)
            key("Return")
            wait("the message box to go", lambda: len(visible(TITLE)) == 1, 10)

        choose_language(0)
        check("back to English", desktop.settle(shown, (False, ENGLISH)), (False, ENGLISH))

        choose_language(2)
        check("Kurmanji: left to right, its words Kurmanji",
              desktop.settle(shown, (False, KURMANJI)), (False, KURMANJI))
        shot("main-ku", TITLE)
        calendar("Salname", "alt+t", ["Sala bê", "Meha borî", "Î&ro", "Dîrokê têxe"])
        if SHOTS:
            gallery("ku")

        # File > Exit and Yes, in Kurmanji: Pel, Derkeve, Erê.
        key("alt+p", "d")
        wait("the exit confirmation", lambda: visible("Piştrastkirin"), 10)
        key("alt+e")
        proc.wait(timeout=30)
        kept = run("wine", "reg", "query", r"HKCU\Software\ORVIMATIC\Quvex", "/v", "Language")
        check("the registry keeps the language", "ku" in kept.split(), True)
        proc = start()
        check("the next start is in Kurmanji", desktop.settle(shown, (False, KURMANJI)),
              (False, KURMANJI))
    finally:
        if proc is not None and proc.poll() is None:
            proc.kill()
        run("wineserver", "-k")
        xvfb.terminate()
    summary("language")
    sys.exit(1 if desktop.failures else 0)


if __name__ == "__main__":
    main()
