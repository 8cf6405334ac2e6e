#!/usr/bin/env bash
# The dialer on XWayland inside a headless GNOME session (mutter): a number
# highlighted in a GTK entry on Wayland, then one in an xterm on XWayland,
# is captured by F4 in the collapsed keypad and dialled (the modem's log
# judges), and one in a GTK entry by the dial shortcut; during the call the
# timer bar stands at the top edge and its strip stays reserved, also from a
# maximised window. Keys come from mutter's own
# remote-desktop keyboard, as a user's would. 77 (skipped, with the reason)
# when a program is missing or mutter cannot start here.
# Usage: mutter_test.sh PIVDORPR PIVDOR_MODEM
set -euo pipefail
pivdorpr=$1
modem=$2
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../support/private_desktop.sh"

# mutter takes the first X display free from :0 and the sockets that go with
# it. As root (CI) it gets a network namespace of its own (the abstract
# sockets) and a folder of sockets of its own, and so meets no other test's
# X server; the lock files stay shared, so that display numbers never clash.
# An ordinary user shares them (in a user namespace every file of root's
# would belong to nobody, and the dialer rightly distrusts such folders): the
# lock files keep the servers apart, and mutter says which display it took.
case "${PIVDOR_MUTTER_STAGE:-}" in
  "")
    private_desktop_needs mutter Xwayland dbus-run-session unshare xdotool xprop xwininfo xclip \
      xterm wmctrl
    if ! /usr/bin/python3 -c 'import gi; gi.require_version("Gtk", "3.0")
from gi.repository import Gtk' 2>/dev/null; then
      echo "skipped: GTK 3 for Debian's python3 missing (python3-gi, gir1.2-gtk-3.0)"
      exit 77
    fi
    if [[ $(id -u) -ne 0 ]]; then
      PIVDOR_MUTTER_STAGE=session exec dbus-run-session -- bash "$0" "$@" 2>&1 </dev/null
    fi
    if ! unshare --mount --net --fork true 2>/dev/null; then
      echo "skipped: no private namespaces here (unshare --mount --net)"
      exit 77
    fi
    PIVDOR_MUTTER_STAGE=namespace exec unshare --mount --net --fork bash "$0" "$@" </dev/null
    ;;
  namespace)
    # Made as the X servers make it, should this be the first one here.
    [[ -d /tmp/.X11-unix ]] || mkdir -m 1777 /tmp/.X11-unix
    mount -t tmpfs -o mode=1777 tmpfs /tmp/.X11-unix ||
      { echo "skipped: no private X socket folder"; exit 77; }
    # A session bus of its own: mutter owns its names there.
    PIVDOR_MUTTER_STAGE=session exec dbus-run-session -- bash "$0" "$@" 2>&1
    ;;
esac

private_desktop_begin
export HOME="$tmp/home" XDG_RUNTIME_DIR="$tmp/run" XDG_CONFIG_HOME="$tmp/config"
mkdir -p "$HOME" "$XDG_CONFIG_HOME" "$tmp/program"
unset DISPLAY WAYLAND_DISPLAY XAUTHORITY QT_QPA_PLATFORM PIVDOR_HOME PIVDOR_PORTS

skip() {
  echo "skipped: $1"
  tail -n 15 "$tmp/mutter.log" 2>/dev/null || true
  exit 77
}
fail() {
  echo "$1" >&2
  local f
  for f in dialer.out modem.log gtk.out mutter.log; do
    [[ -s "$tmp/$f" ]] && { echo "--- $f" >&2; tail -n 30 "$tmp/$f" >&2; }
  done
  exit 1
}

mutter --headless --wayland --wayland-display=pivdor-wayland --virtual-monitor 1280x1024 \
  >"$tmp/mutter.log" 2>&1 &
pids+=($!)
private_desktop_wait 300 grep -q "Using public X11 display" "$tmp/mutter.log" ||
  skip "mutter started no XWayland"
display=$(sed -n 's/.*Using public X11 display \(:[0-9]*\).*/\1/p' "$tmp/mutter.log" | head -n1)
private_desktop_wait 300 compgen -G "$XDG_RUNTIME_DIR/.mutter-Xwaylandauth.*" >/dev/null ||
  skip "mutter wrote no XWayland authority"
