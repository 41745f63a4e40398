#!/usr/bin/env python3
"""Drives the real quvex.exe under Wine and Xvfb as a user would: keys typed
with xdotool, the clipboard read back with xclip, the registry read with
`wine reg query`, the windows' controls and the focus read by probe.exe (built
beside quvex.exe), what the screen shows read from screenshots.

usage: e2e.py QUVEX_EXE QUVEX_CLI [--screenshots DIR]
"""

import datetime
import os
import subprocess
import sys
import time

import desktop
from desktop import ENV, check, ink, key, summary, visible, wait, xdo

EXE, CLI = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])
PROBE = os.path.join(os.path.dirname(EXE), "probe.exe")
SHOTS = sys.argv[sys.argv.index("--screenshots") + 1] if "--screenshots" in sys.argv else None
desktop.use(os.path.join(os.path.dirname(EXE), "..", "e2e-prefix"))
WORK = desktop.temp_folder("e2e")
TITLE = "Quvex 1.0"


def run(*args, check=True, timeout=60):
    return desktop.run(*args, check=check, timeout=timeout)


def geometry(name):
    return desktop.window_rect(name)[:2]


def type_text(text):
    """Typed into the window with the keyboard; the keys that follow reach
    it after these, so only a read of its text has to wait."""
    xdo("type", "--delay", "60", text)


def clipboard_bytes():
    """CF_TEXT arrives converted from Windows-1252; turn it back into bytes."""
    text = run("xclip", "-o", "-selection", "clipboard", check=False)
    out = bytearray()
    for ch in text:
        out += bytes([ord(ch)]) if ord(ch) < 0x100 else ch.encode("cp1252")
    return out.hex(" ").upper()


def clipboard_text():
    return run("xclip", "-o", "-selection", "clipboard", check=False)


def layout_setting():
    """The registry value "Layout" as reg prints it (0x0, 0x1 ...)."""
    out = run("wine", "reg", "query", r"HKCU\Software\ORVIMATIC\Quvex", "/v", "Layout",
              check=False).split()
    return out[-1] if out else ""


def set_clipboard(text):
    subprocess.run(["xclip", "-i", "-selection", "clipboard"], input=text.encode(), env=ENV)


def cli(*args, stdin=None):
    return subprocess.run([CLI, *args], env=ENV, capture_output=True, text=True, check=True,
                          input=stdin, timeout=60).stdout.splitlines()[0]


def probe(*args, timeout=60):
    return run("wine", PROBE, *args, check=False, timeout=timeout)


def controls(title):
    return desktop.controls(PROBE, title)


def focus():
    """The active window's title and the class of the focused control and of
    its parent."""
    info = {}
    for line in probe("focus").splitlines():
        fields = line.split("\t")
        info[fields[0]] = fields[1:]
    return (info.get("active", [""])[0], info.get("focus", [""])[0],
            info.get("parent", [""])[0])


