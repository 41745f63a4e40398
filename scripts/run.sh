#!/usr/bin/env bash
# Builds quvex.exe and starts it under Wine, in a Wine virtual desktop so that
# the tray and the window frames show. Without a display it starts a virtual
# one (Xvfb) and says where. `scripts/run.sh cli ARGS...` runs the
# command-line tool instead.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
jobs=$(nproc)

if [ "${1:-}" = "cli" ]; then
  shift
  cmake --preset dev >/dev/null
  cmake --build --preset dev -j "$jobs" --target quvex-cli
  exec build/dev/src/quvex-cli "$@"
fi

cmake --preset mingw >/dev/null
cmake --build --preset mingw -j "$jobs" --target quvex fonts
export WINEPREFIX="${WINEPREFIX:-$PWD/build/wineprefix}" WINEDEBUG=-all
if [ -z "${DISPLAY:-}" ]; then
  export DISPLAY=:55
  Xvfb "$DISPLAY" -screen 0 1024x768x24 >/dev/null 2>&1 &
  echo "No display: started Xvfb on $DISPLAY (look with: import -display $DISPLAY -window root shot.png)"
  sleep 1
fi
wineboot -i >/dev/null 2>&1 || true
exec wine explorer /desktop=quvex,1024x768 build/mingw/bin/quvex.exe
