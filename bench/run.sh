#!/usr/bin/env bash
# Builds the benchmarks and the dialer optimised (in build-bench/ unless
# BUILD names another directory), runs every measurement and prints a summary.
#   CALL_SECONDS  length of the timed call (default 60)
#   WAIT_SECONDS  length of the measured wait (default 10)
#   CALLS         calls of the latency probe (default 200)
#   RUNS          start-ups per program for startup.sh (default 20)
#   A11Y_WALK_ROWS  rows a screen reader's client walks in the log viewer
#                   (bench/a11y_log_walk.py); unset, the walk is left out: a
#                   million rows take about 15 minutes
# The figures are as noisy as the machine is busy: run it on a quiet one.
set -euo pipefail
cd "$(dirname "$0")/.."
export BUILD=${BUILD:-build-bench}
jobs=${JOBS:-2}

bash scripts/deps.sh --bench
cmake -S . -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=Release -DPIVDOR_BENCH=ON >/dev/null
targets=(pivdorpr pivdor-modem pty_dial_timer pivdor-szdd)
[[ -f /usr/include/X11/extensions/Xdamage.h ]] && targets+=(x_start_timer x_typed_dial_timer)
for src in bench/*_bench.cpp bench/*_probe.cpp; do targets+=("$(basename "${src%.cpp}")"); done
nice cmake --build "$BUILD" -j"$jobs" --target "${targets[@]}" >/dev/null

runtime=$(mktemp -d)
trap 'rm -rf "$runtime"' EXIT
export XDG_RUNTIME_DIR="$runtime" QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen}
summary=()
section() { printf '\n== %s\n' "$1"; }

section "in-process probe (no windows): call path against a pseudo-terminal"
latency=$("$BUILD/bench/call_latency_probe" "${CALLS:-200}" 2>/dev/null)
echo "$latency"
summary+=("$(grep -E 'floor, slave -> master \(poll\)|port closed|BUSY written' <<<"$latency")")

section "in-process probe: CPU over a timed call"
timed=$("$BUILD/bench/timed_call_cpu_probe" "${CALL_SECONDS:-60}" 2>/dev/null)
echo "$timed"
summary+=("$timed")
if command -v xvfb-run >/dev/null; then
  timed=$(QT_QPA_PLATFORM=xcb xvfb-run -a "$BUILD/bench/timed_call_cpu_probe" "${CALL_SECONDS:-60}" \
    2>/dev/null)
  echo "under Xvfb: $timed"
  summary+=("under Xvfb: $timed")
fi

section "in-process probe: CPU during a wait"
wait=$("$BUILD/bench/wait_cpu_probe" "${WAIT_SECONDS:-10}" 2>/dev/null)
echo "$wait"
summary+=("$wait")

section "log viewer on a big log"
viewer=$("$BUILD/bench/log_viewer_open_probe" "${LOG_ENTRIES:-1000000}" 2>/dev/null)
echo "$viewer"
summary+=("$viewer")
appended=$("$BUILD/bench/log_append_probe" "${LOG_ENTRIES:-1000000}" 2>/dev/null)
echo "$appended"
summary+=("$appended")
unopened=$(RUNS=3 ENTRIES="${LOG_ENTRIES:-1000000}" bash bench/logged_call_unopened.sh) || true
echo "$unopened"
summary+=("$unopened")
if [[ -n ${A11Y_WALK_ROWS:-} ]]; then
  walked=$(/usr/bin/python3 bench/a11y_log_walk.py "$BUILD/app/pivdorpr" \
    "${LOG_ENTRIES:-1000000}" "$A11Y_WALK_ROWS")
  echo "$walked"
  summary+=("$walked")
fi

section "pure functions (Google Benchmark)"
for exe in "$BUILD"/bench/*_bench; do "$exe" --benchmark_min_time=0.2 2>/dev/null; done

section "SZDD expansion, file to file"
szdd=$(bash bench/szdd_file.sh)
echo "$szdd"
summary+=("$szdd")

section "start-up offscreen, exec to exit once shown"
if grep -q PIVDOR_EXIT_WHEN_SHOWN app/*.cpp; then
  started=$(bash bench/startup.sh)
  echo "$started"
  summary+=("$started")
else
  echo "skipped: the dialer does not end by itself once shown (PIVDOR_EXIT_WHEN_SHOWN)"
fi

section "the whole program, timed from outside (Xvfb + openbox)"
whole=$(bash bench/program.sh)
echo "$whole"
summary+=("$whole")

section "summary ($(nproc) cores, load $(cut -d' ' -f1-3 /proc/loadavg))"
printf '%s\n' "${summary[@]}"
