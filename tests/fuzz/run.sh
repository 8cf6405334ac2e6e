#!/usr/bin/env bash
# Builds the fuzz targets with clang and runs each for SECONDS (default 30).
#   tests/fuzz/run.sh [SECONDS] [TARGET...]
# New inputs go to build-fuzz/corpus/<target>/, never into the seeds; a crash
# leaves its input as build-fuzz/crash-<target>-*: add it to corpus/<target>/
# once the fault is fixed.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
repo="$(cd "$here/../.." && pwd)"
build="${PIVDOR_FUZZ_BUILD:-$repo/build-fuzz}"
seconds="${1:-30}"
shift || true

cmake -S "$here" -B "$build" -G Ninja -DCMAKE_CXX_COMPILER="${CXX:-clang++}" >/dev/null
cmake --build "$build" -j2

if [[ $# -eq 0 ]]; then
  set -- $(cd "$here/corpus" && ls)
fi
status=0
for target in "$@"; do
  echo "== $target: $seconds s"
  mkdir -p "$build/corpus/$target"
  if ! "$build/${target}_fuzz" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
      -print_final_stats=1 -artifact_prefix="$build/crash-$target-" \
      "$build/corpus/$target" "$here/corpus/$target"; then
    echo "== $target FAILED"
    status=1
  fi
done
exit $status
