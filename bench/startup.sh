#!/usr/bin/env bash
# Start-up of the dialer (exec to the keypad window shown) against the minimal
# Qt window program, both offscreen, in the same run: median wall time and
# peak resident memory over N runs each.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${BUILD:-build}
runs=${RUNS:-20}
home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
export QT_QPA_PLATFORM=offscreen XDG_RUNTIME_DIR="$home"
# A settings file, so that the first-run notice does not hold the start-up.
printf '[ModemCodes]\r\nCommPort=1\r\n' >"$home/pivdorpr.ini"

measure() {
  local times=() mems=()
  for _ in $(seq "$runs"); do
    local start end
    # time's own report goes to a file: the program's stderr is silenced.
    # Its wall time has 10 ms steps, too coarse here; the shell's clock has
    # microseconds.
    start=$EPOCHREALTIME
    /usr/bin/time -f "%M" -o "$home/time.out" "$@" >/dev/null 2>&1
    end=$EPOCHREALTIME
    times+=("$(awk -v a="$start" -v b="$end" 'BEGIN {printf "%.4f", b - a}')")
    mems+=("$(tail -1 "$home/time.out")")
  done
  local t m
  t=$(printf '%s\n' "${times[@]}" | sort -n | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}')
  m=$(printf '%s\n' "${mems[@]}" | sort -n | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}')
  echo "$t $m"
}

read -r base_t base_m < <(measure "$build/bench/minimal_window_probe")
read -r dial_t dial_m < <(PIVDOR_EXIT_WHEN_SHOWN=1 measure "$build/app/pivdorpr" --dir "$home")
echo "minimal Qt window: ${base_t}s, ${base_m} KiB peak"
echo "pivdorpr:          ${dial_t}s, ${dial_m} KiB peak"
awk -v a="$dial_t" -v b="$base_t" -v c="$dial_m" -v d="$base_m" \
  'BEGIN {printf "ratio: time %.2fx, memory %.2fx (goal: at most 1.5x each)\n", a/b, c/d}'
