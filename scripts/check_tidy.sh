#!/usr/bin/env bash
# Runs the curated clang-tidy checks (.clang-tidy) over every source file of a
# configured build; any finding fails.
set -euo pipefail
cd "$(dirname "$0")/.."
build="${1:-build/dev}"
if ! run-clang-tidy -p "$build" -quiet 'src/.*\.cpp$' >"$build/clang-tidy.log" 2>&1; then
  sed 's/\x1b\[[0-9;]*m//g' "$build/clang-tidy.log" | grep -E -A3 "(warning|error):" >&2 || true
  echo "clang-tidy: findings above (full log: $build/clang-tidy.log)" >&2
  exit 1
fi
echo "clang-tidy: clean"
