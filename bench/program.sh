#!/usr/bin/env bash
# The whole dialer timed from outside, where a user feels it, each against a
# floor measured in the same run on a private Xvfb with openbox:
#   start-up: exec until the keypad window is mapped and first painted (an X
#             client watching MapNotify and Damage), peak memory and threads,
#             against a minimal Qt window (menu bar, widget, three buttons),
#             and against the splash floor: the same window shown once a
#             painted splash of its own has been seen, as the dialer does;
#   dial:     a number handed over by a second start until the first byte of
#             the initialisation on a pseudo-terminal, first and later dials,
#             and "BUSY" from the modem until the first byte of the hang-up,
#             against a minimal Qt dialer doing the same through QSerialPort
#             (its second start hands the number over through a plain socket
#             before any Qt object exists; an extra row gives the same floor
#             handing over through a whole QApplication and QLocalSocket);
#   typed:    the number typed into the keypad (F5, the digits, Return)
#             through XTest until the first byte, and "BUSY" until the timer
#             bar's next Damage event, against the minimal dialer's field and
#             its label repainted;
#   CPU:      the dialer over a timed call (the bar repainted every second).
# Runs alternate between the program and its floor. Medians, with the
# spread from the lowest to the highest quarter.
#   BUILD (build-bench), RUNS (start-ups, 15), DIAL_RUNS (4), DIALS (5),
#   TYPED_RUNS (20: each typed row has at least that many samples),
#   TYPED_DIALS (3), CALL_SECONDS (30)
#   COMPARE_DIALER  another build of the dialer (an older commit's, say):
#                   timed in the same alternation, each row then also gives
#                   its figure and this dialer's ratio to it
set -euo pipefail
cd "$(dirname "$0")/.."
build=${BUILD:-build-bench}
runs=${RUNS:-15}
compare=${COMPARE_DIALER:-}
[[ -z $compare || -x $compare ]] || { echo "COMPARE_DIALER: $compare is not a program" >&2; exit 1; }
for tool in Xvfb openbox; do
  command -v "$tool" >/dev/null || { echo "skipped: $tool missing"; exit 0; }
done

source tests/support/private_desktop.sh
private_desktop_begin
mkdir -p "$tmp/config"
export XDG_RUNTIME_DIR="$tmp/run" XDG_CONFIG_HOME="$tmp/config" QT_QPA_PLATFORM=xcb
unset WAYLAND_DISPLAY PIVDOR_HOME PIVDOR_PORTS
start_xvfb 1280x1024x24
start_openbox

# "median (q1-q3)" of the numbers on stdin.
stats() {
  sort -n | awk '{a[NR]=$1} END {
    if (NR == 0) { print "n/a"; exit }
    q1 = a[int((NR + 3) / 4)]; q3 = a[int((3 * NR + 3) / 4)]
    printf "%.2f (%.2f-%.2f)", a[int((NR + 1) / 2)], q1, q3 }'
}
median() { sort -n | awk '{a[NR]=$1} END { if (NR) printf "%.4f", a[int((NR + 1) / 2)] }'; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { if (b > 0) printf "%.2f", a / b; else print "n/a" }'; }
# With COMPARE_DIALER, a line under a row: the other dialer's figure from
# the numbers in $1 (ours) and $2 (its), one a line.
compared() {
  [[ -n $compare ]] || return 0
  [[ -n $2 ]] || { echo "    against $compare: n/a"; return 0; }
  echo "    against $compare: $(stats <<<"$2"): $(ratio "$(median <<<"$1")" "$(median <<<"$2")")x"
}

# --- start-up ---------------------------------------------------------------
home="$tmp/home"
mkdir -p "$home"
# A settings file, so that the first-run notice does not hold the start-up.
printf '[ModemCodes]\r\nCommPort=1\r\n' >"$home/pivdorpr.ini"
: >"$tmp/floor.start" >"$tmp/ours.start" >"$tmp/other.start" >"$tmp/splash.start"
: >"$tmp/failed.start"
# OUT NAME -- PROGRAM...: one start-up timed into $tmp/OUT.start; one that
# shows no window within the timer's 30 s is counted, not taken as a figure.
start_run() {
  local out=$1 name=$2
  shift 3
  "$build/bench/x_start_timer" "$name" -- "$@" >>"$tmp/$out.start" ||
    echo "$out" >>"$tmp/failed.start"
}
for _ in $(seq "$runs"); do
  start_run floor '^Minimal Qt window$' -- "$build/bench/minimal_window_probe" --stay
  start_run splash '^Minimal Qt window$' -- "$build/bench/minimal_window_probe" --stay --splash
  [[ -z $compare ]] || start_run other '^Pivdor Pro$' -- "$compare" --dir "$home"
  start_run ours '^Pivdor Pro$' -- "$build/app/pivdorpr" --dir "$home"
done
if [[ -s $tmp/failed.start ]]; then
  echo "start-ups that showed no window within 30 s: $(sort "$tmp/failed.start" | uniq -c |
    awk '{printf "%s%s %d", (NR > 1 ? ", " : ""), $2, $1}')"
