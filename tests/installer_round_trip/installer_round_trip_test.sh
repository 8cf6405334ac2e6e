#!/usr/bin/env bash
# The installer from a built distribution into a private drive map, as a user
# runs it: under Xvfb with openbox, every prompt answered with Enter (its
# default). Then every installed file against an independent expander, the
# menu entries through desktop-file-validate, the installed dialer started
# from its menu entry's Exec line, and a second installation over the first.
# Usage: installer_round_trip_test.sh DIST_DIR MSPACK_EXPAND
set -euo pipefail
dist=$1
expand=$2
source "$(dirname "$0")/../support/private_desktop.sh"
private_desktop_needs Xvfb openbox xdotool xprop desktop-file-validate gio

# The installed dialer the menu entry started is no child of this script.
extra_cleanup() { pkill -TERM -f -- "$tmp/" 2>/dev/null; }
private_desktop_begin
fail() { echo "FAILED: $*" >&2; exit 1; }

mkdir -p "$tmp/home" "$tmp/c" "$tmp/expected"
cp -r "$dist" "$tmp/floppy"

# What each compressed file must expand to, by an independent expander.
for f in "$dist"/*_; do
  "$expand" "$f" "$tmp/expected/$(basename "$f")" || fail "libmspack cannot expand $f"
done

start_xvfb 1024x768x24
start_openbox

export HOME="$tmp/home" XDG_DATA_HOME="$tmp/home/data" XDG_CONFIG_HOME="$tmp/home/config"
export XDG_DATA_DIRS="$tmp/home/data" XDG_RUNTIME_DIR="$tmp/run" QT_QPA_PLATFORM=xcb
export PIVDOR_DRIVES="A=$tmp/floppy;C=$tmp/c"
unset WAYLAND_DISPLAY PIVDOR_HOME PIVDOR_PORTS

# Runs the installer (INSTALLER, the distribution's by default) and presses
# Enter in its newest window (the dialog on top) until it ends; TYPE is typed
# into the first prompt before that, and FIRST (a command) is run just before
# the first Enter. EXPECT_STATUS (0 by default) is how it
# must end. What the window manager says of a "SETUP" box goes to
# $tmp/setup-box.txt.
install() {
  "${INSTALLER:-$tmp/floppy/pivsetup}" "$@" >"$tmp/installer.log" 2>&1 &
  local pid=$! window windows typing=${TYPE:-} first=${FIRST:-}
  rm -f "$tmp/setup-box.txt"
  for _ in $(seq 600); do
    kill -0 "$pid" 2>/dev/null || break
    windows=$(xdotool search --onlyvisible --pid "$pid" --name '.' 2>/dev/null || true)
    window=$(tail -n1 <<<"$windows")
    # Return goes to the installer's window that has the focus. A window
    # below a modal question never becomes active: waiting for it (--sync)
    # would cost xdotool's whole time-out.
    if [[ -n $window ]]; then
      if grep -qx -- "$(xdotool getactivewindow 2>/dev/null)" <<<"$windows"; then
        if [[ ! -e $tmp/setup-box.txt && $(xdotool getwindowname "$window" 2>/dev/null) == SETUP ]]; then
          xprop -id "$window" WM_TRANSIENT_FOR _NET_WM_ALLOWED_ACTIONS >"$tmp/setup-box.txt" 2>&1 || true
        fi
        if [[ -n $first ]]; then
          eval "$first"
          first=""
        fi
        if [[ -n $typing ]]; then
          xdotool type --delay 2 -- "$typing" 2>/dev/null || true
          typing=""
        fi
        xdotool key Return 2>/dev/null || true
      else
        xdotool windowactivate "$window" 2>/dev/null || true
      fi
    fi
    sleep 0.2
  done
  if kill -0 "$pid" 2>/dev/null; then
    xdotool search --onlyvisible --pid "$pid" --name '.' getwindowname %@ >&2 || true
    kill "$pid"
    fail "the installer still waits"
  fi
  local status=0
  wait "$pid" || status=$?
  [[ $status -eq ${EXPECT_STATUS:-0} ]] || fail "the installer ended with $status ($(cat "$tmp/installer.log"))"
}

dest="$tmp/c/PIVDORPR"
system="$tmp/c/WINDOWS/SYSTEM"
check_files() {
  local pair name into installed expect
  for pair in PIVDORPR.EX_:PIVDORPR.EXE:D PIVDOR3D.VB_:PIVDOR3D.VBX:S PIVDORCM.VB_:PIVDORCM.VBX:S \
      PIVDORDL.VB_:PIVDORDL.VBX:S PIVDORPR.IN_:PIVDORPR.INI:D PIVDOR.LG_:PIVDOR.LGO:D \
      PIVDORPR.HL_:PIVDORPR.HLP:D FILE_ID.DI_:FILE_ID.DIZ:D README.TX_:README.TXT:D; do
    IFS=: read -r name installed into <<<"$pair"
    [[ $into == D ]] && installed="$dest/$installed" || installed="$system/$installed"
    [[ -f $installed ]] || fail "$installed was not installed"
    expect="$tmp/expected/$name"
    if [[ $installed == *.INI ]]; then
      # The installation adds where the system directory is; a second one
      # keeps the user's file as it is.
      [[ ${1:-} == keep-settings ]] && continue
      grep -qx $'SystemDirectory=.*\r' "$installed" || fail "no SystemDirectory in $installed"
      while IFS= read -r line; do
        grep -qxF -- "$line" "$installed" || fail "$installed lost the line $line"
      done <"$expect"
      continue
    fi
    cmp -s "$expect" "$installed" || fail "$installed differs from $dist/$name"
  done
  [[ -x $dest/PIVDORPR.EXE ]] || fail "the dialer is not executable"
}

menu_entries() { find "$XDG_DATA_HOME/applications" -name '*.desktop' | sort; }
check_menu() {
  local entries
  mapfile -t entries < <(menu_entries)
  [[ ${#entries[@]} -eq 5 ]] || fail "${#entries[@]} menu items: ${entries[*]}"
  ls "$XDG_CONFIG_HOME"/menus/applications-merged/*.menu >/dev/null || fail "no .menu file"
  for f in "${entries[@]}" "$XDG_DATA_HOME"/desktop-directories/*.directory; do
    desktop-file-validate "$f" || fail "$f does not validate"
  done
}

# 1. Both prompts answered with their defaults: A:\ and C:\PIVDORPR.
install
check_files
check_menu
grep -q '^Name=PIVDOR PRO$' "$XDG_DATA_HOME"/desktop-directories/*.directory

# The Setup item starts the installer's copy in the Windows directory, on
# the same drive map and the distribution it was installed from; the help
# item opens the help file in the dialer. Each item shows an icon: the
# dialer's own, installed into the icon theme.
setup_entry=$(grep -l '^Name=Pivdor pro Setup$' $(menu_entries))
grep -q "^Exec=env \"PIVDOR_DRIVES=$PIVDOR_DRIVES\" $tmp/c/WINDOWS/pivsetup.exe $tmp/floppy\$" \
  "$setup_entry" || fail "Setup item: $(grep ^Exec= "$setup_entry")"
for entry in $(menu_entries); do
  grep -q '^Icon=.' "$entry" || fail "no icon in $entry"
done
grep -q '^Icon=pivdorpr$' "$(grep -l '^Name=PIVDOR PRO$' $(menu_entries))" || fail "not the dialer's icon"
[[ -f $XDG_DATA_HOME/icons/hicolor/48x48/apps/pivdorpr.png ]] || fail "no icon in the theme"
cmp -s "$tmp/floppy/pivsetup" "$tmp/c/WINDOWS/pivsetup.exe" || fail "no copy of the installer"
help_entry=$(grep -l '^Name=Help File: PIVDORPR.HLP$' $(menu_entries))
grep -q "^Exec=$dest/PIVDORPR.EXE --show-help $dest/PIVDORPR.HLP\$" "$help_entry" ||
  fail "Help item: $(grep ^Exec= "$help_entry")"

# 2. The dialer from its menu entry, without the drive map: it runs in the
# destination and holds the control libraries of the system directory (open
# from its start, mapped once each is first used).
dialer_entry=$(grep -l '^Name=PIVDOR PRO$' $(menu_entries))
(unset PIVDOR_DRIVES; QT_QPA_PLATFORM=offscreen gio launch "$dialer_entry")
dialer=""
for _ in $(seq 100); do
  dialer=$(pgrep -f -- "$dest/PIVDORPR.EXE" | head -n1) && [[ -n $dialer ]] && break
  sleep 0.1
done
[[ -n $dialer ]] || fail "the menu entry started no dialer"
[[ $(readlink "/proc/$dialer/cwd") == "$dest" ]] || fail "the dialer runs in $(readlink "/proc/$dialer/cwd")"
libraries=""
for _ in $(seq 100); do
  libraries=$({ cat "/proc/$dialer/maps"; find "/proc/$dialer/fd" -type l -exec readlink {} + \
    2>/dev/null; } | grep -c "$system/PIVDOR..\.VBX" || true)
  [[ $libraries -gt 0 ]] && break
  sleep 0.1
done
[[ $libraries -gt 0 ]] || fail "the dialer holds no control library of $system"
# While it runs, its files are in use: Enter takes the question's first
# answer, Abort, and the installation ends unfinished with the dialer intact.
cp "$dest/PIVDORPR.EXE" "$tmp/dialer-before"
EXPECT_STATUS=1 install "$tmp/floppy"
# The in-use question belongs to the installer's window: no minimise, no
# maximise.
grep -q '^WM_TRANSIENT_FOR(WINDOW): window id' "$tmp/setup-box.txt" ||
  fail "the SETUP box is no dialog of the installer: $(cat "$tmp/setup-box.txt" 2>/dev/null)"
grep -qE 'MINIMIZE|MAXIMIZE' "$tmp/setup-box.txt" && fail "the SETUP box offers $(cat "$tmp/setup-box.txt")"
kill -0 "$dialer" 2>/dev/null || fail "the running dialer was stopped"
cmp -s "$tmp/dialer-before" "$dest/PIVDORPR.EXE" || fail "the running dialer was replaced"
ls "$dest" | grep -q '^~PVD' && fail "a temporary file was left: $(ls "$dest")"
kill -TERM "$dialer"
for _ in $(seq 100); do kill -0 "$dialer" 2>/dev/null || break; sleep 0.1; done

# 3. Again over the installed copy from the Setup item (the installer's copy
# on the distribution it came from): only the destination is asked, the
# user's settings stay, the items are replaced.
printf '[Mine]\r\nKept=1\r\n' >>"$dest/PIVDORPR.INI"
INSTALLER=$tmp/c/WINDOWS/pivsetup.exe install "$tmp/floppy"
check_files keep-settings
grep -q 'Kept=1' "$dest/PIVDORPR.INI" || fail "the user's settings were overwritten"
check_menu

# The folder a Setup item names is gone: the source prompt offers it, and
# Enter there installs from it once it is back. The drive map's A: is gone
# meanwhile, so the Part's default "A:\" would not do.
mv "$tmp/floppy" "$tmp/moved"
FIRST='mv "$tmp/moved" "$tmp/later"' INSTALLER=$tmp/c/WINDOWS/pivsetup.exe install "$tmp/later"
mv "$tmp/later" "$tmp/floppy"
check_files keep-settings

# 4. The distribution inside the destination itself: its setup files go.
cp "$dist"/*_ "$dist/setup.lst" "$dest/"
install 'C:\PIVDORPR'
check_files keep-settings
[[ ! -e $dest/setup.lst ]] || fail "setup.lst was left in the destination"
while IFS= read -r line; do
  line=${line%$'\r'}
  [[ $line == *_ && ! -e $dest/$line ]] || [[ $line != *_ ]] || fail "$line was left in $dest"
done <"$dist/setup.lst"
# 5. A second installation, typed as a Unix path, then both removed: the
# first removal leaves what they share, the last takes everything of them.
TYPE="$tmp/second" install "$tmp/floppy"
[[ -x $tmp/second/PIVDORPR.EXE ]] || fail "nothing installed into $tmp/second: $(ls "$tmp/second" 2>&1)"
"$tmp/floppy/pivsetup" --remove "$tmp/second" || fail "the second installation was not removed"
[[ ! -e $tmp/second/PIVDORPR.EXE && -e $tmp/second/PIVDORPR.INI ]] ||
  fail "the second installation's removal left: $(ls "$tmp/second")"
[[ -f $system/PIVDORCM.VBX && -f $tmp/c/WINDOWS/pivsetup.exe ]] || fail "shared files went too early"
check_menu
"$tmp/floppy/pivsetup" --remove 'C:\PIVDORPR' --purge || fail "the first installation was not removed"
left=$(find "$dest" "$system" "$tmp/c/WINDOWS/pivsetup.exe" "$XDG_DATA_HOME/applications" \
  "$XDG_DATA_HOME/icons" "$XDG_DATA_HOME/desktop-directories" "$XDG_CONFIG_HOME/menus" -type f 2>/dev/null || true)
[[ -z $left ]] || fail "left after --remove: $left"
"$tmp/floppy/pivsetup" --remove 'C:\PIVDORPR' 2>/dev/null &&
  fail "a second removal found a record"
echo "installer round trip: all checks passed"
