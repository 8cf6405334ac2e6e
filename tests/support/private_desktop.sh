# Sourced by the scripts that run the programs on a desktop of their own, so
# that they never touch the user's display, runtime directory or settings.
#
#   private_desktop_needs TOOL...   exit 77 (skipped) when one is missing
#   private_desktop_begin           $tmp, a clean-up on exit, $tmp/run (0700)
#   start_xvfb [WxHxD]              Xvfb on a free display; exports DISPLAY
#   start_openbox                   openbox, once it manages the screen
#   start_modem LINK [ARGS...]      $modem (pivdor-modem) on a pseudo-terminal
#                                   whose slave it links at LINK
#
# Every process started here, and each one a script adds to `pids`, is
# killed at exit, the last started first. A script that starts processes it
# cannot list (the programs its programs start) defines `extra_cleanup`.

private_desktop_needs() {
  local tool
  for tool in "$@"; do
    command -v "$tool" >/dev/null || { echo "skipped: $tool missing"; exit 77; }
  done
}

private_desktop_begin() {
  tmp=$(mktemp -d)
  pids=()
  trap private_desktop_cleanup EXIT
  mkdir -p "$tmp/run"
  chmod 700 "$tmp/run"
}

private_desktop_cleanup() {
  local i
  for ((i = ${#pids[@]} - 1; i >= 0; i--)); do kill "${pids[$i]}" 2>/dev/null || true; done
  if declare -F extra_cleanup >/dev/null; then extra_cleanup || true; fi
  wait 2>/dev/null || true
  rm -rf "$tmp"
}

# Waits up to TENTHS tenths of a second for COMMAND to succeed.
private_desktop_wait() {
  local tenths=$1 _
  shift
  for _ in $(seq "$tenths"); do
    "$@" && return 0
    sleep 0.1
  done
  return 1
}

start_xvfb() {
  exec 3>"$tmp/display"
  Xvfb -displayfd 3 -nolisten tcp -screen 0 "${1:-1024x768x24}" >/dev/null 2>&1 &
  pids+=($!)
  exec 3>&-
  private_desktop_wait 300 test -s "$tmp/display" || { echo "Xvfb did not start" >&2; exit 1; }
  export DISPLAY=":$(head -n1 "$tmp/display")"
}

# openbox runs its start-up command once it has taken the screen over.
# On a loaded machine openbox now and then fails to open a display that
# answers the next client: it is started again when it has ended.
start_openbox() {
  local wm
  for _ in 1 2 3; do
    rm -f "$tmp/openbox-ready"
    openbox --sm-disable --startup "touch $tmp/openbox-ready" >/dev/null 2>&1 &
    wm=$!
    pids+=("$wm")
    private_desktop_wait 300 openbox_ready_or_gone "$wm" || break
    kill -0 "$wm" 2>/dev/null && break
  done
  test -e "$tmp/openbox-ready" || { echo "openbox did not start" >&2; exit 1; }
  if command -v xprop >/dev/null; then
    private_desktop_wait 300 openbox_manages || { echo "openbox manages no screen" >&2; exit 1; }
  fi
}

openbox_ready_or_gone() { test -e "$tmp/openbox-ready" || ! kill -0 "$1" 2>/dev/null; }

# Prints the window of process PID that reserves a strip (the timer bar),
# waiting up to TENTHS tenths of a second for it; nothing when none does.
strut_window_of() {
  local pid=$1 tenths=$2 w _
  for _ in $(seq "$tenths"); do
    for w in $(xdotool search --pid "$pid" 2>/dev/null); do
      if xprop -id "$w" _NET_WM_STRUT_PARTIAL 2>/dev/null | grep -q '= '; then
        echo "$w"
        return 0
      fi
    done
    sleep 0.1
  done
  return 1
}

openbox_manages() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; }

start_modem() {
  local link=$1
  shift
  "$modem" --link "$link" "$@" >/dev/null 2>&1 &
  pids+=($!)
  private_desktop_wait 300 test -e "$link" || { echo "pivdor-modem did not start" >&2; exit 1; }
}