fi
col() { awk -v c="$1" '{print $c}' "$2"; }
echo "start-up to the window mapped, ms:   pivdorpr $(col 1 "$tmp/ours.start" | stats)," \
  "minimal Qt window $(col 1 "$tmp/floor.start" | stats):" \
  "$(ratio "$(col 1 "$tmp/ours.start" | median)" "$(col 1 "$tmp/floor.start" | median)")x"
compared "$(col 1 "$tmp/ours.start")" "$(col 1 "$tmp/other.start")"
echo "start-up to the first paint, ms:     pivdorpr $(col 2 "$tmp/ours.start" | stats)," \
  "minimal Qt window $(col 2 "$tmp/floor.start" | stats):" \
  "$(ratio "$(col 2 "$tmp/ours.start" | median)" "$(col 2 "$tmp/floor.start" | median)")x"
compared "$(col 2 "$tmp/ours.start")" "$(col 2 "$tmp/other.start")"
for c in 1 2; do
  [[ $c == 1 ]] && what="window mapped" || what="first paint  "
  echo "  the same, $what, against the splash floor $(col $c "$tmp/splash.start" | stats):" \
    "$(ratio "$(col $c "$tmp/ours.start" | median)" "$(col $c "$tmp/splash.start" | median)")x"
done
for c in 5 6; do
  [[ $c == 5 ]] && what="splash mapped, ms:        " || what="splash first painted, ms: "
  echo "$what          $(awk -v c=$c '$c >= 0 {print $c}' "$tmp/ours.start" | stats)," \
    "the splash floor's $(awk -v c=$c '$c >= 0 {print $c}' "$tmp/splash.start" | stats):" \
    "$(ratio "$(awk -v c=$c '$c >= 0 {print $c}' "$tmp/ours.start" | median)" \
      "$(awk -v c=$c '$c >= 0 {print $c}' "$tmp/splash.start" | median)")x"
  compared "$(awk -v c=$c '$c >= 0 {print $c}' "$tmp/ours.start")" \
    "$(awk -v c=$c '$c >= 0 {print $c}' "$tmp/other.start")"
done
echo "peak memory, KiB:                    pivdorpr $(col 3 "$tmp/ours.start" | stats)," \
  "minimal Qt window $(col 3 "$tmp/floor.start" | stats):" \
  "$(ratio "$(col 3 "$tmp/ours.start" | median)" "$(col 3 "$tmp/floor.start" | median)")x"
compared "$(col 3 "$tmp/ours.start")" "$(col 3 "$tmp/other.start")"
echo "threads:                             pivdorpr $(col 4 "$tmp/ours.start" | median)," \
  "minimal Qt window $(col 4 "$tmp/floor.start" | median)"

# --- dial latency -------------------------------------------------------------
: >"$tmp/floor.dial" >"$tmp/ours.dial" >"$tmp/other.dial" >"$tmp/qtfloor.dial"
for _ in $(seq "${DIAL_RUNS:-4}"); do
  "$build/bench/pty_dial_timer" 1 "${DIALS:-5}" "$build/bench/minimal_dialer_probe" \
    >>"$tmp/floor.dial"
  MINIMAL_DIALER_QT_HAND_OVER=1 "$build/bench/pty_dial_timer" 1 "${DIALS:-5}" \
    "$build/bench/minimal_dialer_probe" >>"$tmp/qtfloor.dial"
  [[ -z $compare ]] || "$build/bench/pty_dial_timer" 1 "${DIALS:-5}" "$compare" >>"$tmp/other.dial"
  "$build/bench/pty_dial_timer" 1 "${DIALS:-5}" "$build/app/pivdorpr" >>"$tmp/ours.dial"