XAUTHORITY=$(compgen -G "$XDG_RUNTIME_DIR/.mutter-Xwaylandauth.*" | head -n1)
export DISPLAY=$display WAYLAND_DISPLAY=pivdor-wayland XAUTHORITY
private_desktop_wait 300 openbox_manages || skip "mutter manages no X screen"

coproc user { exec /usr/bin/python3 -B "$here/mutter_user.py" 2>&1; }
pids+=($user_PID)
answer=""
read -r -t 30 answer <&"${user[0]}" || true
[[ "$answer" == ready ]] || skip "no keyboard through mutter's remote desktop: ${answer:-no answer}"
press() {
  echo "key $1" >&"${user[1]}"
  answer=""
  read -r -t 30 answer <&"${user[0]}" || true
  [[ "$answer" == done ]] || fail "key $1: ${answer:-no answer}"
}

start_modem "$tmp/modem" --log "$tmp/modem.log" --dial-results silent
printf '%s\r\n' "[ModemCodes]" "CommPort=1" "BaudSpeed=3" "Parity=0" "DataBits=3" "StopBits=0" \
  "[Pivdor]" "AutoConnect=0" "Notify=0" "HilightMode=0" "TimerPosition=1" \
  "[Ports]" "COM1=$tmp/modem" >"$tmp/program/pivdorpr.ini"

decimal() { printf '%d' "$1" 2>/dev/null; }
active_is() {
  local active
  active=$(xprop -root _NET_ACTIVE_WINDOW 2>/dev/null | sed -n 's/.*# //p')
  [[ -n "$active" && "$(decimal "$active")" == "$1" ]]
}
# As a task switcher asks mutter; the user's keys then go there.
activate() {
  local _
  for _ in 1 2 3; do
    xdotool windowactivate "$1" >/dev/null 2>&1 || true
    private_desktop_wait 50 active_is "$1" && return 0
  done
  fail "mutter never made window $1 active"
}
primary_is() { [[ "$(timeout 5 xclip -o -selection primary 2>/dev/null)" == "$1" ]]; }
dialled() { grep -q "^$1" "$tmp/modem.log" 2>/dev/null; }
window_y() { xwininfo -id "$1" | awk '/Absolute upper-left Y:/ {print $4}'; }

dialer_connected() { xwininfo -root -children | grep -q ' 1x1+-10+-10 '; }
bar_at_top() { [[ "$(window_y "$bar")" == 0 ]]; }
work_top() { xprop -root _NET_WORKAREA | sed 's/.*= //; s/,//g' | awk '{print $2}'; }
work_below_bar() { [[ "$(work_top)" == "$height" ]]; }

dialer=""
start_dialer() {
  # Qt chooses its platform itself: X11 (XWayland) whenever an X display is there.
  "$pivdorpr" --dir "$tmp/program" >"$tmp/dialer.out" 2>&1 &
  dialer=$!
  pids+=($dialer)
  keypad=""
  for _ in $(seq 300); do
    keypad=$(xdotool search --onlyvisible --pid "$dialer" --name '^Pivdor Pro$' 2>/dev/null |
      head -n1) && [[ -n "$keypad" ]] && break
    sleep 0.1
  done
  [[ -n "$keypad" ]] || fail "the keypad never showed"
  # Its own X connection, which follows the active window, opens once the
  # keypad is painted: its unmapped utility window says it has.
  private_desktop_wait 300 dialer_connected || fail "the dialer never opened its X connection"
}
stop_dialer() {
  kill "$dialer" 2>/dev/null || true
  wait "$dialer" 2>/dev/null || true
}

# 1. A Wayland program: mutter offers its highlight to X programs as PRIMARY.
start_dialer
GDK_BACKEND=wayland NO_AT_BRIDGE=1 /usr/bin/python3 -B "$here/gtk_entry.py" 555-1234 >"$tmp/gtk.out" 2>&1 &
pids+=($!)
private_desktop_wait 300 grep -q highlighted "$tmp/gtk.out" || fail "the GTK entry never became active"
private_desktop_wait 300 primary_is 555-1234 || fail "mutter did not offer the GTK highlight as PRIMARY"
activate "$keypad"
press 0xffc1 # F4
private_desktop_wait 300 dialled ATDT5551234 || fail "the GTK entry's number was not dialled"