def centre(rect):
    return str((rect[0] + rect[2]) // 2), str((rect[1] + rect[3]) // 2)


def shot(name):
    if SHOTS:
        os.makedirs(SHOTS, exist_ok=True)
        win = visible(name.split(":")[0])[0]
        run("import", "-window", "root", os.path.join(WORK, "shot.png"))
        x, y = geometry(name.split(":")[0])
        size = xdo("getwindowgeometry", win).split("Geometry: ")[1].split()[0]
        w, h = (int(v) for v in size.split("x"))
        run("convert", os.path.join(WORK, "shot.png"), "-crop", f"{w}x{h}+{x}+{y}", "+repage",
            os.path.join(SHOTS, name.split(":")[1] + ".png"))


def start():
    # Without a virtual desktop every window is an X window of its own, so
    # xdotool sees which are shown.
    proc = subprocess.Popen(["wine", EXE], env=ENV,
                            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    wait("the main window", lambda: visible(TITLE))
    # The splash comes after a second and goes two seconds later.
    wait("the splash", lambda: visible("Splash"), 10)
    wait("the end of the splash", lambda: not visible("Splash"), 10)
    return proc


def focus_editor():
    x, y = geometry(TITLE)
    desktop.click_into(PROBE, x + 400, y + 110, "QuvexGlyphEdit")


def focus_other_program():
    """The user goes on in another program (Wine sees the hot key while one of
    its windows has the focus)."""
    win = visible(".* - Notepad")[0]
    out = xdo("getwindowgeometry", win)
    x, y = (int(v) for v in out.split("Position: ")[1].split(" ")[0].split(","))
    xdo("mousemove", str(x + 100), str(y + 100), "click", "1")
    wait("Notepad active", lambda: focus()[0].endswith("Notepad"), 10)


def send_and_bring_back():
    key("Return")
    wait("the main window to hide", lambda: not visible(TITLE), 5)
    bytes_ = clipboard_bytes()
    focus_other_program()
    key("ctrl+k")
    wait("the main window after Ctrl+K", lambda: visible(TITLE), 5)
    focus_editor()  # no window manager here to hand the focus back
    return bytes_


def exit_program(proc, look=False):
    key("alt+f")
    key("x")
    wait("the exit confirmation", lambda: visible("Confirm"), 5)
    if look:
        wait("the confirmation's controls", lambda: controls("Confirm"))
        question = [c[2] for c in controls("Confirm") if c[3] == "Are you sure you want to exit ?"]
        check("the exit confirmation draws its question",
              desktop.settle(lambda: bool(question) and ink(question[0]) > 0.02, True), True)
        shot("Confirm:confirm")
    x, y = geometry("Confirm")
    xdo("mousemove", str(x + 117), str(y + 79), "click", "1")
    proc.wait(timeout=30)


def main():
    xvfb = desktop.start_display()
    try:
        run("wineboot", "-i", check=False, timeout=120)
        for root in ("HKCU", "HKLM"):  # every run starts as a first start
            run("wine", "reg", "delete", rf"{root}\Software\ORVIMATIC", "/f", check=False)
        subprocess.Popen(["wine", "notepad"], env=ENV, stdout=subprocess.DEVNULL,
                         stderr=subprocess.DEVNULL)
        wait("Notepad", lambda: visible(".* - Notepad"))
        proc = start()
        focus_editor()

        type_text("fgh")  # Standard layout
        check("standard layout typing, Enter copies the glyph bytes", send_and_bring_back(),
              cli("type", "fgh"))

        # Unicode Kurdish from another program: Paste brings it in as glyphs.
        for text in ("کوردستان", "سڵاو لە 2026/12/13"):
            set_clipboard(text)
            key("ctrl+v")
            check(f"paste of Unicode {text!r} gives the import's glyphs", send_and_bring_back(),
                  cli("import", "--hex", stdin=text + "\n"))

        # The size box keeps the keyboard across its error box.
        size_box = [c for c in controls(TITLE) if c[0] == "Edit"][1]
        desktop.click_into(PROBE, *(int(v) for v in centre(size_box[2])), "Edit")
        type_text("a")
        wait("the error box", lambda: focus()[2] == "#32770", 10)
        key("Return")
        wait("the main window after the error box",  # the box has the same title
             lambda: focus()[0] == TITLE and focus()[2] != "#32770", 10)
        check("after the error box the focus is back in the size box", focus()[1:],
              ("Edit", "ComboBox"))
        type_text("b")
        wait("the second error box", lambda: focus()[2] == "#32770", 10)
        check("the next key went into the size box",
              any(t.endswith("b' is not a valid integer value.") for _, _, _, t in controls(TITLE)),
              True)
        key("Return")
        wait("the main window after the error box",  # the box has the same title
             lambda: focus()[0] == TITLE and focus()[2] != "#32770", 10)
        type_text("22")  # the box selects its text when the focus comes back
        check("the size box takes a valid size again",
              desktop.settle(lambda: [c[3] for c in controls(TITLE) if c[0] == "Edit"][1], "22"),
              "22")
        focus_editor()
        type_text("f")
        check("and not into the text", send_and_bring_back(), cli("type", "f"))

        # Ctrl+K while the window is shown and another program has the keyboard.
        focus_other_program()
        key("ctrl+k")
        # (What Windows gives the keys to; the X keyboard focus follows only
        # with a window manager, which this display has not.)
        want = (TITLE, "QuvexGlyphEdit", "QuvexMainWindow")
        check("Ctrl+K makes the shown window active with the editor focused",
              desktop.settle(focus, want), want)
        focus_editor()

        # A click and a drag in a 1 MB line answer at once.
        set_clipboard("ab " * 350000)
        key("ctrl+v")
        ms = probe("click", TITLE, timeout=120).strip()
        check("the program answers a click in a 1 MB line", bool(ms) and float(ms) < 10000, True)
        ms = probe("drag", TITLE, "100", timeout=120).strip()
        check("and a 100-step drag", bool(ms) and float(ms) < 10000, True)
        key("Escape")

        # About 1 MB of Unicode Kurdish from an X program, pasted, sent with
        # Enter: every byte the import gives reaches the clipboard.
        big = "سڵاو لە کوردستان، ئەمڕۆ 2026/12/13 ە " * 22000
        set_clipboard(big)
        wait("X to serve the text", lambda: clipboard_text() == big, 10)
        key("ctrl+v")
        key("Return")
        want = cli("import", "--hex", stdin=big + "\n")
        got = ""
        for _ in range(60):  # Wine hands a large text to X in its own time
            got = clipboard_bytes()
            if len(got) >= len(want):
                break
            time.sleep(1)
        check(f"1 MB of Unicode Kurdish pasted and sent ({len(big.encode())} bytes)", got == want,
              True)
        wait("the main window to hide", lambda: not visible(TITLE), 10)
        focus_other_program()
        key("ctrl+k")
        wait("the main window after Ctrl+K", lambda: visible(TITLE), 5)
        focus_editor()

        key("F3")
        type_text("fb")
        check("Ali K layout", send_and_bring_back(), cli("type", "--layout", "alik", "fb"))
        check("layout saved in the registry", desktop.settle(layout_setting, "0x1"), "0x1")

        key("F4")
        type_text("kwrdy")
        key("ctrl+Insert")
        want = run(CLI, "type", "--layout", "latin", "kwrdy", "--unicode").rstrip("\n")
        check("Copy as UNICODE format", desktop.settle(clipboard_text, want), want)
        shot(f"{TITLE}:main")
        key("Escape")
        type_text("l")
        check("Esc clears the text", send_and_bring_back(), cli("type", "--layout", "latin", "l"))

        # The calendar: Date... from the Insert menu, the first row, Insert Date.
        key("alt+i")
        key("Return")
        wait("the calendar", lambda: visible("Calendar"), 5)
        wait("the calendar's controls", lambda: any(c[3] == "N. Day" for c in controls("Calendar")))
        buttons = {c[3]: c[2] for c in controls("Calendar")}
        # A quick double click on a step button counts twice.
        xdo("mousemove", *centre(buttons["N. Day"]), "click", "--repeat", "2", "--delay", "80", "1")
        lst = [c[2] for c in controls("Calendar") if c[0] == "ListBox"][0]
        desktop.click_into(PROBE, lst[0] + 100, lst[1] + 10, "ListBox")  # the first row
        shot("Calendar:calendar")
        key("Return")
        wait("the main window after inserting", lambda: visible(TITLE), 5)
        day = (datetime.date.today() + datetime.timedelta(days=2)).isoformat()
        row0 = [l for l in run(CLI, "date", day).splitlines() if l.startswith("row 0 ")][0][6:]
        check("a double click on N. Day steps two days; row 0 inserted", send_and_bring_back(),
              row0)

        # A row chosen with the keyboard inserts as a clicked one: row 12
        # clicked (the list scrolled down first), Down twice, Insert Date.
        key("alt+i")
        key("Return")
        wait("the calendar", lambda: visible("Calendar"), 5)
        wait("the calendar's controls", lambda: any(c[3] == "Insert Date" for c in controls("Calendar")))
        calendar = {c[3]: c[2] for c in controls("Calendar")}
        lst = [c[2] for c in controls("Calendar") if c[0] == "ListBox"][0]
        xdo("mousemove", str(lst[0] + 100), str(lst[1] + 20))
        for _ in range(5):
            xdo("click", "5")  # the wheel: the list's last rows in view, before the click below
        pitch = round(30 * (lst[3] - lst[1]) / 393)  # rows of 30 in a list 393 high
        desktop.click_into(PROBE, lst[0] + 100, lst[3] - 2 * pitch - pitch // 2, "ListBox")
        key("Down", "Down")
        xdo("mousemove", *centre(calendar["Insert Date"]), "click", "1")
        wait("the calendar to go", lambda: not visible("Calendar"), 5)
        focus_editor()  # no window manager here to hand the focus back
        # Opened again, the calendar shows today.
        today = datetime.date.today().isoformat()
        row14 = [l for l in run(CLI, "date", today).splitlines() if l.startswith("row 14 ")][0][7:]
        check("a row clicked in the scrolled list, Down twice: row 14 inserted",
              send_and_bring_back(), row14)

        # The same with the list as it opens after a few steps: row 12, the
        # last in view at the list's foot, clicked by mouse, Down twice, and
        # the button by mouse.
        key("alt+i")
        key("Return")
        wait("the calendar", lambda: visible("Calendar"), 5)
        wait("the calendar's controls", lambda: any(c[3] == "Insert Date" for c in controls("Calendar")))
        for step in ("N. Year", "N. Month", "&Today", "P. Day", "P. Day"):
            desktop.click_into(PROBE, *(int(v) for v in centre(calendar[step])), "Button")
        desktop.click_into(PROBE, lst[0] + 100, lst[1] + 12 * pitch + pitch // 2, "ListBox")
        key("Down", "Down")
        xdo("mousemove", *centre(calendar["Insert Date"]), "click", "1")
        wait("the calendar to go", lambda: not visible("Calendar"), 5)
        focus_editor()  # no window manager here to hand the focus back
        day = (datetime.date.today() - datetime.timedelta(days=2)).isoformat()
        row14 = [l for l in run(CLI, "date", day).splitlines() if l.startswith("row 14 ")][0][7:]
        check("N. Year, N. Month, Today, P. Day twice, row 12 clicked, Down twice: row 14 "
              "inserted", send_and_bring_back(), row14)

        key("ctrl+f")
        wait("the font dialog", lambda: visible("Font"), 5)
        shot("Font:font-dialog")
        # Each family in the preview: seven designs, seven different pictures.
        families = [c for c in controls("Font") if c[0] == "ListBox" and c[1]]
        lst = min(families, key=lambda c: c[2][0])[2]  # the family list, left of the sizes
        desktop.click_into(PROBE, lst[0] + 40, lst[1] + 6, "ListBox")  # the first row

        def preview():
            left, top = geometry("Font")
            run("import", "-window", "root", os.path.join(WORK, "font.png"))
            return run("convert", os.path.join(WORK, "font.png"), "-crop",
                       f"600x190+{left}+{top + 245}", "+repage", "-format", "%#", "info:")

        previews = []
        for name in ("Base", "Bitmap", "Board", "Display", "Keys", "Main", "Sample"):
            picture = desktop.steady_new(preview, previews)  # the family's
            if picture is not None:
                previews.append(picture)
            shot(f"Font:font-quvex-{name.lower()}")
            key("Down")
        check("the seven families draw seven different previews", len(previews), 7)
        key("Escape")
        wait("the main window after the font dialog", lambda: visible(TITLE), 5)
        focus_editor()  # the click in the dialog took the X focus with it

        # The About box shows what its panel holds.
        key("ctrl+F1")
        wait("the About box", lambda: visible("About"), 5)
        wait("the About box's controls", lambda: controls("About"))
        labels = {c[3]: c[2] for c in controls("About") if c[0] == "Static" and c[3]}
        for text in ("ORVIMATIC Corp.", "Quvex 1.0", "Program Version: 1.0.0.0",
                     "Copyright (C) ORVIMATIC Corp. All rights reserved."):
            drawn = lambda: text in labels and ink(labels[text]) > 0.02
            check(f"the About box draws {text!r}", desktop.settle(drawn, True), True)
        shot("About:about")
        key("Return")  # OK has the focus
        wait("the main window after the About box", lambda: visible(TITLE), 5)

        key("F1")
        wait("the keyboard layout window", lambda: visible("Keyboard Layout"), 5)
        shot("Keyboard Layout:keyboard-layout")
        x, y = geometry("Keyboard Layout")
        xdo("mousemove", str(x + 320), str(y + 242), "click", "1")  # Close
        wait("the main window after the keyboard window", lambda: visible(TITLE), 5)

        key("F2")
        type_text("fl")
        check("back on the Standard layout", send_and_bring_back(), cli("type", "fl"))
        check("Standard layout saved", desktop.settle(layout_setting, "0x0"), "0x0")
        key("F4")  # the layout the next start restores

        exit_program(proc, look=True)
        check("the program ends through the confirmation", proc.returncode is not None, True)

        # The layout comes back at the next start.
        proc = start()
        focus_editor()
        type_text("ba")
        check("Kurdish Latin layout restored after a restart", send_and_bring_back(),
              cli("type", "--layout", "latin", "ba"))
        exit_program(proc)
    finally:
        run("wineserver", "-k", check=False)
        xvfb.terminate()
    return summary("end-to-end")


if __name__ == "__main__":
    sys.exit(main())
