#!/usr/bin/env bash
# The timer bar as a dock under openbox: during a call it reserves its strip
# at the top edge (and at the bottom after F5), stays off task bars, and a
# maximised window leaves its strip free.
# Usage: dock_strut_test.sh PIVDORPR PIVDOR_MODEM
set -euo pipefail
pivdorpr=$1
modem=$2
source "$(dirname "$0")/../support/private_desktop.sh"
private_desktop_needs Xvfb openbox xprop xdotool wmctrl xwininfo xterm

private_desktop_begin
mkdir -p "$tmp/program" "$tmp/config"
export XDG_RUNTIME_DIR="$tmp/run" XDG_CONFIG_HOME="$tmp/config"
unset WAYLAND_DISPLAY PIVDOR_HOME PIVDOR_PORTS

start_xvfb 1280x1024x24
start_openbox
start_modem "$tmp/modem"
printf '%s\r\n' "[ModemCodes]" "CommPort=1" "BaudSpeed=3" "Parity=0" "DataBits=3" \
  "StopBits=0" "[Pivdor]" "AutoConnect=0" "Notify=0" "TimerPosition=1" \
  "[Ports]" "COM1=$tmp/modem" >"$tmp/program/pivdorpr.ini"

QT_QPA_PLATFORM=xcb "$pivdorpr" --dir "$tmp/program" 5551234 >"$tmp/dialer.out" 2>&1 &
dialer=$!
pids+=($dialer)

fail() {
  echo "$1" >&2
  cat "$tmp/dialer.out" >&2
  exit 1
}

# The bar is the dialer's window that carries a strut.
bar=$(strut_window_of "$dialer" 400) || true
[[ -n "$bar" ]] || fail "no window of the dialer reserves a strip"

# left, right, top, bottom, then the edges' extents
strut() { xprop -id "$bar" _NET_WM_STRUT_PARTIAL | sed 's/.*= //; s/,//g'; }
height=$(xwininfo -id "$bar" | awk '/Height:/ {print $2}')
bar_y() { xwininfo -id "$bar" | awk '/Absolute upper-left Y:/ {print $4}'; }
# At the edge itself, not under its own strip where openbox now and then
# places a new window.
at_edge() {
  for _ in $(seq 50); do
    [[ "$(bar_y)" == "$1" ]] && return 0
    sleep 0.1
  done
  return 1
}
at_edge 0 || fail "the bar stands at $(bar_y), not at the top edge"
read -r _ _ top bottom _ _ _ _ top_start top_end _ _ <<<"$(strut)"
[[ "$top" == "$height" && "$bottom" == 0 ]] || fail "top strip $top/$bottom, bar height $height"
[[ "$top_start" == 0 && "$top_end" == 1279 ]] || fail "strip spans $top_start-$top_end"
xprop -id "$bar" _NET_WM_STATE | grep -q _NET_WM_STATE_SKIP_TASKBAR || fail "bar in task bars"
xprop -id "$bar" _NET_WM_STATE | grep -q _NET_WM_STATE_SKIP_PAGER || fail "bar in pagers"
xprop -id "$bar" _NET_WM_WINDOW_TYPE | grep -q _NET_WM_WINDOW_TYPE_NORMAL ||
  fail "the bar's window type changed"

# No shell in it to retitle it; found by its process, whatever its title.
xterm -T maxed -geometry 80x24+100+100 -e sleep 600 &
pids+=($!)
term=""
for _ in $(seq 300); do
  term=$(xdotool search --onlyvisible --pid "${pids[-1]}" 2>/dev/null | head -n1) && [[ -n "$term" ]] && break
  sleep 0.1
done
[[ -n "$term" ]] || fail "xterm did not map"
# Managed once openbox has framed it; only then can it be maximised.
for _ in $(seq 300); do
  xprop -id "$term" _NET_FRAME_EXTENTS 2>/dev/null | grep -q '= ' && break
  sleep 0.1
done
wmctrl -i -r "$term" -b add,maximized_vert,maximized_horz
frame_top() {
  # The frame's top edge: the client's top less openbox's title bar.
  local y extents
  y=$(xwininfo -id "$term" | awk '/Absolute upper-left Y:/ {print $4}')
  extents=$(xprop -id "$term" _NET_FRAME_EXTENTS | sed 's/.*= //; s/,//g')
  read -r _ _ et _ <<<"$extents"
  echo $((y - et))
}
frame_bottom() {
  local y h extents
  y=$(xwininfo -id "$term" | awk '/Absolute upper-left Y:/ {print $4}')
  h=$(xwininfo -id "$term" | awk '/Height:/ {print $2}')
  extents=$(xprop -id "$term" _NET_FRAME_EXTENTS | sed 's/.*= //; s/,//g')
  read -r _ _ _ eb <<<"$extents"
  echo $((y + h + eb))
}
ok=""
# On a loaded machine the window manager can take its time: ask again now
# and then.
for i in $(seq 300); do
  [[ "$(frame_top)" -ge "$top" && "$(frame_top)" -le $((top + 2)) ]] && ok=1 && break
  ((i % 50 == 0)) && wmctrl -i -r "$term" -b add,maximized_vert,maximized_horz
  sleep 0.1
done
[[ -n "$ok" ]] || fail "maximised window starts at $(frame_top), under a bar of $top"

# F5 on the bar docks it at the bottom edge; the strip follows.
# Never --sync: on a loaded machine it can wait past the test's time.
xdotool windowactivate "$bar" >/dev/null 2>&1 || true
sleep 0.5
xdotool key --window "$bar" F5
moved=""
for _ in $(seq 300); do
  read -r _ _ top bottom _ _ _ _ _ _ bstart bend <<<"$(strut)"
  [[ "$top" == 0 && "$bottom" == "$height" ]] && moved=1 && break
  sleep 0.1
done
[[ -n "$moved" ]] || fail "strip after F5: top $top bottom $bottom"
at_edge $((1024 - height)) || fail "the bar stands at $(bar_y), not at the bottom edge"
[[ "$bstart" == 0 && "$bend" == 1279 ]] || fail "bottom strip spans $bstart-$bend"
wmctrl -i -r "$term" -b remove,maximized_vert,maximized_horz
wmctrl -i -r "$term" -b add,maximized_vert,maximized_horz
ok=""
for i in $(seq 300); do
  [[ "$(frame_bottom)" -le $((1024 - height)) ]] && ok=1 && break
  ((i % 50 == 0)) && wmctrl -i -r "$term" -b add,maximized_vert,maximized_horz
  sleep 0.1
done
[[ -n "$ok" ]] || fail "maximised window ends at $(frame_bottom), over a bottom bar of $height"
echo "timer bar strip reserved at both edges"
