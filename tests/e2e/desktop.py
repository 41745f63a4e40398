"""What the checks that drive Windows programs under Wine share: commands run
on one Xvfb display and Wine prefix, the windows shown there, waiting for the
program, and the tally of checks."""

import os
import subprocess
import time

ENV = dict(os.environ, WINEDEBUG="-all")
failures = []


def use(display, prefix):
    ENV.update(DISPLAY=display, WINEPREFIX=os.path.abspath(prefix))


def run(*args, timeout=120):
    # Windows programs write their code page, not UTF-8: a stray byte is no error.
    return subprocess.run(args, env=ENV, capture_output=True, text=True, errors="replace",
                          timeout=timeout).stdout


def check(name, got, expected):
    ok = got == expected
    print(("ok   " if ok else "FAIL ") + name + ("" if ok else f": got {got!r}, expected {expected!r}"))
    if not ok:
        failures.append(name)


def wait(what, condition, timeout=30.0):
    end = time.time() + timeout
    while time.time() < end:
        if condition():
            return
        time.sleep(0.2)
    raise SystemExit(f"timed out waiting for {what}")


def visible(name):
    return run("xdotool", "search", "--onlyvisible", "--name", f"^{name}$").split()


def window_rect(name):
    """left, top, right, bottom of the shown window with that title."""
    out = run("xdotool", "getwindowgeometry", visible(name)[0])
    x, y = (int(v) for v in out.split("Position: ")[1].split(" ")[0].split(","))
    w, h = (int(v) for v in out.split("Geometry: ")[1].split()[0].split("x"))
    return x, y, x + w, y + h


def summary(what):
    print(f"{len(failures)} failed" if failures else f"all {what} checks passed")
    return 1 if failures else 0
