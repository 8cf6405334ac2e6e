#!/usr/bin/env bash
# Capture on sway (wlroots), headless: a number highlighted in a GTK entry
# (Wayland) and in an xterm (XWayland) is dialled, from the keypad's F4 and
# from the dial shortcut; a highlight left in a third program is not. The dialer's windows run on XWayland and capture
# through the compositor's own protocols; the modem simulator's log judges.
# sway refuses to run as root: as root the test runs it in a user namespace.
# Usage: sway_capture_test.sh PIVDORPR PIVDOR_MODEM
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../support/private_desktop.sh"

if [[ "${1:-}" != --inside ]]; then
  private_desktop_needs sway swaymsg Xwayland xdotool xterm wl-paste
  /usr/bin/python3 -c 'import gi; gi.require_version("Gtk", "3.0"); from gi.repository import Gtk' \
    2>/dev/null || { echo "skipped: python3-gi with GTK 3 missing"; exit 77; }
  # The about box is read as a screen reader reads it.
  private_desktop_needs dbus-launch
  [[ -x /usr/libexec/at-spi-bus-launcher ]] && /usr/bin/python3 -c 'import pyatspi' 2>/dev/null ||
    { echo "skipped: at-spi2-core or python3-pyatspi missing"; exit 77; }
  private_desktop_begin
  if [[ $(id -u) -eq 0 ]]; then
    namespace=(unshare --user --map-user=1000 --map-group=1000 --keep-caps --net --fork --kill-child)
    "${namespace[@]}" true 2>/dev/null || { echo "skipped: no user namespace for sway"; exit 77; }
    "${namespace[@]}" bash "$0" --inside "$1" "$2" "$tmp"
  else
    bash "$0" --inside "$1" "$2" "$tmp"
  fi
  exit
fi

pivdorpr=$2
modem=$3
tmp=$4
pids=()
trap 'for ((i = ${#pids[@]} - 1; i >= 0; i--)); do kill "${pids[$i]}" 2>/dev/null || true; done; wait' EXIT
export XDG_RUNTIME_DIR="$tmp/run"
unset DISPLAY WAYLAND_DISPLAY QT_QPA_PLATFORM

fail() {
  echo "$1" >&2
  for f in "$tmp"/dialer*.out "$tmp/sway.log"; do
    [[ -s "$f" ]] && { echo "--- $f" >&2; tail -n 20 "$f" >&2; }
  done
  exit 1
}

printf '%s\n' "output HEADLESS-1 resolution 1280x1024 position 0 0" "xwayland force" >"$tmp/sway.conf"
WLR_BACKENDS=headless WLR_LIBINPUT_NO_DEVICES=1 WLR_RENDERER=pixman \
  sway -c "$tmp/sway.conf" >"$tmp/sway.log" 2>&1 &
pids+=($!)
sway_up() { compgen -G "$XDG_RUNTIME_DIR/sway-ipc.*.sock" >/dev/null && compgen -G "$XDG_RUNTIME_DIR/wayland-?" >/dev/null; }
if ! private_desktop_wait 100 sway_up; then
  echo "skipped: sway did not start here:"
  tail -n 5 "$tmp/sway.log"
  exit 77
fi
SWAYSOCK=$(compgen -G "$XDG_RUNTIME_DIR/sway-ipc.*.sock" | head -n1)
WAYLAND_DISPLAY=$(basename "$(compgen -G "$XDG_RUNTIME_DIR/wayland-?" | head -n1)")
export SWAYSOCK WAYLAND_DISPLAY
# The X display sway's XWayland listens on, as sway's own programs see it.
swaymsg exec "echo \$DISPLAY >$tmp/x-display" >/dev/null
private_desktop_wait 100 test -s "$tmp/x-display" || fail "sway names no X display"
export DISPLAY=$(cat "$tmp/x-display")

focused_pid() {
  swaymsg -t get_tree | /usr/bin/python3 -c '
import json, sys
def walk(n):
    if n.get("focused"):
        print(n.get("pid", 0)); sys.exit()
    for c in n.get("nodes", []) + n.get("floating_nodes", []):
        walk(c)
walk(json.load(sys.stdin))'
}
focused_is() { [[ "$(focused_pid)" == "$1" ]]; }
focus() {
  swaymsg "[pid=$1] focus" >/dev/null
  private_desktop_wait 100 focused_is "$1"
}
# What a Wayland program would read as the highlighted text: the test goes
# on once the compositor has it, not after some time.
primary_is() { [[ "$(timeout 5 wl-paste --primary --no-newline 2>/dev/null)" == "$1" ]]; }
primary_becomes() { private_desktop_wait 100 primary_is "$1"; }

