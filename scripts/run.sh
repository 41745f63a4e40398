#!/usr/bin/env bash
# Builds quvex.exe and starts it under Wine, in a Wine virtual desktop so that
# the tray and the window frames show. Without a display it starts a virtual
# one (Xvfb, on a free display) and says where, and stops it when the program
# ends. `scripts/run.sh cli ARGS...` runs the command-line tool instead, in
# the caller's folder, with nothing but the tool's own output on stdout.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
jobs=$(nproc)

# Installing and building say what they do on stderr: stdout is the program's.
(cd "$root" && scripts/deps.sh) >&2

if [ "${1:-}" = "cli" ]; then
  shift
  (cd "$root" && cmake --preset dev >/dev/null &&
    cmake --build --preset dev -j "$jobs" --target quvex-cli) >&2
  exec "$root/build/dev/src/quvex-cli" "$@"
fi

(cd "$root" && cmake --preset mingw >/dev/null &&
  cmake --build --preset mingw -j "$jobs" --target quvex fonts) >&2
export WINEPREFIX="${WINEPREFIX:-$root/build/wineprefix}" WINEDEBUG=-all
xvfb=""
if [ -z "${DISPLAY:-}" ]; then
  # The server picks a free display and writes its number once it takes clients.
  exec {told}<> <(:)
  Xvfb -displayfd "$told" -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
  xvfb=$!
  trap 'kill "$xvfb" 2>/dev/null || true' EXIT
  read -r -t 30 number <&"$told" || { echo "Xvfb did not start" >&2; exit 1; }
  export DISPLAY=":$number"
  echo "No display: started Xvfb on $DISPLAY (look with: import -display $DISPLAY -window root shot.png)" >&2
fi
wineboot -i >/dev/null 2>&1 || true
cd "$root"
wine explorer /desktop=quvex,1024x768 build/mingw/bin/quvex.exe
