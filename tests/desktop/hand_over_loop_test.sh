#!/usr/bin/env bash
# Numbers handed over from second starts reach the modem as one dial command
# each, whatever the keypad window's state, the modem's pace and the call
# before (hand_over_loop says how). HAND_OVERS sets the count (default 40,
# two rounds of every case).
# Usage: hand_over_loop_test.sh PIVDORPR HAND_OVER_LOOP
set -euo pipefail
pivdorpr=$1
loop=$2
source "$(dirname "$0")/../support/private_desktop.sh"
private_desktop_needs Xvfb openbox xdotool xterm

private_desktop_begin
mkdir -p "$tmp/config"
export XDG_CONFIG_HOME="$tmp/config" QT_QPA_PLATFORM=xcb
unset WAYLAND_DISPLAY PIVDOR_HOME PIVDOR_PORTS

start_xvfb 1024x768x24
start_openbox
"$loop" "$pivdorpr" "${HAND_OVERS:-40}"
