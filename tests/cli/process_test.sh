#!/usr/bin/env bash
# quvex-cli as a whole process: what only the real standard streams show (a
# full disk, a reader that goes away, a directory given as input).
# usage: process_test.sh QUVEX_CLI
set -uo pipefail
cli=$1
failures=0

expect() {  # NAME EXPECTED-STATUS ACTUAL-STATUS ERR-FILE
  local lines
  lines=$(wc -l <"$4")
  if [[ $3 -ne $2 || $lines -ne 1 ]]; then
    echo "FAIL $1: status $3 (expected $2), $lines lines on standard error:" >&2
    cat "$4" >&2
    failures=$((failures + 1))
  fi
}

err=$(mktemp)
trap 'rm -f "$err"' EXIT

printf '4A\n' | "$cli" export --hex >/dev/full 2>"$err"
expect "a full disk" 1 $? "$err"

# More than a pipe holds, to a reader that stops after ten bytes.
yes 4A | head -n 200000 | "$cli" export --hex 2>"$err" | head -c 10 >/dev/null
expect "a closed pipe" 1 "${PIPESTATUS[2]}" "$err"

"$cli" export "$(dirname "$err")" >/dev/null 2>"$err"
expect "a directory as input" 2 $? "$err"

printf 'ب\xD8\n' | "$cli" import >/dev/null 2>"$err"
expect "invalid UTF-8" 2 $? "$err"
grep -q "line 1, column 2" "$err" || { echo "FAIL invalid UTF-8 not placed: $(cat "$err")" >&2; failures=$((failures + 1)); }

exit $((failures > 0))