done
kind() { awk -v k="$1" '$1 == k {print $2}' "$2"; }
# WHAT KIND RUN: one row of the dial figures of $tmp/{ours,floor,other}.RUN.
dial_row() {
  local ours="$tmp/ours.$3" floor="$tmp/floor.$3"
  echo "$1 pivdorpr $(kind "$2" "$ours" | stats)," \
    "minimal Qt dialer $(kind "$2" "$floor" | stats):" \
    "$(ratio "$(kind "$2" "$ours" | median)" "$(kind "$2" "$floor" | median)")x"
  compared "$(kind "$2" "$ours")" "$(kind "$2" "$tmp/other.$3")"
}
for k in first later busy; do
  case $k in
    first) what="handed-over dial to first byte, first dial, ms:" ;;
    later) what="handed-over dial to first byte, later dials, ms:" ;;
    busy) what="\"BUSY\" to the hang-up's first byte, ms:" ;;
  esac
  dial_row "$what" $k dial
done
for k in first later; do
  echo "  the same, $k dial(s), against the floor handing over through a QApplication:" \
    "$(kind $k "$tmp/qtfloor.dial" | stats):" \
    "$(ratio "$(kind $k "$tmp/ours.dial" | median)" "$(kind $k "$tmp/qtfloor.dial" | median)")x"
done

# --- typed dial ----------------------------------------------------------------
if [[ -x "$build/bench/x_typed_dial_timer" ]]; then
  : >"$tmp/floor.typed" >"$tmp/ours.typed" >"$tmp/other.typed" >"$tmp/failed.typed"
  # OUT NAME EXPAND BUSYWINDOW -- PROGRAM: one typed run into $tmp/OUT.typed;
  # a run whose window never took the focus (it happens under load) is
  # counted, not taken as a figure.
  typed_run() {
    local out=$1 name=$2 expand=$3 busy=$4
    shift 5
    "$build/bench/x_typed_dial_timer" 1 "${TYPED_DIALS:-3}" "$name" "$expand" "$busy" -- "$@" \
      >>"$tmp/$out.typed" || echo "$out" >>"$tmp/failed.typed"
  }
  for _ in $(seq "${TYPED_RUNS:-20}"); do
    typed_run floor '^Minimal dialer$' - same -- "$build/bench/minimal_dialer_probe"
    [[ -z $compare ]] || typed_run other '^Pivdor Pro$' F5 next -- "$compare"
    typed_run ours '^Pivdor Pro$' F5 next -- "$build/app/pivdorpr"
  done
  if [[ -s $tmp/failed.typed ]]; then
    echo "typed runs that failed: $(sort "$tmp/failed.typed" | uniq -c |
      awk '{printf "%s%s %d", (NR > 1 ? ", " : ""), $2, $1}')"
  fi
  for k in typed-first typed-later bar; do
    case $k in
      typed-first) what="typed dial (Return) to first byte, first dial, ms:" ;;
      typed-later) what="typed dial (Return) to first byte, later dials, ms:" ;;
      bar) what="\"BUSY\" to the timer bar repainted, ms:" ;;
    esac
    dial_row "$what" $k typed
  done
else
  echo "typed dial: skipped (x_typed_dial_timer not built: XTest or Damage missing)"
fi

# --- CPU over a timed call -----------------------------------------------------
seconds=${CALL_SECONDS:-30}
call="$tmp/call"
mkdir -p "$call"
modem="$build/tools/modem/pivdor-modem"
start_modem "$call/modem"
# Auto Connect hangs up after the post-dial wait and Auto Timer then times
# the call: the bar counts the seconds.
printf '%s\r\n' "[ModemCodes]" "CommPort=1" "BaudSpeed=3" "Parity=0" "DataBits=3" \
  "StopBits=0" "[Pivdor]" "AutoConnect=1" "AutoTimer=1" "Notify=0" "[Ports]" "COM1=$call/modem" \
  >"$call/pivdorpr.ini"
"$build/app/pivdorpr" --dir "$call" 5551234 >/dev/null 2>&1 &
dialer=$!
pids+=($dialer)
sleep 15
# Nanoseconds on a core, summed over the threads (schedstat is finer than
# the clock ticks of /proc/PID/stat).
cpu_ns() { cat /proc/"$dialer"/task/*/schedstat | awk '{s += $1} END {printf "%d", s}'; }
before=$(cpu_ns)
sleep "$seconds"
after=$(cpu_ns)
awk -v t=$((after - before)) -v s="$seconds" \
  'BEGIN {printf "CPU over a %d-second timed call:     %.3f %% of one core\n", s, 100 * t / 1e9 / s}'
