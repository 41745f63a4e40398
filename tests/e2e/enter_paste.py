#!/usr/bin/env python3
"""Enter pastes into the program the user came from, end to end under Wine:
target.exe (built beside quvex.exe) has the focus, Ctrl+K brings Quvex up,
the user types and presses Enter; the target's box must then hold the text
(glyph bytes through the box's code page, or the Unicode export), the
clipboard what it held before (a text, and in another run a picture), a
console-class window must get Shift+Insert, and when the target closed
meanwhile Quvex must say so and leave the text on the clipboard. Also: a
clipboard that another program holds open loses nothing.

usage: enter_paste.py QUVEX_EXE QUVEX_CLI
"""

import os
import subprocess
import sys
import time

import desktop
from desktop import ENV, check, summary, visible, wait, xdo

EXE, CLI = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])
BIN = os.path.dirname(EXE)
TARGET, PROBE = os.path.join(BIN, "target.exe"), os.path.join(BIN, "probe.exe")
desktop.use(os.path.join(BIN, "..", "e2e-prefix"))
TITLE = "Quvex 1.0"
OUT = os.path.join(desktop.temp_folder("paste"), "target.txt")


def run(*args, check=True, timeout=60):
    return desktop.run(*args, check=check, timeout=timeout)


def key(*keys):
    desktop.key(*keys, pause=0.2)


def probe(*args):
    return run("wine", PROBE, *args, check=False).strip()


def boxes():
    try:
        with open(OUT, encoding="utf-8") as f:
            lines = f.read().split("\n")
    except FileNotFoundError:
        return ["", "", ""]
    return [line.replace("\\n", "\n") for line in (lines + ["", "", ""])[:3]]


def settle(index, want, timeout=10):
    return desktop.settle(lambda: boxes()[index], want, timeout)


def clipboard(want, timeout=10):
    """The clipboard as probe.exe reads it, once it holds `want` or at the
    deadline (it is put back a moment after the paste)."""
    return desktop.settle(lambda: probe("clipboard"), want, timeout)


def setting(name, want):
    """Whether Quvex's registry value `name` is 1, once it is `want` or at the deadline."""
    on = lambda: "0x1" in run("wine", "reg", "query", r"HKCU\Software\ORVIMATIC\Quvex", "/v",
                              name, check=False)
    return desktop.settle(on, want)


def console_keys():
    try:
        with open(OUT + ".keys", encoding="utf-8") as f:
            return f.read().splitlines()
    except FileNotFoundError:
        return []


def status_says(start, timeout=10):
    """Whether one of Quvex's controls (its status bar) comes to say `start`."""
    texts = lambda: any(c[3].startswith(start) for c in desktop.controls(PROBE, TITLE))
    return desktop.settle(texts, True, timeout)


def cli_bytes(*args):
    out = subprocess.run([CLI, "type", *args], env=ENV, capture_output=True, text=True,
                         check=True).stdout.split()
    return bytes(int(h, 16) for h in out)


def through_code_page(glyphs, acp):
    """What a box shows of 8-bit text pasted into it: each byte through the
    code page (bytes the code page leaves free stand for themselves)."""
    out = ""
    for b in glyphs:
        try:
            out += bytes([b]).decode("cp" + acp)
        except UnicodeDecodeError:
            out += chr(b)
    return out


