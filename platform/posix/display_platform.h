#pragma once
// Which of Qt's window systems the windows run on. Docking the timer bar,
// keeping windows above others and reading another program's highlighted
// text all need X11; on a Wayland desktop with XWayland, Qt would otherwise
// pick native Wayland by itself once its Wayland plug-in is installed, and
// lose them without a word.
#include <optional>
#include <string>

namespace pivdor {

// The platform list to ask Qt for, given the user's own QT_QPA_PLATFORM and
// the X display: X11 first (XWayland included) and Wayland only where no X
// server answers; nothing when the user chose, or when there is no X display
// to prefer (Qt's own choice then stands, without a failed X attempt first).
std::optional<std::string> PreferredQtPlatform(const char* userChoice, const char* xDisplay);

// Applies PreferredQtPlatform to this process's environment. Call before the
// first QGuiApplication.
void ChooseDisplayPlatform();

}  // namespace pivdor
