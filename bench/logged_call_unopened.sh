#!/usr/bin/env bash
# A call logged with L while the log viewer was never opened, timed from
# outside on a private Xvfb with openbox: the dialer on a default log of
# ENTRIES entries dials a number against pivdor-modem, Auto Connect hangs up
# and times the call, and L (Alt+L) on the timer bar logs it. Prints the
# dialer's CPU time and resident size from L until it is idle again (2 s
# later), and the same on a log of 10 entries: the floor. L is Alt+L on the
# bar.
#   BUILD (build-bench), ENTRIES (1000000), RUNS (3)
#   DIALER  the dialer to time (default $BUILD/app/pivdorpr)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${BUILD:-build-bench}
dialer=${DIALER:-$build/app/pivdorpr}
modem=$build/tools/modem/pivdor-modem
source tests/support/private_desktop.sh
private_desktop_needs Xvfb openbox xdotool
private_desktop_begin
export XDG_RUNTIME_DIR="$tmp/run" XDG_CONFIG_HOME="$tmp/config" QT_QPA_PLATFORM=xcb
unset WAYLAND_DISPLAY PIVDOR_HOME PIVDOR_PORTS
mkdir -p "$tmp/config"
start_xvfb 1280x1024x24
start_openbox

cpu_ns() { awk '{s += $1} END {printf "%d", s}' /proc/"$1"/task/*/schedstat; }
rss_kib() { awk '/^VmRSS:/ {print $2}' /proc/"$1"/status; }

# ENTRIES: one logged call; prints "CPU_MS RSS_GROWTH_MIB".
one_call() {
  local dir="$tmp/call-$1-$RANDOM"
  mkdir -p "$dir"
  awk -v n="$1" 'BEGIN { for (i = 0; i < n; i++)
    printf "Mar %02d 1997 Tu  02:41:07 PM  00:12:05  555%07d     RECIPIENT %d\r\n", i % 28 + 1, i, i }' \
    >"$dir/pivdorpr.log"
  # On disk before the call: the entry's fdatasync would write it out else.
  sync "$dir/pivdorpr.log"
  start_modem "$dir/modem"
  printf '%s\r\n' "[ModemCodes]" "CommPort=1" "BaudSpeed=3" "Parity=0" "DataBits=3" \
    "StopBits=0" "[Pivdor]" "AutoConnect=1" "AutoTimer=1" "Notify=0" "[Ports]" \
    "COM1=$dir/modem" >"$dir/pivdorpr.ini"
  "$dialer" --dir "$dir" 5551234 >/dev/null 2>&1 &
  local pid=$!
  pids+=($pid)
  # Auto Connect waits at least 8 s after the dial, then times the call.
  sleep 12
  local cpu0 rss0
  cpu0=$(cpu_ns "$pid")
  rss0=$(rss_kib "$pid")
  # The timer bar: of the dialer's windows, the one as wide as the screen.
  local bar="" w width
  for w in $(xdotool search --onlyvisible --pid "$pid" 2>/dev/null); do
    width=$(xdotool getwindowgeometry "$w" | awk '/Geometry/ {split($2, g, "x"); print g[1]}')
    [[ ${width:-0} -ge 1200 ]] && bar=$w
  done
  [[ -n $bar ]] || { echo "no timer bar" >&2; exit 1; }
  xdotool windowactivate --sync "$bar" 2>/dev/null || true
  sleep 0.5
  cpu0=$(cpu_ns "$pid")
  rss0=$(rss_kib "$pid")
  xdotool key alt+l
  sleep 2
  local lines
  lines=$(wc -l <"$dir/pivdorpr.log")
  [[ $lines -eq $(($1 + 1)) ]] || echo "warning: the log holds $lines lines, not $(($1 + 1))" >&2
  awk -v c="$(($(cpu_ns "$pid") - cpu0))" -v r="$(($(rss_kib "$pid") - rss0))" \
    'BEGIN { printf "%.1f %.1f\n", c / 1e6, r / 1024 }'
  kill "$pid"
  wait "$pid" 2>/dev/null || true
}

: >"$tmp/big" >"$tmp/small"
for _ in $(seq "${RUNS:-3}"); do
  one_call 10 >>"$tmp/small"
  one_call "${ENTRIES:-1000000}" >>"$tmp/big"
done
median() { sort -n | awk '{a[NR]=$1} END { if (NR) printf "%.1f", a[int((NR + 1) / 2)] }'; }
echo "a call logged with the viewer never opened, from L until idle:" \
  "${ENTRIES:-1000000} entries CPU $(awk '{print $1}' "$tmp/big" | median) ms," \
  "resident $(awk '{print $2}' "$tmp/big" | median) MiB more;" \
  "10 entries CPU $(awk '{print $1}' "$tmp/small" | median) ms," \
  "resident $(awk '{print $2}' "$tmp/small" | median) MiB more"
