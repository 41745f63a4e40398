#!/usr/bin/env python3
"""Installs, uses and uninstalls the release artefacts in a fresh Wine prefix,
as a Windows user would: the portable zip holds only what it should and its
Format menu installs the fonts for the user; the installer, silent, puts the
program, the shortcut, the fonts and the registry entries where Windows
expects them, the installed program types, and its uninstaller leaves nothing
behind; installed for all users, a second program (probe.exe) sees the Quvex
families, and after uninstalling no longer; and Quvex says so when another
program holds Ctrl+K.

Wine 8 does not read the per-user fonts key when a program starts (Windows 10
1809 and later do), so for the per-user install the files and values are
checked, and a second program's view is checked on the all-users install.

usage: install.py DIST_DIR PROBE_EXE QUVEX_CLI VERSION
"""

import os
import shutil
import subprocess
import sys
import time
import zipfile

import desktop
from desktop import (ENV, check, controls, run, start_display, summary, use, visible, wait,
                     window_rect)

DIST, PROBE, CLI = (os.path.abspath(a) for a in sys.argv[1:4])
VERSION = sys.argv[4]
SETUP = os.path.join(DIST, f"Quvex-{VERSION}-setup.exe")
ZIP = os.path.join(DIST, f"Quvex-{VERSION}-portable.zip")
PREFIX = os.path.join(DIST, "..", "install-prefix")
use(PREFIX)
TITLE = "Quvex 1.0"
FAMILIES = ["Main", "Base", "Display", "Keys", "Sample", "Board", "Bitmap"]
FONT_FILES = sorted(f"Quvex{f}-{s}.ttf" for f in FAMILIES for s in ("Regular", "Bold"))
LOCAL = r"C:\users\%s\AppData\Local" % os.environ.get("USER", "root")
UNINSTALL_KEY = r"Software\Microsoft\Windows\CurrentVersion\Uninstall\Quvex"
FONTS_KEY = r"Software\Microsoft\Windows NT\CurrentVersion\Fonts"
RUN_KEY = r"Software\Microsoft\Windows\CurrentVersion\Run"
HOT_KEY_TAKEN = ("Ctrl+K is in use by another program. Bring Quvex back with its icon in the "
                 "notification area.")
# The installer's caption gains a word on its last page: any caption so begun.
SETUP_TITLE = f"Quvex {VERSION} Setup*"


def unix(path):
    return run("winepath", "-u", path).strip()


def reg_values(key):
    """{name: data} of a registry key, or None when the key is missing."""
    out = subprocess.run(["wine", "reg", "query", key], env=ENV, capture_output=True, text=True)
    if out.returncode != 0:
        return None
    values = {}
    for line in out.stdout.splitlines():
        parts = line.strip().split("    ")
        if len(parts) >= 3 and parts[1].startswith("REG_"):
            values[parts[0]] = parts[2]
    return values


def shortcut_folder(lnk):
    """The working folder a shell link starts its program in ("" when none)."""
    data = open(lnk, "rb").read()
    flags = int.from_bytes(data[0x14:0x18], "little")
    at = 0x4C
    if flags & 0x1:  # an item id list
        at += 2 + int.from_bytes(data[at:at + 2], "little")
    if flags & 0x2:  # link info
        at += int.from_bytes(data[at:at + 4], "little")
    wide = 2 if flags & 0x80 else 1
    for bit in (0x4, 0x8, 0x10):  # name, relative path, working folder
        if not flags & bit:
            continue
        count = int.from_bytes(data[at:at + 2], "little")
        text = data[at + 2:at + 2 + count * wide]
        at += 2 + count * wide
        if bit == 0x10:
            return text.decode("utf-16-le" if wide == 2 else "cp1252").rstrip("\0")
    return ""


def families():
    return {f for f in run("wine", PROBE, "fonts").splitlines() if f.startswith("Quvex")}


def box_shown():
    """Whether a message box is in front of the main window (it has the same
    title; the main window has no text of its own)."""
    return any(l.startswith("Static") and l.split("\t")[3]
               for l in run("wine", PROBE, "texts", TITLE).splitlines()
               if len(l.split("\t")) > 3)


