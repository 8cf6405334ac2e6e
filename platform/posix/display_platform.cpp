/*
 * Decides from two environment variables whether to ask Qt for X11 first, and writes that choice
 * back before Qt reads it.
 */
#include "platform/posix/display_platform.h"

#include <cstdlib>

namespace pivdor {

std::optional<std::string> PreferredQtPlatform(const char* userChoice, const char* xDisplay) {
  if (userChoice && *userChoice) return std::nullopt;
  if (!xDisplay || !*xDisplay) return std::nullopt;
  return "xcb;wayland";
}

void ChooseDisplayPlatform() {
  const std::optional<std::string> platform =
      PreferredQtPlatform(std::getenv("QT_QPA_PLATFORM"), std::getenv("DISPLAY"));
  // Overwriting is needed because the variable may exist but be empty.
  if (platform) setenv("QT_QPA_PLATFORM", platform->c_str(), 1);
}

}  // namespace pivdor
