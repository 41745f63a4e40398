#!/usr/bin/env bash
# Builds Quvex and runs it. Until the Windows program exists this runs the
# command-line tool on a short demo: typing on each layout and exporting.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
cmake --preset dev >/dev/null
cmake --build --preset dev -j "$(nproc)" --target quvex-cli
cli=build/dev/src/quvex-cli

if (($#)); then
  exec "$cli" "$@"
fi
demo() {
  echo "\$ quvex-cli $*"
  "$cli" "$@"
}
demo type --layout latin 'kwrdystan' --caret
demo type --layout latin 'kwrdystan' --unicode
demo type --layout standard 'lhk' --key=shift+space 'fhc' --unicode
demo type --layout alik 'fb 2024' --unicode
