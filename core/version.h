#pragma once
// The program's name and version as the about box and the splash show them.
namespace pivdor {
inline constexpr const char* kProductTitle = "Pivdor Pro";
inline constexpr const char* kVersionText = "3.2.0.d";  // the splash's form
inline constexpr const char* kAboutName = "Pivdor Pro Desktop Dialer";
inline constexpr const char* kAboutVersion = "Version 3.2.0d - May 01, 1995";
}  // namespace pivdor
