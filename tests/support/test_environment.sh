# Sourced by scripts/test.sh: the tests run in an environment of their own,
# so that nothing of the user's (shell files, desktop, fonts, printers,
# locale, settings) reaches them, whoever runs them.
#
#   test_environment_begin   a private HOME and XDG_* under $test_home,
#                            removed on exit; every variable exported

test_environment_begin() {
  local support
  support=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
  test_home=$(mktemp -d -t pivdor-tests.XXXXXX)
  trap 'rm -rf "$test_home"' EXIT
  mkdir -p "$test_home/home" "$test_home/run"
  chmod 700 "$test_home/run"
  export HOME="$test_home/home"
  export XDG_CONFIG_HOME="$HOME/.config" XDG_DATA_HOME="$HOME/.local/share"
  export XDG_CACHE_HOME="$HOME/.cache" XDG_STATE_HOME="$HOME/.local/state"
  export XDG_RUNTIME_DIR="$test_home/run"
  export XDG_DATA_DIRS=/usr/local/share:/usr/share XDG_CONFIG_DIRS=/etc/xdg
  export LC_ALL=C.UTF-8 LANG=C.UTF-8 LANGUAGE=
  export FONTCONFIG_FILE="$support/fonts.conf"
  # A socket that does not exist: no CUPS server, not the machine's, unless
  # a test starts its own and says where.
  export CUPS_SERVER="$test_home/no-cups-server"
  # Never the user's desktop, session bus or terminal settings.
  unset DISPLAY WAYLAND_DISPLAY DBUS_SESSION_BUS_ADDRESS XAUTHORITY SESSION_MANAGER
  unset XDG_SESSION_TYPE XDG_CURRENT_DESKTOP DESKTOP_SESSION PIVDOR_HOME PIVDOR_PORTS
  unset PIVDOR_DRIVES BROWSER PROMPT_COMMAND ENV BASH_ENV QT_SCALE_FACTOR QT_FONT_DPI
  unset QT_STYLE_OVERRIDE QT_QPA_PLATFORMTHEME GTK_THEME PRINTER LPDEST
  export QT_QPA_PLATFORM=offscreen
}
