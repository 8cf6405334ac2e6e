#pragma once
// Terminal emulators cannot select a line by keys: Home and Shift+End go to
// the program running inside as escape sequences, and Ctrl+Insert copies
// nothing. They are known by the class their windows carry (WM_CLASS), or on
// Wayland by their app id.
#include <string_view>

namespace pivdor {

// True when a window whose WM_CLASS is `instance`/`windowClass` belongs to a
// terminal emulator. Either part may be empty.
bool IsTerminalWindowClass(std::string_view instance, std::string_view windowClass);

// True when a toplevel's app id names a terminal emulator: its plain name
// ("foot", or an X program's class on XWayland, "XTerm"), or a reverse-domain
// name whose last part is one ("org.kde.konsole") or that ends in ".Terminal"
// or ".Console" ("org.gnome.Terminal", "org.gnome.Console").
bool IsTerminalAppId(std::string_view appId);

}  // namespace pivdor
