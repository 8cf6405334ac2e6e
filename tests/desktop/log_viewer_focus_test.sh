#!/usr/bin/env bash
# After each of the log viewer's dialogs and message boxes the keyboard is
# back in the viewer, under openbox, driven with real keys: the Clear Log
# question; Open, Font and Print Setup cancelled; Save As with the question
# after it; Open of what cannot be read ("Error on Open").
# Usage: log_viewer_focus_test.sh PIVDORPR
set -euo pipefail
pivdorpr=$1
source "$(dirname "$0")/../support/private_desktop.sh"
private_desktop_needs Xvfb openbox xdotool

private_desktop_begin
mkdir -p "$tmp/program" "$tmp/config"
printf '%s\r\n' "[ModemCodes]" "CommPort=1" "[Pivdor]" >"$tmp/program/pivdorpr.ini"
printf '%s\r\n' \
  "Mar 04 1997 Tu  02:41:07 PM  00:12:05  5550142         John Smith" \
  "Mar 05 1997 We  09:00:00 AM  00:01:00  5550199         Mary Jones" >"$tmp/program/pivdorpr.log"
mkfifo "$tmp/program/pipe.log"

start_xvfb 1024x768x24
start_openbox
export XDG_CONFIG_HOME="$tmp/config" XDG_RUNTIME_DIR="$tmp/run" QT_QPA_PLATFORM=xcb
unset WAYLAND_DISPLAY PIVDOR_HOME PIVDOR_PORTS
"$pivdorpr" --dir "$tmp/program" >"$tmp/dialer.out" 2>&1 &
pids+=($!)

active_id() { xdotool getactivewindow 2>/dev/null || true; }
active_name() { xdotool getactivewindow getwindowname 2>/dev/null || true; }
is_active_name() { [[ "$(active_name)" == "$1" ]]; }
viewer_active() { [[ "$(active_id)" == "$viewer" ]]; }
# A box of the viewer's is active: neither the viewer nor the keypad window,
# whose name the boxes share.
box_active() {
  local id
  id=$(active_id)
  [[ -n "$id" && "$id" != "$viewer" && "$id" != "$keypad" ]]
}
keys() { xdotool key --delay 60 "$@"; }

fail() {
  echo "$1; the active window is '$(active_name)' ($(active_id)), the viewer $viewer" >&2
  exit 1
}

private_desktop_wait 150 is_active_name "Pivdor Pro" || { echo "no keypad window" >&2; exit 1; }
keypad=$(active_id)
keys F3
viewer=""
private_desktop_wait 100 is_active_name "PIVDORPR.LOG" || fail "F3 showed no log viewer"
viewer=$(active_id)

back_in_viewer() { private_desktop_wait 50 viewer_active || fail "after $1"; }
wait_for_box() { private_desktop_wait 50 box_active || fail "no box for $1"; }

# Each case: the keys that open the dialog, its title, the keys that answer it.
dialog_case() {
  local what=$1 open=$2 title=$3
  shift 3
  keys $open
  private_desktop_wait 50 is_active_name "$title" || fail "$what did not open '$title'"
  keys "$@"
  back_in_viewer "$what"
}

keys alt+f c
wait_for_box "Clear Log"
keys n
back_in_viewer "the Clear Log question answered No"

dialog_case "Open cancelled" "alt+f o" "Open Log..." Escape
dialog_case "Font cancelled" "alt+w f" "Font" Escape
dialog_case "Print Setup cancelled" "alt+f r" "Print Setup" Escape

keys alt+f a
private_desktop_wait 50 is_active_name "Save Log As..." || fail "Save As did not open its dialog"
keys ctrl+a
xdotool type --delay 20 "$tmp/program/saved1.log"
keys Return
wait_for_box "the question after Save As"
keys y
back_in_viewer "Save As and its question"
private_desktop_wait 50 is_active_name "SAVED1.LOG" || fail "Save As showed no saved log"
keys alt+f o
private_desktop_wait 50 is_active_name "Open Log..." || fail "Open did not open its dialog"
keys ctrl+a
xdotool type --delay 20 "$tmp/program/pipe.log"
keys Return
wait_for_box "Error on Open"
keys Return
back_in_viewer "the Error on Open message"

echo "the keyboard came back to the viewer after every dialog and box"
