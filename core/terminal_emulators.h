#pragma once
// Terminal emulators cannot select a line by keys: Home and Shift+End go to
// the program running inside as escape sequences, and Ctrl+Insert copies
// nothing. They are known by the class their windows carry (WM_CLASS).
#include <string_view>

namespace pivdor {

// True when a window whose WM_CLASS is `instance`/`windowClass` belongs to a
// terminal emulator. Either part may be empty.
bool IsTerminalWindowClass(std::string_view instance, std::string_view windowClass);

}  // namespace pivdor
