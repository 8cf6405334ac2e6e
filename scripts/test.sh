#!/usr/bin/env bash
# Sets up and runs every check: the build (warnings are errors), all tests
# (window tests offscreen, X11 tests on their own Xvfb), the format check, and
# the Qt-free tests again under AddressSanitizer and UBSan.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
jobs=$(nproc)

bash scripts/deps.sh --test

cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DPIVDOR_WERROR=ON -DPIVDOR_BENCH=ON >/dev/null
cmake --build build -j "$jobs"
# Never touch the user's desktop: the tests that need X start their own server.
(cd build && env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=offscreen \
  ctest --output-on-failure -j "$jobs" --timeout 300)

bash scripts/format.sh --check
bash scripts/package.sh --check

cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DPIVDOR_QT_FREE_ONLY=ON \
  -DPIVDOR_SANITIZE=ON -DPIVDOR_WERROR=ON >/dev/null
cmake --build build-asan -j "$jobs"
(cd build-asan && ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1 \
  ctest --output-on-failure -j "$jobs" --timeout 300)
echo "All checks passed."
