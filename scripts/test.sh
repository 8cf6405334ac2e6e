#!/usr/bin/env bash
# Sets up and runs every check: the build (warnings are errors), all tests
# (window tests offscreen, X11 tests on their own Xvfb), the format check,
# clang-tidy, and the Qt-free tests and fuzz corpora again under
# AddressSanitizer and UBSan.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
jobs=${PIVDOR_JOBS:-$(nproc)}
source scripts/own_clone.sh
source tests/support/test_environment.sh

bash scripts/deps.sh --test --wayland

cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DPIVDOR_WERROR=ON -DPIVDOR_BENCH=ON \
  -DPIVDOR_TESTS=ON >/dev/null
cmake --build build -j "$jobs"
# Each check runs even when one before it failed, so that a run shows every
# failure; the build alone stops it, since nothing can be checked without it.
failed=()
check() {
  local name=$1
  shift
  "$@" || failed+=("$name")
}

# Never the user's desktop, home or settings: the tests that need X start
# their own server (tests/support/test_environment.sh).
# A test that failed in the parallel pass runs once more alone, on an idle
# machine: one that then passes is named as flaky at the end (a timing test
# that the load of the parallel pass starved), one that fails again fails
# the run.
failed_dirs=()
flaky=()
run_ctest() {
  local dir=$1
  shift
  (test_environment_begin && cd "$dir" && env "$@" ctest --output-on-failure -j "$jobs" --timeout 300) &&
    return 0
  bash scripts/failed_tests.sh "$dir" >"$dir/first-pass-failures.txt"
  local first
  first=$(cut -d: -f2 "$dir/Testing/Temporary/LastTestsFailed.log" 2>/dev/null | tr '\n' ' ')
  echo "Running the failed tests again, one at a time: $first" >&2
  if (test_environment_begin && cd "$dir" && env "$@" ctest --output-on-failure --rerun-failed --timeout 300); then
    flaky+=("$dir: $first")
    return 0
  fi
  failed_dirs+=("$dir")
  return 1
}
check tests run_ctest build
check format bash scripts/format.sh --check
check clang-tidy bash scripts/tidy.sh build
# The package from the build the tests ran on (package.sh alone makes its own).
check package bash scripts/package.sh --check build

cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DPIVDOR_QT_FREE_ONLY=ON \
  -DPIVDOR_SANITIZE=ON -DPIVDOR_WERROR=ON >/dev/null
cmake --build build-asan -j "$jobs"
check sanitizers run_ctest build-asan ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 \
  UBSAN_OPTIONS=print_stacktrace=1

for line in "${flaky[@]}"; do
  cat "${line%%:*}/first-pass-failures.txt" >&2
  echo "Flaky (failed in the parallel pass, passed alone) in $line" >&2
done
if [[ ${#failed[@]} -gt 0 ]]; then
  for dir in "${failed_dirs[@]}"; do
    bash scripts/failed_tests.sh "$dir" >&2
  done
  echo "Failed: ${failed[*]} (above)." >&2
  exit 1
fi
echo "All checks passed."