def box_text():
    """The text of the message box in front of the main window."""
    wait("a message box", box_shown, 15)
    texts = [l.split("\t")[3] for l in run("wine", PROBE, "texts", TITLE).splitlines()
             if l.startswith("Static") and len(l.split("\t")) > 3]
    return max(texts, key=len)


def start(exe):
    proc = subprocess.Popen(["wine", exe], env=ENV, stdout=subprocess.DEVNULL,
                            stderr=subprocess.DEVNULL)
    wait("the main window", lambda: visible(TITLE))
    # The splash comes after a second and goes two seconds later.
    wait("the splash", lambda: visible("Splash"), 15)
    wait("the end of the splash", lambda: not visible("Splash"), 15)
    return proc


def focus_main():
    """No window manager here: a click gives the window the keyboard."""
    desktop.click_window(PROBE, TITLE, 400, 110)


def menu(rights, downs):
    """F10 to the menu bar, `rights` titles on, open it, `downs` items down."""
    focus_main()
    for k in ["F10"] + ["Right"] * rights + ["Down"] * (1 + downs) + ["Return"]:
        run("xdotool", "key", "--clearmodifiers", k)
        time.sleep(0.3)


def install_fonts_command():
    menu(3, 1)  # Format > Install Fonts for Other Programs


def remove_fonts_command():
    menu(3, 2)  # Format > Remove Fonts from Other Programs


def close_box():
    run("xdotool", "key", "--clearmodifiers", "Return")
    wait("the message box to go", lambda: not box_shown(), 15)


def leave(proc):
    focus_main()
    for k in ("alt+f", "x"):  # File > Exit, by its letter: the File menu has more above it
        run("xdotool", "key", "--clearmodifiers", k)
        time.sleep(0.3)
    wait("the exit confirmation", lambda: visible("Confirm"), 10)
    x, y, _, _ = window_rect("Confirm")
    run("xdotool", "mousemove", str(x + 117), str(y + 79), "click", "1")
    proc.wait(timeout=30)


def check_portable_zip():
    names = sorted(n for n in zipfile.ZipFile(ZIP).namelist() if not n.endswith("/"))
    expected = sorted(f"Quvex-{VERSION}/{n}" for n in FONT_FILES + [
        "quvex.exe", "LICENSE.txt", "LICENSE-fonts.txt", "README.txt"])
    check("the portable zip holds the program, its fonts, the licences and the read-me only",
          names, expected)


