#!/usr/bin/env bash
# Prints, for a build directory whose last ctest pass failed, the failed
# tests and the last lines of each one's output, so that the end of a long
# run says what failed without scrolling back through both passes.
#
#   failed_tests.sh BUILD_DIR [LINES]
set -uo pipefail
dir=$1
lines=${2:-40}
list="$dir/Testing/Temporary/LastTestsFailed.log"
log="$dir/Testing/Temporary/LastTest.log"
[[ -s $list ]] || exit 0
echo "== failed in $dir:"
while IFS=: read -r _ name; do
  echo "-- $name (last $lines lines of its output)"
  # A test's section runs from its "Testing:" line to its "end time:" line.
  awk -v name="$name" '
    $0 ~ "^[0-9]+/[0-9]+ Testing: " && substr($0, index($0, "Testing: ") + 9) == name { inside = 1 }
    inside { print }
    inside && index($0, "\"" name "\" end time:") == 1 { inside = 0 }
  ' "$log" | tail -n "$lines"
done <"$list"
