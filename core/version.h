#pragma once
// The program's name and version as the about box and the splash show them.
namespace pivdor {
inline constexpr const char* kProductTitle = "Pivdor Pro";
inline constexpr const char* kVersionText = "3.2.0.d";
}  // namespace pivdor
