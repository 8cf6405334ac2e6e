#!/usr/bin/env bash
# Installs the Debian 12 packages that building, running and testing need.
# Only missing packages are installed, so a second run does nothing.
set -euo pipefail

packages=(
  cmake ninja-build g++ pkg-config clang-format
  qt6-base-dev qt6-serialport-dev libqt6serialport6 qt6-qpa-plugins
  libx11-dev libxtst-dev libgl-dev
  fonts-liberation xdg-utils
)
if [[ "${1:-}" == "--test" || "${1:-}" == "--bench" ]]; then
  packages+=(libgtest-dev libgmock-dev libbenchmark-dev xvfb openbox xdotool xclip x11-utils xterm poppler-utils)
  # The Debian package and its checks; xdg-open for the tel: handler test.
  packages+=(dpkg-dev file lintian desktop-file-utils appstream man-db xdg-utils)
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
fi
if [[ "${1:-}" == "--bench" ]]; then
  # Peak memory of a run; the X client that times a window's first paint.
  packages+=(time libxdamage-dev)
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
echo "Installing: ${missing[*]}"
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
