#!/usr/bin/env bash
# Sets up, builds and starts Pivdor Pro. When the settings file names no real
# modem (no [Ports] section), a simulated Hayes modem is started on a
# pseudo-terminal and COM1 to COM4 all lead to it.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
source scripts/own_clone.sh

bash scripts/deps.sh
# A new build leaves the tests out (no GoogleTest needed); a build the test
# command made keeps them, so that neither command undoes the other's work.
tests=OFF
if [[ -f build/CMakeCache.txt ]]; then
  tests=$(sed -n 's/^PIVDOR_TESTS:BOOL=//p' build/CMakeCache.txt)
  tests=${tests:-ON}
fi
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DPIVDOR_TESTS="$tests" >/dev/null
cmake --build build -j "${PIVDOR_JOBS:-$(nproc)}" --target pivdorpr pivdor-modem

home="${PIVDOR_HOME:-${XDG_DATA_HOME:-$HOME/.local/share}/pivdor}"
mkdir -p "$home"
ini=$(find "$home" -maxdepth 1 -iname pivdorpr.ini -print -quit)

sim_pid=""
cleanup() { [[ -n "$sim_pid" ]] && kill "$sim_pid" 2>/dev/null || true; }
trap cleanup EXIT

if [[ -z "$ini" ]] || ! grep -qi '^\s*\[ports\]' "$ini"; then
  link="$home/modem-sim"
  rm -f "$link"
  # No --log: dial strings of card calls carry the card number.
  "$root/build/tools/modem/pivdor-modem" --link "$link" &
  sim_pid=$!
  for _ in $(seq 50); do [[ -e "$link" ]] && break; sleep 0.1; done
  export PIVDOR_PORTS="COM1=$link;COM2=$link;COM3=$link;COM4=$link"
  echo "Simulated modem on $link"
fi

"$root/build/app/pivdorpr" --dir "$home" "$@"