# One line of text in a GTK entry on Wayland, highlighted in part (LENGTH > 0)
# or with the caret at START.
start_gtk() {
  GDK_BACKEND=wayland /usr/bin/python3 "$here/gtk_line_edit.py" "Call 555-1234 ext 99" "$1" "$2" \
    >"$tmp/gtk.out" 2>&1 &
  gtk=$!
  pids+=($gtk)
  private_desktop_wait 200 grep -q ready "$tmp/gtk.out" || fail "the GTK entry did not come up"
}

# An xterm on XWayland whose first line the user highlights (a triple click).
start_xterm() {
  xterm -geometry 60x4+0+0 -fn fixed -e sh -c \
    "printf 'Call 555-1234 ext 99 about the order\nFax 555-9876\n'; exec sleep 600" &
  term=$!
  pids+=($term)
  local window=""
  for _ in $(seq 200); do
    window=$(xdotool search --onlyvisible --pid "$term" 2>/dev/null | head -n1) && [[ -n "$window" ]] && break
    sleep 0.1
  done
  [[ -n "$window" ]] || fail "xterm did not map"
  focus "$term" || fail "xterm did not take the focus"
  xdotool mousemove --window "$window" 20 8 click --repeat 3 --delay 60 1
}

# A dialer of its own for each case (NAME), with its modem; Auto Hilight on
# when MODE is 1. It starts before the other programs: the headless sway has
# no input devices, and the dialer's virtual keyboard is the seat's only
# keyboard, without which no program gets the keyboard focus or highlights.
start_dialer() {
  name=$1
  local dir="$tmp/program-$name"
  mkdir -p "$dir"
  printf '%s\r\n' "[ModemCodes]" "CommPort=1" "BaudSpeed=3" "Parity=0" "DataBits=3" "StopBits=0" \
    "InitString=AT" "[Pivdor]" "AutoConnect=0" "Notify=0" "HilightMode=$2" \
    "[Ports]" "COM1=$tmp/modem-$name" >"$dir/pivdorpr.ini"
  "$modem" --link "$tmp/modem-$name" --log "$tmp/modem-$name.log" >/dev/null 2>&1 &
  modem_pid=$!
  pids+=($modem_pid)
  private_desktop_wait 300 test -e "$tmp/modem-$name" || fail "pivdor-modem did not start"
  "$pivdorpr" --dir "$dir" >"$tmp/dialer-$name.out" 2>&1 &
  dialer=$!
  pids+=($dialer)
  local keypad=""
  for _ in $(seq 300); do
    keypad=$(xdotool search --onlyvisible --pid "$dialer" --name '^Pivdor Pro$' 2>/dev/null | head -n1) &&
      [[ -n "$keypad" ]] && break
    sleep 0.1
  done
  [[ -n "$keypad" ]] || fail "the keypad window did not map"
}

# The user comes to the dialer and presses F4 (the collapsed keypad's dial).
dial_from_keypad() {
  focus "$dialer" || fail "the keypad window did not take the focus"
  xdotool key F4
}
# The dial commands the modem received in the current case.
dials() { grep '^ATD' "$tmp/modem-$name.log" 2>/dev/null || true; }
dialled() { [[ -n "$(dials)" ]]; }
# Some visible window matches: xdotool search ARGS.
shown() { [[ -n "$(xdotool search --onlyvisible "$@" 2>/dev/null)" ]]; }
stop() { kill "$@" 2>/dev/null || true; wait "$@" 2>/dev/null || true; }
end_case() { stop "$@" "$dialer" "$modem_pid"; }

# Copy the selection: the GTK entry's highlight.
start_dialer gtk-highlight 0
start_gtk 5 8
primary_becomes "555-1234" || fail "the GTK entry's highlight is not the primary selection"
dial_from_keypad
private_desktop_wait 200 dialled || fail "nothing dialled from the GTK entry"
[[ "$(dials)" == "ATDT5551234" ]] || fail "GTK entry, copy the selection: $(dials)"
end_case "$gtk"

