#!/usr/bin/env bash
# The dial shortcut as a desktop runs it: a number highlighted in an xterm is
# dialled by `pivdorpr --dial-selection` without the user coming to the
# dialer, whether a copy runs already (it is handed the request) or not (the
# copy started captures first; it is started here by the desktop entry's
# action). While the shortcut's Ctrl is still held, nothing is captured and
# nothing dialled; once it is let go, the number is.
# Usage: dial_selection_test.sh PIVDORPR PIVDOR_MODEM DESKTOP_FILE
set -euo pipefail
pivdorpr=$1
modem=$2
desktop_file=$3
source "$(dirname "$0")/../support/private_desktop.sh"
private_desktop_needs Xvfb openbox xdotool xclip xprop xterm

private_desktop_begin
mkdir -p "$tmp/config"
export XDG_RUNTIME_DIR="$tmp/run" XDG_CONFIG_HOME="$tmp/config" QT_QPA_PLATFORM=xcb
unset WAYLAND_DISPLAY PIVDOR_HOME PIVDOR_PORTS

start_xvfb 1280x1024x24
start_openbox

fail() {
  echo "FAILED: $*" >&2
  local f
  for f in "$tmp"/*.out "$tmp"/*/modem.log; do
    [[ -e "$f" ]] && { echo "--- $f" >&2; cat "$f" >&2; }
  done
  exit 1
}

# No shell in it that could retitle it: the window is found by its process.
# Away from the screen's edges, where the dialers' timer bars dock.
xterm -T fixedtitle -geometry 60x4+100+400 -fn fixed -e sh -c \
  "printf 'Call 555-1234 today\nFax 555-9876\n'; exec sleep 600" &
pids+=($!)
terminal=""
for _ in $(seq 300); do
  terminal=$(xdotool search --onlyvisible --pid "${pids[-1]}" 2>/dev/null | head -n1) &&
    [[ -n "$terminal" ]] && break
  sleep 0.1
done
[[ -n "$terminal" ]] || fail "xterm did not map"

# A program directory with a modem of its own, logging what it is sent.
# Usage: program_dir NAME
program_dir() {
  mkdir -p "$tmp/$1"
  start_modem "$tmp/$1/modem" --log "$tmp/$1/modem.log" --dial-results silent
  printf '%s\r\n' "[ModemCodes]" "CommPort=1" "BaudSpeed=3" "Parity=0" "DataBits=3" \
    "StopBits=0" "InitString=AT" "ResetString=ATZ" "[Pivdor]" "AutoConnect=0" "Notify=0" \
    "[Ports]" "COM1=$tmp/$1/modem" >"$tmp/$1/pivdorpr.ini"
}

# The terminal active, row ROW (0 the first) highlighted by a triple click,
# as the user leaves it before pressing the shortcut.
# Usage: highlight ROW TEXT
highlight() {
  local _
  xdotool windowactivate --sync "$terminal" || fail "the terminal could not be activated"
  for _ in $(seq 5); do
    # Clicks within the terminal's double-click time of the last ones would
    # go on with that highlight.
    sleep 0.6
    xdotool mousemove --window "$terminal" 20 $((2 + 13 * $1 + 6)) click --repeat 3 --delay 60 1
    private_desktop_wait 20 primary_is "$2" && return 0
  done
  fail "the terminal's highlight is \"$(xclip -o -selection primary 2>/dev/null)\", not \"$2\""
}
primary_is() { [[ "$(timeout 5 xclip -o -selection primary 2>/dev/null)" == "$1" ]]; }

dialled() { grep -q "^ATD.*$2" "$tmp/$1/modem.log" 2>/dev/null; }
wait_for_dial() { private_desktop_wait 300 dialled "$1" "$2" || fail "$1: $2 was not dialled"; }

# The case's dialer (the last process started) ends, its call with it.
end_dialer() {
  kill "${pids[-1]}" 2>/dev/null || true
  wait "${pids[-1]}" 2>/dev/null || true
}

# A dialer that runs, its keypad window up.
# Usage: start_dialer NAME
start_dialer() {
  "$pivdorpr" --dir "$tmp/$1" >"$tmp/$1.out" 2>&1 &
  pids+=($!)
  timeout 60 xdotool search --sync --onlyvisible --pid "${pids[-1]}" --name '^Pivdor Pro$' \
    >/dev/null || fail "$1: the keypad window did not come up"
}

# No copy runs: the copy the shortcut starts captures, then runs on. The
# command is the desktop entry's action, its "pivdorpr" this stand-in.
action=$(sed -n '/^\[Desktop Action dial-selection\]$/,/^\[/s/^Exec=//p' "$desktop_file")
[[ -n "$action" ]] || fail "the desktop entry offers no dial-selection action"
mkdir -p "$tmp/bin"
printf '#!/bin/sh\nexec "%s" "$@"\n' "$pivdorpr" >"$tmp/bin/pivdorpr"
chmod +x "$tmp/bin/pivdorpr"
program_dir first
highlight 0 "Call 555-1234 today"
PATH="$tmp/bin:$PATH" PIVDOR_HOME="$tmp/first" sh -c "exec $action" >"$tmp/first.out" 2>&1 &
pids+=($!)
wait_for_dial first 5551234
end_dialer

# A copy runs: the shortcut's copy hands the request over and ends at once;
# the text is the terminal's, though the dialer's keypad came up last.
program_dir running
start_dialer running
highlight 1 "Fax 555-9876"
timeout 30 "$pivdorpr" --dir "$tmp/running" --dial-selection >"$tmp/handed.out" 2>&1 ||
  fail "the handing copy ended with $?"
wait_for_dial running 5559876
end_dialer

# The shortcut's Ctrl still held: nothing is taken until it is let go.
program_dir held
start_dialer held
highlight 0 "Call 555-1234 today"
xdotool keydown ctrl
timeout 30 "$pivdorpr" --dir "$tmp/held" --dial-selection >"$tmp/held-handed.out" 2>&1 ||
  fail "the handing copy ended with $?"
sleep 1.5
if dialled held 5551234; then
  xdotool keyup ctrl
  fail "dialled while Ctrl was held"
fi
xdotool keyup ctrl
wait_for_dial held 5551234
echo "highlighted numbers dialled by the shortcut"
