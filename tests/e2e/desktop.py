"""What the checks that drive Windows programs under Wine share: commands run
on one Xvfb display and Wine prefix, the windows shown there, waiting for the
program, and the tally of checks."""

import os
import subprocess
import tempfile
import time

ENV = dict(os.environ, WINEDEBUG="-all")
failures = []


def use(prefix):
    ENV.update(WINEPREFIX=os.path.abspath(prefix))


def temp_folder(name):
    """A folder of this run's own for the files a check writes and reads."""
    return tempfile.mkdtemp(prefix=f"quvex-{name}-")


def start_display(size="1024x768"):
    """Xvfb on a display no other program has: the server picks a free one and
    says which (-displayfd), and the commands here use it. Without -noreset
    the server starts over whenever its last client leaves (an xdotool call
    while no Wine program is connected), and the pointer jumps back to the
    middle of the screen, over the program's window, whose hints then take
    the status bar."""
    read, write = os.pipe()
    xvfb = subprocess.Popen(["Xvfb", "-displayfd", str(write), "-screen", "0", size + "x24",
                             "-noreset", "-nolisten", "tcp"],
                            stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, pass_fds=(write,))
    os.close(write)
    number = b""
    with os.fdopen(read, "rb") as told:
        number = told.readline().strip()  # written once the server takes clients
    if not number:
        raise SystemExit("Xvfb did not start: " + xvfb.stderr.read().decode(errors="replace"))
    ENV["DISPLAY"] = ":" + number.decode()
    return xvfb


def run(*args, check=False, timeout=120):
    # Windows programs write their code page, not UTF-8: a stray byte is no error.
    return subprocess.run(args, env=ENV, capture_output=True, text=True, errors="replace",
                          check=check, timeout=timeout).stdout


def xdo(*args):
    return run("xdotool", *args, timeout=60)


def key(*keys, pause=0.15):
    """Each key pressed with no modifier held, a pause after each."""
    for k in keys:
        xdo("key", "--clearmodifiers", k)
        time.sleep(pause)


def check(name, got, expected):
    ok = got == expected
    print(("ok   " if ok else "FAIL ") + name + ("" if ok else f": got {got!r}, expected {expected!r}"))
    if not ok:
        failures.append(name)


def settle(get, want, timeout=10.0):
    """What get() gives once it gives `want`, or what it gives at the deadline."""
    end = time.time() + timeout
    got = get()
    while got != want and time.time() < end:
        time.sleep(0.1)
        got = get()
    return got


def steady_new(get, old, timeout=10.0):
    """What get() gives once it is none of `old` and gives the same twice
    running (drawn whole, not caught halfway), or None at the deadline."""
    end = time.time() + timeout
    seen = get()
    while time.time() < end:
        time.sleep(0.1)
        now = get()
        if now == seen and now not in old:
            return now
        seen = now
    return None


def timed_out(what):
    shot = os.path.join(tempfile.gettempdir(), f"quvex-timeout-{os.getpid()}.png")
    run("import", "-window", "root", shot)  # what it was
    raise SystemExit(f"timed out waiting for {what} (screen: {shot})")


def wait(what, condition, timeout=30.0):
    end = time.time() + timeout
    while time.time() < end:
        if condition():
            return True
        time.sleep(0.1)
    timed_out(what)


def visible(name):
    return run("xdotool", "search", "--onlyvisible", "--name", f"^{name}$").split()


def window_rect(name):
    """left, top, right, bottom of the shown window with that title."""
    out = run("xdotool", "getwindowgeometry", visible(name)[0])
    x, y = (int(v) for v in out.split("Position: ")[1].split(" ")[0].split(","))
    w, h = (int(v) for v in out.split("Geometry: ")[1].split()[0].split("x"))
    return x, y, x + w, y + h


def controls(probe_exe, title):
    """The child windows of a shown window, as probe.exe reads them: (class,
    visible, screen rect, text)."""
    rows = []
    for line in run("wine", probe_exe, "texts", title).splitlines():
        if line.count("\t") < 2:
            continue  # the next line of a multi-line text
        cls, shown, rect, text = (line.split("\t") + [""])[:4]
        rows.append((cls, shown == "1", tuple(int(v) for v in rect.split(",")), text))
    return rows


def _focus_line(probe_exe, tag):
    """The first field after `tag` in what probe.exe says of the focus, or None."""
    for line in run("wine", probe_exe, "focus").splitlines():
        fields = line.split("\t")
        if fields[0] == tag and len(fields) > 1:
            return fields[1]
    return None


def focused(probe_exe):
    """The class of the control that has the keyboard focus ("" for none)."""
    return _focus_line(probe_exe, "focus") or ""


def focused_rect(probe_exe):
    """The screen rectangle of the control that has the keyboard focus, or None."""
    rect = _focus_line(probe_exe, "focusrect")
    return tuple(int(v) for v in rect.split(",")) if rect else None


def active(probe_exe):
    """The title of the active window ("" for none)."""
    return _focus_line(probe_exe, "active") or ""


def click_window(probe_exe, title, dx, dy, timeout=10.0):
    """A click at (dx, dy) in the window with that title, and a wait until
    that window is the active one, so that keys typed next go to it."""
    left, top, _, _ = window_rect(title)
    xdo("mousemove", str(left + dx), str(top + dy), "click", "1")
    wait(f"{title} active", lambda: active(probe_exe) == title, timeout)


def click_into(probe_exe, x, y, cls, timeout=10.0):
    """A click at (x, y), and a wait until a control of class `cls` has the
    keyboard, so that keys typed next go there."""
    xdo("mousemove", str(x), str(y), "click", "1")
    wait(f"the focus in {cls}", lambda: focused(probe_exe) == cls, timeout)


def ink(rect):
    """The share of dark pixels the screen shows in a rectangle: 0 where
    nothing is drawn on the window's face."""
    shot = os.path.join(tempfile.gettempdir(), f"quvex-ink-{os.getpid()}.png")
    run("import", "-window", "root", shot)
    left, top, right, bottom = rect
    return float(run("convert", shot, "-crop",
                     f"{right - left}x{bottom - top}+{left}+{top}", "+repage", "-colorspace",
                     "Gray", "-threshold", "50%", "-format", "%[fx:1-mean]", "info:"))


def summary(what):
    print(f"{len(failures)} failed" if failures else f"all {what} checks passed")
    return 1 if failures else 0
