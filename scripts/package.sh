#!/usr/bin/env bash
# Builds the Debian package: build-package/pivdorpr_<version>_<arch>.deb.
#   bash scripts/package.sh [--check] [BUILD_DIR]
# It installs the packages it needs, configures BUILD_DIR (build-package
# unless given; an existing build keeps its settings) and builds only what the
# package holds. --check then verifies the package as a user would meet it:
# lintian without errors or warnings, the desktop entry, the AppStream
# metainfo and the manual pages valid, and the unpacked tree's dialer running
# from its installed layout.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
source scripts/own_clone.sh
check=""
if [[ "${1:-}" == "--check" ]]; then
  check=1
  shift
fi
build=$(realpath -m "${1:-build-package}")

bash scripts/deps.sh --package
if [[ ! -f "$build/CMakeCache.txt" ]]; then
  cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DPIVDOR_TESTS=OFF >/dev/null
fi
cmake --build "$build" -j "${PIVDOR_JOBS:-$(nproc)}" --target pivdorpr pivdor-modem pivdor_package_files
(cd "$build" && rm -f pivdorpr_*.deb && cpack -G DEB >/dev/null)
deb=$(ls "$build"/pivdorpr_*.deb)
echo "Package: $deb"
[[ -n "$check" ]] || exit 0

# lintian warns that it runs as root; that is CI's user, not a finding.
lintian --fail-on error,warning "$deb" 2>&1 | grep -v 'running with root privileges' || true
lintian --fail-on error,warning "$deb" >/dev/null 2>&1

# In the build tree, not /tmp: the dialer loads its control libraries, and
# root saves, only below folders no other user can write.
tree=$(mktemp -d -p "$build")
trap 'rm -rf "$tree"' EXIT
dpkg-deb -x "$deb" "$tree/root"
for f in usr/bin/pivdorpr usr/bin/pivdor-modem usr/share/pivdorpr/pivdorpr.hlp \
  usr/share/pivdorpr/pivdor.lgo usr/share/applications/pivdorpr.desktop \
  usr/share/metainfo/org.pivdor.pivdorpr.metainfo.xml \
  usr/share/icons/hicolor/scalable/apps/pivdorpr.svg \
  usr/share/icons/hicolor/48x48/apps/pivdorpr.png \
  usr/share/man/man1/pivdorpr.1.gz usr/share/man/man1/pivdor-modem.1.gz \
  usr/share/doc/pivdorpr/copyright usr/share/doc/pivdorpr/changelog.gz; do
  [[ -f "$tree/root/$f" ]] || { echo "package lacks $f" >&2; exit 1; }
done
desktop-file-validate "$tree/root/usr/share/applications/pivdorpr.desktop"
appstreamcli validate --no-net --pedantic \
  "$tree/root/usr/share/metainfo/org.pivdor.pivdorpr.metainfo.xml" >/dev/null
for page in "$tree"/root/usr/share/man/man1/*.1.gz; do
  warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$page" 2>&1 >/dev/null)
  [[ -z "$warnings" ]] || { echo "$page: $warnings" >&2; exit 1; }
done

# The unpacked dialer: its own data directory, and its files under the
# user's XDG data home, never beside the executable (even as root).
"$tree/root/usr/bin/pivdorpr" --version | grep -q "Pivdor Pro Desktop Dialer"
# A settings file of one key keeps the first-run notice away; the dialer's
# save at exit then fills it in where it belongs.
data_home="$tree/home/.local/share/pivdor"
mkdir -p "$data_home" "$tree/run"
chmod 700 "$tree/run"
printf '[Pivdor]\r\nTimerPosition=1\r\n' >"$data_home/pivdorpr.ini"
# SIGTERM ends it in order, saving its settings, once they were loaded: the
# socket comes first, the load a moment later (after the splash is drawn),
# so a loaded machine gets a longer moment on each try.
saved=""
for pause in 1 3 8; do
  env -u DISPLAY -u WAYLAND_DISPLAY -u PIVDOR_HOME -u XDG_DATA_HOME -u PIVDOR_PORTS \
    HOME="$tree/home" XDG_RUNTIME_DIR="$tree/run" QT_QPA_PLATFORM=offscreen \
    "$tree/root/usr/bin/pivdorpr" >/dev/null 2>&1 &
  dialer=$!
  for _ in $(seq 300); do
    [[ -n "$(find "$tree/run" "$tree/home/.cache" -type s 2>/dev/null)" ]] && break
    sleep 0.1
  done
  sleep "$pause"
  kill -TERM "$dialer"
  wait "$dialer" || true
  if grep -q 'KeyPadNumber' "$data_home/pivdorpr.ini"; then
    saved=1
    break
  fi
done
[[ -n "$saved" ]] || {
  echo "the installed dialer did not keep its settings under ~/.local/share/pivdor" >&2
  exit 1
}
if ls "$tree/root/usr/bin" | grep -qiv '^pivdor\(pr\|-modem\)$'; then
  echo "the installed dialer wrote beside its executable" >&2
  exit 1
fi
echo "Package checks passed."
