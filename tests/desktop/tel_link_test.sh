#!/usr/bin/env bash
# A tel: link opened the way a browser opens it (xdg-open, with the installed
# desktop entry as the scheme's handler) dials through pivdor-modem: the
# first link starts the dialer, detached from the caller, the second is
# handed to the running copy.
# Usage: tel_link_test.sh PIVDORPR PIVDOR_MODEM DESKTOP_FILE
set -euo pipefail
pivdorpr=$1
modem=$2
desktop_file=$3
source "$(dirname "$0")/../support/private_desktop.sh"
private_desktop_needs Xvfb xdg-open xdg-mime

# The dialers xdg-open started are no children of this script.
extra_cleanup() { pkill -TERM -f -- "--dir $tmp/" 2>/dev/null; }
private_desktop_begin
mkdir -p "$tmp/program" "$tmp/bin" "$tmp/data/applications" "$tmp/config"

start_xvfb 1024x768x24
start_modem "$tmp/modem" --log "$tmp/modem.log"

printf '%s\r\n' "[ModemCodes]" "CommPort=1" "BaudSpeed=3" "Parity=0" "DataBits=3" \
  "StopBits=0" "[Ports]" "COM1=$tmp/modem" >"$tmp/program/pivdorpr.ini"

# The entry's own Exec line ("pivdorpr %u") finds this stand-in on PATH,
# which runs the built dialer in the test's program directory.
cat >"$tmp/bin/pivdorpr" <<WRAPPER
#!/bin/sh
exec "$pivdorpr" --dir "$tmp/program" "\$@"
WRAPPER
chmod +x "$tmp/bin/pivdorpr"
cp "$desktop_file" "$tmp/data/applications/pivdorpr.desktop"

export PATH="$tmp/bin:$PATH" XDG_DATA_HOME="$tmp/data" XDG_DATA_DIRS="$tmp/data"
export XDG_CONFIG_HOME="$tmp/config" XDG_RUNTIME_DIR="$tmp/run"
export QT_QPA_PLATFORM=xcb
unset WAYLAND_DISPLAY PIVDOR_HOME PIVDOR_PORTS BROWSER
xdg-mime default pivdorpr.desktop x-scheme-handler/tel
[[ "$(xdg-mime query default x-scheme-handler/tel)" == "pivdorpr.desktop" ]]

wait_for_dial() {
  for _ in $(seq 600); do
    grep -q "^ATD.*$1" "$tmp/modem.log" 2>/dev/null && return 0
    sleep 0.1
  done
  echo "no dial of $1 reached the modem; its log:" >&2
  cat "$tmp/modem.log" >&2 || true
  return 1
}

fail() {
  echo "FAILED: $*" >&2
  exit 1
}
# The first link hands whoever opened it back its terminal: xdg-open (which
# waits for its handler here) ends once the dialer has the number, and the
# dialer runs on, detached, in a session of its own.
timeout 120 xdg-open "tel:555-1234" >"$tmp/first.out" 2>&1 ||
  fail "xdg-open ended with $? ($(cat "$tmp/first.out"))"
dialer=$(pgrep -f -- "--dir $tmp/program" | head -n1) || fail "no dialer runs after the first link"
[[ $(ps -o sid= -p "$dialer" | tr -d ' ') == "$dialer" ]] || fail "the dialer shares its caller's session"
for fd in 0 1 2; do
  [[ $(readlink "/proc/$dialer/fd/$fd") == /dev/null ]] ||
    fail "the dialer's descriptor $fd is $(readlink "/proc/$dialer/fd/$fd")"
done
wait_for_dial 5551234

# A first start that fails before it has the number (its control libraries
# missing) tells its caller so, and the caller ends with 1.
mkdir -p "$tmp/broken/system"
printf '[Setup]\r\nSystemDirectory=%s\r\n' "$tmp/broken/system" >"$tmp/broken/pivdorpr.ini"
status=0
timeout 120 "$pivdorpr" --dir "$tmp/broken" tel:555-4321 >"$tmp/broken.out" 2>&1 || status=$?
[[ $status == 1 ]] && grep -q "did not start" "$tmp/broken.out" ||
  fail "a failed start ended with $status ($(cat "$tmp/broken.out"))"

# A local number without phone-context, as browsers pass it, to the running copy.
xdg-open "tel:555-9876" >/dev/null 2>&1 &
wait_for_dial 5559876
echo "tel: links dialled"