# The timer bar of the call: at the top edge, its strip reserved.
bar=$(strut_window_of "$dialer" 300) || true
[[ -n "$bar" ]] || fail "no window of the dialer reserves a strip"
height=$(xwininfo -id "$bar" | awk '/Height:/ {print $2}')
private_desktop_wait 50 bar_at_top ||
  fail "the bar stands at y=$(window_y "$bar"), not at the top edge"
# A dock, and still given the keyboard for its recipient field when it asks.
private_desktop_wait 50 active_is "$bar" || fail "mutter did not make the bar active"
read -r _ _ top _ <<<"$(xprop -id "$bar" _NET_WM_STRUT_PARTIAL | sed 's/.*= //; s/,//g')"
[[ "$top" == "$height" ]] || fail "the bar of $height reserves a top strip of $top"
private_desktop_wait 50 work_below_bar ||
  fail "mutter's work area starts at $(work_top), not below the bar's $height"
stop_dialer

# 2. An X program on XWayland: the dialer asks mutter to make it active again.
start_dialer
xterm -geometry 40x4+300+300 -e sh -c 'echo 555-9876; exec sleep 600' &
pids+=($!)
term=""
for _ in $(seq 300); do
  term=$(xdotool search --onlyvisible --pid "${pids[-1]}" 2>/dev/null | head -n1) &&
    [[ -n "$term" ]] && break
  sleep 0.1
done
[[ -n "$term" ]] || fail "the xterm never showed"
activate "$term"
# A triple click highlights the whole line, as a user selects it.
for _ in 1 2 3; do
  xdotool mousemove --window "$term" 30 8 click --repeat 3 --delay 80 1 >/dev/null 2>&1 || true
  private_desktop_wait 30 primary_is 555-9876 && break
done
primary_is 555-9876 || fail "the xterm did not highlight its line"
activate "$keypad"
press 0xffc1 # F4
private_desktop_wait 300 dialled ATDT5559876 || fail "the xterm's number was not dialled"

# A maximised window leaves the bar's strip free.
wmctrl -i -r "$term" -b add,maximized_vert,maximized_horz
frame_top() {
  local y extents et
  y=$(window_y "$term")
  extents=$(xprop -id "$term" _NET_FRAME_EXTENTS 2>/dev/null | sed 's/.*= //; s/,//g')
  read -r _ _ et _ <<<"$extents"
  echo $((y - ${et:-0}))
}
ok=""
for i in $(seq 300); do
  [[ "$(frame_top)" -ge "$height" ]] && [[ "$(xwininfo -id "$term" | awk '/Height:/ {print $2}')" -gt 500 ]] &&
    ok=1 && break
  ((i % 50 == 0)) && wmctrl -i -r "$term" -b add,maximized_vert,maximized_horz
  sleep 0.1
done
[[ -n "$ok" ]] || fail "a maximised window starts at $(frame_top), under the bar of $height"
stop_dialer

# 3. The dial shortcut while the Wayland program is the active window: its
# highlight, without a trip to the keypad.
start_dialer
GDK_BACKEND=wayland NO_AT_BRIDGE=1 /usr/bin/python3 -B "$here/gtk_entry.py" 555-4321 \
  >"$tmp/gtk.out" 2>&1 &
pids+=($!)
private_desktop_wait 300 grep -q highlighted "$tmp/gtk.out" || fail "the second GTK entry never became active"
private_desktop_wait 300 primary_is 555-4321 || fail "mutter did not offer the second GTK highlight"
timeout 30 "$pivdorpr" --dir "$tmp/program" --dial-selection >"$tmp/handed.out" 2>&1 ||
  fail "pivdorpr --dial-selection failed: $(cat "$tmp/handed.out")"
private_desktop_wait 300 dialled ATDT5554321 || fail "the shortcut did not dial the GTK entry's number"
stop_dialer
echo "mutter: the GTK entry's and the xterm's numbers dialled, by the keypad and by the shortcut;" \
  "the bar at its edge, its strip free"