# A highlight left in the GTK entry, then another program (an xterm with
# nothing highlighted) before the dialer: nothing is dialled.
start_dialer third-program 0
start_gtk 5 8
primary_becomes "555-1234" || fail "the GTK entry's highlight is not the primary selection"
xterm -geometry 60x4+0+0 -fn fixed -e sh -c "echo nothing here; exec sleep 600" &
term=$!
pids+=($term)
private_desktop_wait 200 shown --pid "$term" ||
  fail "xterm did not map"
focus "$term" || fail "xterm did not take the focus"
dial_from_keypad
private_desktop_wait 100 shown --name '^Pivdor Error' ||
  fail "no message after a dial with the highlight in a third program"
[[ -z "$(dials)" ]] || fail "a third program's highlight was dialled: $(dials)"
end_case "$term" "$gtk"

# Auto Hilight: the caret's whole line, selected by keys in the GTK entry.
start_dialer gtk-line 1
start_gtk 7 0
dial_from_keypad
private_desktop_wait 200 dialled || fail "nothing dialled from the GTK entry's line"
[[ "$(dials)" == "ATDT555123499" ]] || fail "GTK entry, select the line: $(dials)"
end_case "$gtk"

# The dial shortcut (sway's bindsym runs the command; there is no key to
# press here): the running copy captures from the GTK entry, the window the
# user is in, without the user coming to the keypad.
start_dialer shortcut 0
start_gtk 5 8
primary_becomes "555-1234" || fail "the GTK entry's highlight is not the primary selection"
timeout 30 "$pivdorpr" --dir "$tmp/program-shortcut" --dial-selection >"$tmp/dialer-shortcut-hand.out" 2>&1 ||
  fail "pivdorpr --dial-selection failed"
private_desktop_wait 200 dialled || fail "nothing dialled by the dial shortcut"
[[ "$(dials)" == "ATDT5551234" ]] || fail "the dial shortcut: $(dials)"
end_case "$gtk"

# The dial shortcut with Auto Hilight: the line is selected by keys in the
# window the user is in.
start_dialer shortcut-line 1
start_gtk 7 0
timeout 30 "$pivdorpr" --dir "$tmp/program-shortcut-line" --dial-selection \
  >"$tmp/dialer-shortcut-line-hand.out" 2>&1 || fail "pivdorpr --dial-selection failed"
private_desktop_wait 200 dialled || fail "nothing dialled by the dial shortcut's line"
[[ "$(dials)" == "ATDT555123499" ]] || fail "the dial shortcut, select the line: $(dials)"
end_case "$gtk"

# A terminal gets no keys: its highlighted line is taken as it stands.
start_dialer xterm 1
start_xterm
primary_becomes "Call 555-1234 ext 99 about the order" ||
  fail "the xterm's highlight is not the primary selection"
dial_from_keypad
private_desktop_wait 200 dialled || fail "nothing dialled from the xterm"
[[ "$(dials)" == "ATDT555123499" ]] || fail "xterm: $(dials)"
end_case "$term"
# The about box names the display and the capture path.
eval "$(dbus-launch --sh-syntax)"
pids+=("$DBUS_SESSION_BUS_PID")
/usr/libexec/at-spi-bus-launcher --launch-immediately >/dev/null 2>&1 &
pids+=($!)
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
start_dialer about 0
focus "$dialer" || fail "the keypad window did not take the focus"
xdotool key alt+h
xdotool key a
private_desktop_wait 200 shown --name '^About Pivdor Pro$' || fail "no about box"
# The label that starts "Linux version", as the dialer's accessible tree has it.
display_line() {
  /usr/bin/python3 -c '
import pyatspi, sys
def walk(acc):
    for i in range(acc.childCount):
        child = acc.getChildAtIndex(i)
        if child is None:
            continue
        if (child.name or "").startswith("Linux version"):
            print(child.name); sys.exit()
        walk(child)
for app in pyatspi.Registry.getDesktop(0):
    if app is not None and app.name == "pivdorpr":
        walk(app)' 2>/dev/null
}
names_route() { [[ "$(display_line)" == *"  -  XWayland (wlroots capture)" ]]; }
private_desktop_wait 100 names_route || fail "the about box says: $(display_line)"
end_case

echo "sway: the GTK entry's and the xterm's highlight dialled (F4 and the dial shortcut)," \
  "a third program's refused; the about box names the wlroots capture"
