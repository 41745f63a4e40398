#!/usr/bin/env python3
"""Legacy-font text in the real quvex.exe under Wine: Ali-K text pasted comes
in as the Kurdish it stands for, and File > Convert Legacy Document turns a
Word document that LibreOffice made into one LibreOffice reads as Unicode
Kurdish.

usage: legacy.py QUVEX_EXE [--screenshots DIR]
"""

import os
import shutil
import subprocess
import sys
import tempfile
import time
import zipfile

import desktop
import word
from desktop import ENV, check, key, summary, visible, wait, xdo

EXE = os.path.abspath(sys.argv[1])
PROBE = os.path.join(os.path.dirname(EXE), "probe.exe")
SHOTS = sys.argv[sys.argv.index("--screenshots") + 1] if "--screenshots" in sys.argv else None
TITLE = "Quvex 1.0"
DIALOG = "Convert Legacy Document"


def run(*args, check=False, timeout=60):
    return desktop.run(*args, check=check, timeout=timeout)


def controls(title):
    return desktop.controls(PROBE, title)


def texts(title):
    return [c[3] for c in controls(title)]


def status():
    bars = [c[3] for c in controls(TITLE) if c[0] == "msctls_statusbar32"]
    return bars[0] if bars else ""


def click(title, text):
    """Clicks the control of a window that shows `text`."""
    rect = [c[2] for c in controls(title) if c[3] == text][0]
    xdo("mousemove", str((rect[0] + rect[2]) // 2), str((rect[1] + rect[3]) // 2), "click", "1")


def main():
    work = tempfile.mkdtemp(prefix="quvex-legacy-")
    xvfb = desktop.start_display()
    desktop.use(os.path.join(work, "prefix"))
    try:
        source = word.make_document(work)
        run("wineboot", "-i", timeout=180)
        proc = subprocess.Popen(["wine", EXE], env=ENV, stdout=subprocess.DEVNULL,
                                stderr=subprocess.DEVNULL)
        wait("the main window", lambda: visible(TITLE), 60)
        wait("the splash", lambda: visible("Splash"), 10)
        wait("the end of the splash", lambda: not visible("Splash"), 10)

        # Ali-K text as another program puts it on the clipboard.
        subprocess.run(["xclip", "-i", "-selection", "clipboard"], input=word.ALIK[0].encode(),
                       env=ENV, check=True)
        x, y = desktop.window_rect(TITLE)[:2]
        xdo("mousemove", str(x + 400), str(y + 110), "click", "1")
        wait("the editor's focus", lambda: True)
        key("ctrl+v")
        wait("the note of the conversion",
             lambda: status() == "Ali-K text converted to Kurdish", 10)
        key("ctrl+Insert")  # Copy as UNICODE format
        wait("the Unicode text on the clipboard",
             lambda: run("xclip", "-o", "-selection", "clipboard") == word.UNICODE[0], 10)
        check("pasted Ali-K text is the Kurdish it stands for",
              run("xclip", "-o", "-selection", "clipboard"), word.UNICODE[0])

        # File > Convert Legacy Document: the system's file dialog, then ours.
        key("alt+f", "c")
        wait("the file dialog", lambda: visible(DIALOG), 20)
        windows_path = "Z:" + source.replace("/", "\\")
        xdo("type", "--delay", "20", windows_path)
        key("Return")
        wait("the conversion window", lambda: "Con&vert" in texts(DIALOG), 20)
        check("the window names the document", windows_path in texts(DIALOG), True)
        click(DIALOG, "Con&vert")
        converted = os.path.join(work, "mixed (Unicode).docx")
        wait("the converted document", lambda: os.path.exists(converted), 60)
        wait("the end of the conversion",
             lambda: "Saved as mixed (Unicode).docx" in texts(DIALOG), 30)
        check("what was done", "3 paragraphs converted from Ali-K (6 runs), no places to check"
              in texts(DIALOG), True)
        if SHOTS:
            os.makedirs(SHOTS, exist_ok=True)
            left, top, right, bottom = desktop.window_rect(DIALOG)
            run("import", "-window", "root", os.path.join(work, "screen.png"))
            run("convert", os.path.join(work, "screen.png"), "-crop",
                f"{right - left}x{bottom - top}+{left}+{top}", "+repage",
                os.path.join(SHOTS, "convert-dialog.png"))
        check("LibreOffice reads the result as Unicode Kurdish", word.read_text(work, converted),
              word.EXPECTED_LINES)
        with zipfile.ZipFile(source) as a, zipfile.ZipFile(converted) as b:
            check("only the text part changed",
                  [n for n in a.namelist() if a.read(n) != b.read(n)], ["word/document.xml"])
        click(DIALOG, "&Close")
        wait("the window to close", lambda: not visible(DIALOG), 10)

        key("alt+f", "x")
        wait("the exit confirmation", lambda: visible("Confirm"), 10)
        key("alt+y")
        proc.wait(timeout=30)
    finally:
        run("wineserver", "-k")
        xvfb.terminate()
        xvfb.wait()
        shutil.rmtree(work, ignore_errors=True)
    return summary("legacy text")


sys.exit(main())
