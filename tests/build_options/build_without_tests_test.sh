#!/usr/bin/env bash
# Configures the source tree with PIVDOR_TESTS=OFF as if GoogleTest, Google
# Benchmark and Qt Test were not installed, and checks what the build would
# make: the two programs, no test or benchmark. A test target added without
# the option's guard fails here, as it would on a machine without GoogleTest.
# Usage: build_without_tests_test.sh SOURCE_DIR CMAKE
set -euo pipefail
source_dir=$1
cmake=$2
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

"$cmake" -S "$source_dir" -B "$tmp" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DPIVDOR_TESTS=OFF -DPIVDOR_BENCH=ON -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON \
  -DCMAKE_DISABLE_FIND_PACKAGE_benchmark=ON -DCMAKE_DISABLE_FIND_PACKAGE_Qt6Test=ON \
  >"$tmp/configure.log" 2>&1 || {
  cat "$tmp/configure.log" >&2
  echo "FAILED: the build without tests does not configure" >&2
  exit 1
}
targets=$(ninja -C "$tmp" -t targets all | sed 's/:.*//')
for program in app/pivdorpr tools/modem/pivdor-modem; do
  grep -qx -- "$program" <<<"$targets" || { echo "FAILED: no $program" >&2; exit 1; }
done
if made=$(grep -E '(_tests|_bench|_probe|fuzz_replay[^/]*)$' <<<"$targets"); then
  echo "FAILED: the build without tests still makes:" >&2
  echo "$made" >&2
  exit 1
fi
echo "the build without tests makes the programs alone"
