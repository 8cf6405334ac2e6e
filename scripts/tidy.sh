#!/usr/bin/env bash
# Runs clang-tidy (.clang-tidy) over the program's own sources, from the
# compile commands of a build dir (default build/). Tests, benchmarks, fuzz
# targets and generated moc files are left out. Fails on any finding.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
root=$(pwd)
folders="app|core|installer|log|mempad|platform|tools|ui"
files=$(python3 - "$build/compile_commands.json" "$root" "$folders" <<'PY'
import json, re, sys
entries = json.load(open(sys.argv[1]))
own = re.compile("^" + re.escape(sys.argv[2]) + "/(" + sys.argv[3] + ")/")
for e in entries:
    f = e["file"]
    if own.match(f) and not re.search(r"(_test|_fuzz)\.cpp$", f) and "_autogen/" not in f:
        print(f)
PY
)
log=$(mktemp)
trap 'rm -f "$log"' EXIT
# shellcheck disable=SC2086
if ! run-clang-tidy -quiet -p "$build" -j "${PIVDOR_JOBS:-8}" \
  -header-filter="^${root}/(${folders})/" $files >"$log" 2>&1; then
  grep -v -e 'warnings\? generated\.$' -e '^Suppressed ' -e '^Use -header-filter' \
    -e '^clang-tidy-' -e '^\[' "$log" || true
  echo "clang-tidy found faults (above)." >&2
  exit 1
fi
echo "clang-tidy: clean."