def check_portable_font_command():
    folder = unix(r"C:\Quvex")
    shutil.rmtree(folder, ignore_errors=True)
    with zipfile.ZipFile(ZIP) as z:
        z.extractall(unix("C:\\"))
    os.rename(unix(rf"C:\Quvex-{VERSION}"), folder)
    user_fonts = unix(LOCAL + r"\Microsoft\Windows\Fonts")
    proc = start(r"C:\Quvex\quvex.exe")
    # A file of one of those names that is the user's own: Remove (with no
    # install before it) and Install leave it, and say so.
    os.makedirs(user_fonts, exist_ok=True)
    own = os.path.join(user_fonts, "QuvexBase-Bold.ttf")
    with open(own, "wb") as f:
        f.write(b"the user's own font file")
    remove_fonts_command()
    check("Remove leaves the user's own file of a Quvex name, and says so",
          "did not put there was left as it is" in box_text(), True)
    close_box()
    install_fonts_command()
    said = box_text()
    check("Install leaves it too, and says so",
          said.startswith("Installed 13 Quvex fonts") and "left as it is" in said, True)
    close_box()
    with open(own, "rb") as f:
        check("the user's own file is untouched", f.read(), b"the user's own font file")
    remove_fonts_command()
    check("Remove takes only Quvex's copies", box_text().startswith("Removed 13 Quvex fonts"),
          True)
    close_box()
    os.remove(own)
    install_fonts_command()
    said = box_text()
    check("Format > Install Fonts says what it did",
          said.startswith("Installed 14 Quvex fonts for your user account."), True)
    close_box()
    present = sorted(f for f in os.listdir(user_fonts)) if os.path.isdir(user_fonts) else []
    check("the fonts are in the user's fonts folder", present, FONT_FILES)
    values = reg_values(r"HKCU" + "\\" + FONTS_KEY) or {}
    check("the user's fonts key names each font's file",
          values.get("Quvex Main Bold (TrueType)"), LOCAL + r"\Microsoft\Windows\Fonts\QuvexMain-Bold.ttf")
    check("fourteen values", len([v for v in values if v.startswith("Quvex ")]), 14)
    install_fonts_command()
    check("a second install changes nothing",
          box_text().startswith("The Quvex fonts are already installed for your user account"), True)
    close_box()
    remove_fonts_command()
    check("Format > Remove Fonts says what it did",
          box_text(), "Removed 14 Quvex fonts from your user account.")
    close_box()
    check("the user's fonts folder has none left",
          [f for f in os.listdir(user_fonts) if f.startswith("Quvex")], [])
    values = reg_values(r"HKCU" + "\\" + FONTS_KEY) or {}
    check("the user's fonts key has none left", [v for v in values if v.startswith("Quvex ")], [])
    leave(proc)
    shutil.rmtree(folder)

    # The program without its fonts: it says what is missing and where the
    # fonts belong.
    bare = unix(r"C:\QuvexBare")
    shutil.rmtree(bare, ignore_errors=True)
    os.makedirs(bare)
    with zipfile.ZipFile(ZIP) as z:
        with open(os.path.join(bare, "quvex.exe"), "wb") as f:
            f.write(z.read(f"Quvex-{VERSION}/quvex.exe"))
    proc = subprocess.Popen(["wine", r"C:\QuvexBare\quvex.exe"], env=ENV,
                            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    wait("the main window", lambda: visible(TITLE))
    said = box_text()
    check("without its fonts Quvex says what is missing and where the fonts belong",
          said.startswith("Quvex cannot find its fonts (Quvex Main,") and
          "beside quvex.exe, in C:\\QuvexBare\\" in said, True)
    close_box()
    wait("the splash", lambda: visible("Splash"), 15)
    wait("the end of the splash", lambda: not visible("Splash"), 15)
    leave(proc)
    shutil.rmtree(bare)


def timed(*args):
    t0 = time.time()
    subprocess.run(["wine", *args], env=ENV, capture_output=True, timeout=300)
    return time.time() - t0


def check_per_user_install():
    seconds = timed(SETUP, "/S", "/STARTWITHWINDOWS")
    folder = LOCAL + r"\Programs\Quvex"
    print(f"silent install for the user: {seconds:.1f} s")
    check("the program is under the user's local programs folder",
          sorted(os.listdir(unix(folder))),
          sorted(FONT_FILES + ["quvex.exe", "uninstall.exe", "LICENSE.txt", "LICENSE-fonts.txt",
                               "README.txt"]))
    appdata = run("wine", "cmd", "/c", "echo", "%APPDATA%").strip()
    shortcut = unix(appdata + r"\Microsoft\Windows\Start Menu\Programs\Quvex.lnk")
    check("a Start-menu shortcut", os.path.isfile(shortcut), True)
    check("it starts the program in the program's folder", shortcut_folder(shortcut), folder)
    check("the fonts in the user's fonts folder",
          sorted(f for f in os.listdir(unix(LOCAL + r"\Microsoft\Windows\Fonts"))), FONT_FILES)
    fonts = reg_values("HKCU\\" + FONTS_KEY) or {}
    check("the user's fonts key", fonts.get("Quvex Display (TrueType)"),
          LOCAL + r"\Microsoft\Windows\Fonts\QuvexDisplay-Regular.ttf")
    entry = reg_values("HKCU\\" + UNINSTALL_KEY) or {}
    check("Apps & features: name, version, publisher",
          (entry.get("DisplayName"), entry.get("DisplayVersion"), entry.get("Publisher")),
          ("Quvex", VERSION, "ORVIMATIC Corp."))
    check("Apps & features: the quiet uninstaller", entry.get("QuietUninstallString"),
          f'"{folder}\\uninstall.exe" /S')
    check("Start with Windows", (reg_values("HKCU\\" + RUN_KEY) or {}).get("Quvex"),
          f'"{folder}\\quvex.exe"')

    # The installed program starts and types.
    proc = start(folder + r"\quvex.exe")
    focus_main()
    run("xdotool", "type", "--delay", "80", "fl")  # Enter queues behind the letters
    run("xdotool", "key", "--clearmodifiers", "Return")
    wait("the window to hide after Enter", lambda: not visible(TITLE), 10)
    text = run("xclip", "-o", "-selection", "clipboard")
    got = bytes(ord(c) if ord(c) < 0x100 else c.encode("cp1252")[0] for c in text).hex(" ").upper()
    typed = subprocess.run([CLI, "type", "fl"], capture_output=True, text=True).stdout.strip()
    check("the installed program types", got, typed)
    # A second start brings the hidden window back (Ctrl+K needs a focused
    # Wine window, which there is none of here).
    run("wine", folder + r"\quvex.exe")
    wait("the window back", lambda: visible(TITLE), 10)
    leave(proc)

    seconds = timed(unix(folder + r"\uninstall.exe"), "/S")
    wait("the uninstaller", lambda: not os.path.exists(unix(folder)), 60)
    print(f"silent uninstall: {seconds:.1f} s (and its copy in the temporary folder)")
    check("no program folder left", os.path.exists(unix(folder)), False)
    check("no shortcut left", os.path.exists(shortcut), False)
    user_fonts = unix(LOCAL + r"\Microsoft\Windows\Fonts")
    check("no font file left",
          [f for f in os.listdir(user_fonts) if f.startswith("Quvex")]
          if os.path.isdir(user_fonts) else [], [])
    check("no font value left",
          [v for v in (reg_values("HKCU\\" + FONTS_KEY) or {}) if v.startswith("Quvex")], [])
    check("no Apps & features entry left", reg_values("HKCU\\" + UNINSTALL_KEY), None)
    check("no Run entry left", (reg_values("HKCU\\" + RUN_KEY) or {}).get("Quvex"), None)
    check("no settings left", reg_values(r"HKCU\Software\ORVIMATIC"), None)
    check("no machine settings left (the program writes them when it may)",
          reg_values(r"HKLM\Software\ORVIMATIC"), None)


def setup_box():
    """The text of the installer's message box, once one is shown."""
    def text():
        rows = [l.split("\t") for l in run("wine", PROBE, "texts", SETUP_TITLE).splitlines()]
        return max((r[3] for r in rows if len(r) > 3 and r[0] == "Static"), key=len, default="")
    wait("the installer's message box", lambda: text().startswith("Quvex is running"), 60)
    return text()


def quvex_processes():
    """Quvex's processes in this test's Wine prefix (another run may have its own)."""
    mine = f"WINEPREFIX={ENV['WINEPREFIX']}".encode()
    found = []
    for pid in run("pgrep", "-f", r"quvex\.exe").split():
        try:
            with open(f"/proc/{pid}/environ", "rb") as f:
                if mine in f.read().split(b"\0"):
                    found.append(pid)
        except OSError:
            pass  # gone meanwhile
    return found


def click_button(title, text):
    """Clicks the shown button of that text in the top window of that title."""
    for cls, shown, (left, top, right, bottom), label in controls(PROBE, title):
        if cls == "Button" and shown and label.replace("&", "") == text:
            run("xdotool", "mousemove", str((left + right) // 2), str((top + bottom) // 2),
                "click", "1")
            return
    raise SystemExit(f"no button '{text}' in '{title}'")


def through_the_pages():
    """Welcome, licence, components, folder: Enter on each, as a user would."""
    wait("the installer", lambda: visible(SETUP_TITLE[:-1]), 30)

    def page():
        return sorted(label for cls, shown, _, label in controls(PROBE, SETUP_TITLE)
                      if shown and label)

    wait("the installer's first page", page, 30)
    desktop.click_window(PROBE, SETUP_TITLE[:-1], 60, 8)  # the caption
    for _ in range(4):
        # Enter once the page is up: new texts, the same twice running.
        before = page()
        run("xdotool", "key", "--clearmodifiers", "Return")
        if desktop.steady_new(page, [before], 60) is None:
            desktop.timed_out("the installer's next page")


def check_install_while_running():
    """Quvex started while the installer's pages are shown: the installer asks
    right before copying; Cancel leaves the old files whole, OK closes Quvex
    and replaces all of them."""
    timed(SETUP, "/S")
    folder = unix(LOCAL + r"\Programs\Quvex")
    # An older install to update: the same files, each marked.
    marked = [os.path.join(folder, n) for n in ("quvex.exe", "README.txt", "LICENSE-fonts.txt")]
    for path in marked:
        with open(path, "ab") as f:
            f.write(b"\0older")

    def older():
        return [open(p, "rb").read().endswith(b"\0older") for p in marked]

    setup = subprocess.Popen(["wine", SETUP], env=ENV, stdout=subprocess.DEVNULL,
                             stderr=subprocess.DEVNULL)
    wait("the installer", lambda: visible(SETUP_TITLE[:-1]), 30)
    quvex = start(LOCAL + r"\Programs\Quvex\quvex.exe")
    check("a running Quvex's process is found", len(quvex_processes()) > 0, True)
    through_the_pages()
    check("the installer asks to close Quvex before copying", setup_box(),
          "Quvex is running. Choose OK to close it and go on, or Cancel to stop; nothing has "
          "been changed.")
    click_button(SETUP_TITLE, "Cancel")
    check("Cancel stops the installer", setup.wait(timeout=30), 2)
    check("and leaves every old file whole", older(), [True] * len(marked))
    check("Quvex still runs", quvex.poll(), None)

    # Started while Quvex runs, it asks at once.
    setup = subprocess.Popen(["wine", SETUP], env=ENV, stdout=subprocess.DEVNULL,
                             stderr=subprocess.DEVNULL)
    setup_box()
    click_button(SETUP_TITLE, "OK")
    quvex.wait(timeout=30)
    check("OK closes Quvex", quvex.returncode is not None, True)
    through_the_pages()
    wait("the finish page", lambda: any(
        cls == "Button" and shown and label.replace("&", "") == "Finish"
        for cls, shown, _, label in controls(PROBE, SETUP_TITLE)), 60)
    # Finish, without starting the program: a click lost on the way would leave
    # a Quvex running that stops every later install and uninstall.
    def box():
        return run("wine", PROBE, "checked", SETUP_TITLE, "Start Quvex").strip()
    for _ in range(3):
        if box() != "1":
            break
        click_button(SETUP_TITLE, "Start Quvex")
        desktop.settle(box, "0", 5)
    check("the box unticked", box(), "0")
    click_button(SETUP_TITLE, "Finish")
    check("the installer ends", setup.wait(timeout=30), 0)
    # The finish page starts the program before the installer ends: had it,
    # its process would be there now.
    check("without starting Quvex", quvex_processes(), [])
    check("and every old file is replaced", older(), [False] * len(marked))
    with zipfile.ZipFile(ZIP) as z:
        check("by the release's own", open(marked[0], "rb").read(),
              z.read(f"Quvex-{VERSION}/quvex.exe"))
    timed(unix(LOCAL + r"\Programs\Quvex\uninstall.exe"), "/S")
    wait("the uninstaller", lambda: not os.path.exists(folder), 60)


def check_odd_folder():
    """/D= into a folder with spaces, an accented and Arabic letters: the
    shortcut starts the program there and the uninstaller takes it all. A
    user's own file of a Quvex font's name stays through both."""
    user_fonts = unix(LOCAL + r"\Microsoft\Windows\Fonts")
    os.makedirs(user_fonts, exist_ok=True)
    own = os.path.join(user_fonts, "QuvexBase-Bold.ttf")
    with open(own, "wb") as f:
        f.write(b"the user's own font file")
    odd = "C:\\Kurdî ئامراز\\Quvex"
    # /D= takes the rest of the command line unquoted, as a shell passes it;
    # Wine would quote an argument with spaces, so cmd passes the line.
    setup = run("winepath", "-w", SETUP).strip()
    timed("cmd", "/c", f"{setup} /S /D={odd}")
    check("installed into the odd folder", os.path.isfile(unix(odd + r"\quvex.exe")), True)
    appdata = run("wine", "cmd", "/c", "echo", "%APPDATA%").strip()
    shortcut = unix(appdata + r"\Microsoft\Windows\Start Menu\Programs\Quvex.lnk")
    check("the shortcut starts it in its folder", shortcut_folder(shortcut), odd)
    check("the installer leaves the user's own file of a font's name",
          (open(own, "rb").read(), len([f for f in os.listdir(user_fonts) if f.startswith("Quvex")])),
          (b"the user's own font file", 14))
    check("and registers Quvex's fonts only",
          (reg_values("HKCU\\" + FONTS_KEY) or {}).get("Quvex Base Bold (TrueType)"), None)
    timed(unix(odd + r"\uninstall.exe"), "/S")
    wait("the uninstaller", lambda: not os.path.exists(unix(odd)), 60)
    check("the uninstaller leaves it too, and takes Quvex's own",
          [f for f in os.listdir(user_fonts) if f.startswith("Quvex")], ["QuvexBase-Bold.ttf"])
    check("untouched", open(own, "rb").read(), b"the user's own font file")
    os.remove(own)


def check_all_users_install():
    before = families()
    seconds = timed(SETUP, "/S", "/ALLUSERS")
    print(f"silent install for all users: {seconds:.1f} s")
    check("a second program sees the seven Quvex families",
          families() - before, {f"Quvex {f}" for f in FAMILIES})
    folder = unix(r"C:\Program Files\Quvex")
    timed(os.path.join(folder, "uninstall.exe"), "/S", "/ALLUSERS")
    wait("the uninstaller", lambda: not os.path.exists(folder), 60)
    check("and none after uninstalling", families(), before)
    check("no machine fonts value left",
          [v for v in (reg_values("HKLM\\" + FONTS_KEY) or {}) if v.startswith("Quvex")], [])
    check("no machine entry left", reg_values("HKLM\\" + UNINSTALL_KEY), None)


def check_hot_key_taken():
    holder = subprocess.Popen(["wine", PROBE, "hold-hotkey", "120"], env=ENV,
                              stdout=subprocess.PIPE, text=True)
    check("the other program holds Ctrl+K", holder.stdout.readline().strip(), "held")
    folder = unix(r"C:\Quvex")
    with zipfile.ZipFile(ZIP) as z:
        z.extractall(unix("C:\\"))
    shutil.rmtree(folder, ignore_errors=True)
    os.rename(unix(rf"C:\Quvex-{VERSION}"), folder)
    run("xdotool", "mousemove", "0", "0")  # a control's hint would take the status bar
    proc = start(r"C:\Quvex\quvex.exe")
    bar = [l.split("\t")[3] for l in run("wine", PROBE, "texts", TITLE).splitlines()
           if l.startswith("msctls_statusbar32")]
    check("Quvex says that Ctrl+K is taken", bar, [HOT_KEY_TAKEN])
    leave(proc)
    holder.kill()
    shutil.rmtree(folder)


def main():
    shutil.rmtree(PREFIX, ignore_errors=True)
    xvfb = start_display()
    try:
        run("wineboot", "-i", timeout=300)
        print(f"portable zip: {os.path.getsize(ZIP):,} bytes; installer: "
              f"{os.path.getsize(SETUP):,} bytes")
        check_portable_zip()
        check_portable_font_command()
        check_per_user_install()
        check_install_while_running()
        check_odd_folder()
        check_all_users_install()
        check_hot_key_taken()
    finally:
        run("wineserver", "-k")
        xvfb.terminate()
    return summary("install")


if __name__ == "__main__":
    sys.exit(main())
