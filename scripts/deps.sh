#!/usr/bin/env bash
# Installs the Debian 12 packages that building and running need; --test adds
# what the tests need, --bench the benchmarks, --package the Debian package;
# --wayland (beside any of them) the headless compositors of the Wayland tests.
# Only missing packages are installed, so a second run does nothing.
set -euo pipefail

packages=(
  cmake ninja-build g++ pkg-config
  qt6-base-dev qt6-serialport-dev libqt6serialport6 qt6-qpa-plugins
  libx11-dev libxtst-dev libgl-dev
  # Capture on Wayland: the client library, wayland-scanner and xkbcommon.
  libwayland-dev wayland-protocols libxkbcommon-dev
  fonts-liberation
)
if [[ "${1:-}" == "--test" || "${1:-}" == "--bench" ]]; then
  packages+=(libgtest-dev libgmock-dev libbenchmark-dev xvfb openbox xdotool xclip x11-utils xterm poppler-utils)
  # The format check; xdg-open and xdg-mime for the tel: handler test.
  packages+=(clang-format xdg-utils)
  # The installer's menu entries: gio launches them as a desktop would.
  packages+=(libglib2.0-bin)
  # Maximising a window beside the docked timer bar.
  packages+=(wmctrl)
  # Reading the windows as a screen reader does (AT-SPI).
  packages+=(at-spi2-core python3-pyatspi dbus-x11)
  # xrdb, for the dense-screen test (Xft.dpi).
  packages+=(x11-xserver-utils)
  # Independent SZDD tools and library to check the installer's against.
  packages+=(mscompress libmspack-dev)
  # The static checks of .clang-tidy (scripts/tidy.sh).
  packages+=(clang-tidy)
fi
if [[ "${1:-}" == "--test" || "${1:-}" == "--bench" || "${1:-}" == "--package" ]]; then
  # The Debian package (dpkg-shlibdeps finds its dependencies) and its checks.
  packages+=(dpkg-dev file lintian desktop-file-utils appstream man-db)
fi
if [[ "${1:-}" == "--bench" ]]; then
  # Peak memory of a run; the X client that times a window's first paint.
  packages+=(time libxdamage-dev)
fi
if [[ " $* " == *" --wayland "* ]]; then
  # GNOME's compositor with its XWayland, its private session bus, and a GTK
  # program on Wayland to capture from (python3-gi with GTK 3).
  packages+=(mutter xwayland dbus-daemon python3-gi gir1.2-gtk-3.0)
  # sway, and wl-paste to see what it holds as the primary selection.
  packages+=(sway wl-clipboard xdotool xterm)
fi

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
[[ ${#missing[@]} -eq 0 ]] && exit 0

sudo=""
if [[ $(id -u) -ne 0 ]]; then sudo="sudo"; fi
# env carries the front end through sudo, so that no package stops the
# install with a question; apt's own output goes to a log.
apt=($sudo env DEBIAN_FRONTEND=noninteractive apt-get -q)
log=$(mktemp -t pivdor-apt.XXXXXX.log)
echo "Installing ${#missing[@]} packages: ${missing[*]}"
echo "(apt-get's output: $log)"
# A password prompt, if sudo asks for one, comes before the output is hidden
# (a command, not -v: -v asks for one unless every rule says NOPASSWD).
if [[ -n "$sudo" ]]; then sudo true; fi
if ! { "${apt[@]}" update && "${apt[@]}" install -y --no-install-recommends "${missing[@]}"; } \
  >"$log" 2>&1 </dev/null; then
  tail -n 25 "$log" >&2
  echo "Installing the packages failed: the lines above end $log." >&2
  exit 1
fi
