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

from desktop import ENV, check, run, summary, use, visible, wait, window_rect

DIST, PROBE, CLI = (os.path.abspath(a) for a in sys.argv[1:4])
VERSION = sys.argv[4]
SETUP = os.path.join(DIST, f"Quvex-{VERSION}-setup.exe")
ZIP = os.path.join(DIST, f"Quvex-{VERSION}-portable.zip")
PREFIX = os.path.join(DIST, "..", "install-prefix")
DISPLAY = ":92"
use(DISPLAY, PREFIX)
TITLE = "Quvex 1.0"
FAMILIES = ["Main", "Base", "Display", "Keys", "Sample", "Board", "Bitmap"]
FONT_FILES = sorted(f"Quvex{f}-{s}.ttf" for f in FAMILIES for s in ("Regular", "Bold"))
LOCAL = r"C:\users\%s\AppData\Local" % os.environ.get("USER", "root")
UNINSTALL_KEY = r"Software\Microsoft\Windows\CurrentVersion\Uninstall\Quvex"
FONTS_KEY = r"Software\Microsoft\Windows NT\CurrentVersion\Fonts"
RUN_KEY = r"Software\Microsoft\Windows\CurrentVersion\Run"
HOT_KEY_TAKEN = ("Ctrl+K is in use by another program. Bring Quvex back with its icon in the "
                 "notification area.")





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



def families():
    return {f for f in run("wine", PROBE, "fonts").splitlines() if f.startswith("Quvex")}


def box_text():
    """The text of the message box in front of the main window."""
    wait("a message box", lambda: any(l.startswith("Static") and l.split("\t")[3]
                                      for l in run("wine", PROBE, "texts", TITLE).splitlines()
                                      if len(l.split("\t")) > 3), 15)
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
    time.sleep(0.5)
    return proc


def focus_main():
    """No window manager here: a click gives the window the keyboard."""
    x, y, _, _ = window_rect(TITLE)
    run("xdotool", "mousemove", str(x + 400), str(y + 110), "click", "1")
    time.sleep(0.3)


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
    time.sleep(0.5)


def leave(proc):
    menu(0, 0)  # File > Exit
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
    run("xdotool", "type", "--delay", "80", "fl")
    time.sleep(0.3)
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
    xvfb = subprocess.Popen(["Xvfb", DISPLAY, "-screen", "0", "1024x768x24"],
                            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        time.sleep(1)
        run("wineboot", "-i", timeout=300)
        print(f"portable zip: {os.path.getsize(ZIP):,} bytes; installer: "
              f"{os.path.getsize(SETUP):,} bytes")
        check_portable_zip()
        check_portable_font_command()
        check_per_user_install()
        check_all_users_install()
        check_hot_key_taken()
    finally:
        run("wineserver", "-k")
        xvfb.terminate()
    return summary("install")


if __name__ == "__main__":
    sys.exit(main())
