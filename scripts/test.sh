#!/usr/bin/env bash
# Builds and runs every test: the format and clang-tidy checks; the unit
# tests; the same under AddressSanitizer
# and UndefinedBehaviorSanitizer; the Windows build's unit tests under Wine;
# the end-to-end tests that drive the real quvex.exe under Wine and Xvfb; and
# the release artefacts, installed, used and removed in a fresh Wine prefix.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh

jobs=$(nproc)
echo "== style"
scripts/check_format.sh

for preset in dev sanitize; do
  echo "== $preset"
  cmake --preset "$preset" >/dev/null
  cmake --build --preset "$preset" -j "$jobs"
  ctest --preset "$preset" -j "$jobs"
done
scripts/check_tidy.sh build/dev

echo "== Word documents (quvex-cli and LibreOffice)"
python3 tests/e2e/word.py build/dev/src/quvex-cli

echo "== mingw (Windows build, tests under Wine)"
export WINEPREFIX="$PWD/build/wineprefix" WINEDEBUG=-all
cmake --preset mingw >/dev/null
cmake --build --preset mingw -j "$jobs"
wineboot -i >/dev/null 2>&1 || true
ctest --preset mingw  # one at a time: parallel Wine starts in one prefix race

echo "== end to end (quvex.exe under Wine and Xvfb)"
python3 tests/e2e/e2e.py build/mingw/bin/quvex.exe build/dev/src/quvex-cli
python3 tests/e2e/direct.py build/mingw/bin/quvex.exe build/dev/src/quvex-cli
python3 tests/e2e/enter_paste.py build/mingw/bin/quvex.exe build/dev/src/quvex-cli
python3 tests/e2e/dpi.py build/mingw/bin/quvex.exe
python3 tests/e2e/legacy.py build/mingw/bin/quvex.exe
python3 tests/e2e/language.py build/mingw/bin/quvex.exe

echo "== release artefacts: portable zip and installer, installed and removed under Wine"
cmake --build --preset mingw --target dist
version=$(sed -n 's/^project(Quvex VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
python3 tests/e2e/install.py build/mingw/dist build/mingw/bin/probe.exe build/dev/src/quvex-cli "$version"