def start_target():
    if os.path.exists(OUT):
        os.remove(OUT)
    proc = subprocess.Popen(["wine", TARGET, "Z:" + OUT.replace("/", "\\")], env=ENV,
                            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    wait("the target", lambda: visible("Quvex Target") and os.path.exists(OUT))
    return proc


def click(title, dx, dy):
    desktop.click_window(PROBE, title, dx, dy)


def from_box_to_quvex(box_y=35):
    """The user is in the target's box and calls Quvex with Ctrl+K."""
    click("Quvex Target", 300, box_y)
    key("ctrl+k")
    wait("Quvex", lambda: visible(TITLE), 5)
    click(TITLE, 400, 110)  # the X keyboard follows a click (no window manager)


def clear_box(index):
    click("Quvex Target", 300, 35 + 60 * index)
    key("ctrl+End")
    for _ in range(len(boxes()[index])):
        xdo("key", "BackSpace")
    wait("the box to empty", lambda: boxes()[index] == "", 10)


def main():
    xvfb = desktop.start_display()
    try:
        run("wineboot", "-i", check=False, timeout=120)
        for root in ("HKCU", "HKLM"):
            run("wine", "reg", "delete", rf"{root}\Software\ORVIMATIC", "/f", check=False)
        acp = run("wine", "reg", "query", r"HKLM\System\CurrentControlSet\Control\Nls\CodePage",
                  "/v", "ACP", check=False).split()[-1]
        target = start_target()
        quvex = subprocess.Popen(["wine", EXE], env=ENV, stdout=subprocess.DEVNULL,
                                 stderr=subprocess.DEVNULL)
        wait("Quvex", lambda: visible(TITLE))
        wait("the splash", lambda: visible("Splash"), 10)
        wait("the end of the splash", lambda: not visible("Splash"), 10)

        # The option, from the Edit menu; kept in the registry.
        click(TITLE, 400, 110)
        key("alt+e", "e")
        check("the option is on and kept", setting("PasteIntoPreviousProgram", True), True)

        # Glyph text into the Unicode box; the clipboard's text comes back.
        probe("set-clipboard", "text", "what the user had")
        from_box_to_quvex()
        xdo("type", "--delay", "60", "fgh")  # the keys after it queue behind it
        want = through_code_page(cli_bytes("fgh"), acp)
        start = time.time()
        key("Return")
        got = settle(0, want)
        took = time.time() - start
        check("Enter pastes the glyph text into the box the user came from", got, want)
        print(f"info Enter to pasted: {took:.2f} s")
        check("the clipboard holds what it held before", clipboard("text what the user had"),
              "text what the user had")

        # A picture on the clipboard comes back too; Unicode text this time.
        probe("set-clipboard", "picture")
        picture = probe("clipboard")
        from_box_to_quvex()
        key("alt+e", "d")  # Enter Copies Unicode Text
        check("Enter Copies Unicode Text is kept", setting("EnterCopiesUnicode", True), True)
        clear_box(0)
        from_box_to_quvex()
        xdo("type", "--delay", "60", "f 12")
        want = subprocess.run([CLI, "type", "--unicode", "f 12"], env=ENV, capture_output=True,
                              text=True, check=True).stdout.rstrip("\n")
        key("Return")
        check("Enter pastes the Unicode text", settle(0, want), want)
        check("a picture on the clipboard comes back", clipboard(picture), picture)

        # A console-class window gets Shift+Insert.
        click("Quvex Console", 100, 100)
        key("ctrl+k")
        wait("Quvex", lambda: visible(TITLE), 5)
        click(TITLE, 400, 110)
        xdo("type", "--delay", "60", "f")
        key("Return")
        shift_insert = lambda: any(k.startswith("down 45 shift") for k in console_keys())
        check("the console window gets Shift+Insert", desktop.settle(shift_insert, True, 20), True)
        check("and no Ctrl+V", any(k.startswith("down 86") for k in console_keys()), False)

        # The target closes meanwhile: the text stays on the clipboard, and
        # Quvex says so.
        from_box_to_quvex()
        xdo("type", "--delay", "60", "ff")
        target.terminate()
        run("wine", "taskkill", "/IM", "target.exe", "/F", check=False)
        wait("the target to close", lambda: not visible("Quvex Target"), 10)
        key("Return")
        want = subprocess.run([CLI, "type", "--unicode", "ff"], env=ENV, capture_output=True,
                              text=True, check=True).stdout.rstrip("\n")
        check("with the program gone the text stays on the clipboard", clipboard("text " + want),
              "text " + want)
        # No Wine window has the keyboard for Ctrl+K: a second start brings
        # Quvex back.
        subprocess.Popen(["wine", EXE], env=ENV, stdout=subprocess.DEVNULL,
                         stderr=subprocess.DEVNULL)
        wait("Quvex", lambda: visible(TITLE), 10)
        check("and says so", status_says("The program you came from is no longer there"), True)

        # Another program holds the clipboard open: Enter keeps the text and
        # the window, and says so.
        click(TITLE, 400, 110)
        xdo("type", "--delay", "60", "fl")
        holder = subprocess.Popen(["wine", PROBE, "hold-clipboard", "3"], env=ENV,
                                  stdout=subprocess.PIPE, text=True)
        holder.stdout.readline()  # "held"
        key("Return")
        check("and says why", status_says("Another program is using the clipboard"), True)
        check("with the clipboard held open the window stays", bool(visible(TITLE)), True)
        holder.wait(timeout=30)
        key("Return")
        want = subprocess.run([CLI, "type", "--unicode", "fl"], env=ENV, capture_output=True,
                              text=True, check=True).stdout.rstrip("\n")
        check("the text was kept for the next Enter", clipboard("text " + want), "text " + want)
        quvex.terminate()
    finally:
        run("wineserver", "-k", check=False)
        xvfb.terminate()
    return summary("Enter and paste")


if __name__ == "__main__":
    sys.exit(main())
