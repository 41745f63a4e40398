#!/usr/bin/env python3
"""Typing into other programs, end to end under Wine: quvex.exe runs, a
small target program (target.exe, built beside it) has three boxes, the mode
is switched on with Ctrl+Shift+K, and xdotool types into each box as a user
would. Each box must then hold what `quvex-cli type --unicode` gives for the
same keys (the 8-bit box: through its code page). Then bursts of keys with
no pause between them (navigation keys, chords and the toggle key right
after letters) at 0 to 10 ms a key; keys typed at once after Quvex's own
window came up (Ctrl+K, its notification-area icon, a click) landing in its
editor; the mode off, and 2,000 keys with none lost, timed beside the same
keys passed through without the mode.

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
PROBE = os.path.join(os.path.dirname(EXE), "probe.exe")
PREFIX = os.path.join(os.path.dirname(EXE), "..", "e2e-prefix")
desktop.use(PREFIX)
TITLE = "Quvex 1.0"
OUT = os.path.join(desktop.temp_folder("direct"), "target.txt")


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


def click(title, x=100, y=100):
    """A click into a window, which takes the keyboard (xdotool hands it over,
    as a window manager would)."""
    left, top, _, _ = rect(title)
    xdo("search", "--onlyvisible", "--name", f"^{title}$", "windowfocus", "--sync",
        "mousemove", str(left + x), str(top + y), "click", "1")

    def there():  # the control clicked has the keyboard, before the keys
        r = desktop.focused_rect(PROBE)
        return r is not None and r[0] <= left + x < r[2] and r[1] <= top + y < r[3]

    wait(f"the focus at the click in {title}", there, 10)


def click_box(index):
    """A click into a box of the target: it takes the keyboard (and ends a run)."""
    click("Quvex Target", 300, 35 + 60 * index)


def clear_box(index):
    click_box(index)
    # An edit box takes no Ctrl+A: the caret to the end, then Backspace.
    key("ctrl+End")
    for _ in range(len(boxes()[index])):
        xdo("key", "BackSpace")
    wait("the box to empty", lambda: boxes()[index] == "", 10)


def choose_layout(fkey):
    """The layout is chosen in Quvex's window, then the target gets the keys again."""
    click(TITLE, 400, 110)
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
    return desktop.settle(lambda: boxes()[index], want, timeout)


def mode():
    """Typing into other programs as the registry keeps it: 1 on, 0 off."""
    reg = run("wine", "reg", "query", r"HKCU\Software\ORVIMATIC\Quvex", "/v",
              "TypeIntoOtherPrograms", check=False)
    return 1 if "0x1" in reg else 0


def toggle(want):
    key("ctrl+shift+k")
    return desktop.settle(mode, want, 10) == want


def ensure_mode(want):
    """The mode as a check needs it, whatever the checks before it left."""
    if mode() != want:
        toggle(want)
    check("typing into other programs " + ("on" if want else "off"), mode(), want)


def quvex_text():
    """The text of Quvex's editor, as Copy as UNICODE format gives it."""
    subprocess.run(["xclip", "-i", "-selection", "clipboard"], input=b"-", env=ENV)
    key("ctrl+Insert")
    read = lambda: run("xclip", "-o", "-selection", "clipboard", check=False)
    end = time.time() + 5
    while read() == "-" and time.time() < end:
        time.sleep(0.1)
    return read()


# Keys with no pause between them, as one xdotool run: (what, box, the keys,
# what the box must hold).
BURSTS = [
    ("Home, Delete, Delete right after letters", 0,
     ["f", "h", "j", "k", "l", "Home", "Delete", "Delete"], "\u062A\u0646\u0645"),
    ("Ctrl+A right after letters", 1, ["f", "h", "j", "k", "l", "ctrl+a", "m", "f"],
     "\u0626\u0628"),
    ("Ctrl+L right after the letter on L", 0, ["f", "h", "j", "k", "l", "ctrl+l", "f", "h"],
     "\u0628\u0627\u062A\u0646\u0645\u0628\u0627"),
    ("Ctrl+Shift+K in the middle of a burst", 0,
     ["f", "h", "j", "k", "l", "ctrl+shift+k", "a", "b"], "\u0628\u0627\u062A\u0646\u0645ab"),
]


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
        # The toggle key, pressed in the target.
        check("Ctrl+Shift+K turns typing into other programs on (and it is kept)", toggle(1),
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

        # Bursts: every key in its order, whatever the speed.
        for delay in ("0", "1", "2", "5", "10"):
            for what, index, keys, want in BURSTS:
                clear_box(index)
                xdo("key", "--delay", delay, *keys)
                check(f"{what}, {delay} ms a key", settle(index, want), want)
                if "ctrl+shift+k" in keys:
                    check("the mode went off there, and comes on again", toggle(1), True)

        # Quvex's own window is never a target, however it got the keyboard:
        # the keys typed at once after it came are its editor's, typed by its
        # own layout (never sent as Unicode, which its glyph editor cannot
        # hold). With no window manager here, xdotool hands the window the
        # keyboard as one would.
        choose_layout("F4")
        key("Escape")
        ensure_mode(1)
        want = expected("uefGanstan", "latin")
        keys = ["u", "e", "f", "shift+g", "a", "n", "s", "t", "a", "n"]
        tray = desktop.window_rect("Wine System Tray")
        for way, bring in (
                ("Ctrl+K", ["key", "ctrl+k"]),
                ("its icon in the notification area",
                 ["mousemove", str(tray[0] + 10), str(tray[1] + 10), "click", "1"]),
                ("a click on its editor", None)):
            click_box(0)
            if bring is None:
                left, top, _, _ = rect(TITLE)
                bring = ["mousemove", str(left + 400), str(top + 110), "click", "1"]
            xdo(*bring, "search", "--sync", "--onlyvisible", "--name", f"^{TITLE}$",
                "windowfocus", "--sync", "key", "--delay", "0", *keys)
            check(f"keys right after {way} land in Quvex's editor",
                  desktop.settle(quvex_text, want, 5), want)
            key("Escape")

        # Off: the same keys type Latin letters.
        choose_layout("F2")
        check("the toggle key turns the mode off", toggle(0), True)
        clear_box(0)
        type_keys("fgh")
        check("with the mode off the keys type Latin letters", settle(0, "fgh"), "fgh")

        # 2,000 keys, none lost; timed with the mode on, and with it off.
        rng = random.Random(7)
        keys = "".join(rng.choice("fsldkj ") for _ in range(2000)).strip()
        timings = {}
        for mode, want in (("off", keys), ("on", expected(keys, "standard"))):
            if mode == "on":
                check("the mode on again", toggle(1), True)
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
