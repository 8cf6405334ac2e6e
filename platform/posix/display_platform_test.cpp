#include "platform/posix/display_platform.h"

#include <gtest/gtest.h>

namespace pivdor {
namespace {

TEST(PreferredQtPlatform, XFirstUnlessTheUserChoseOrThereIsNoX) {
  struct Case {
    const char* userChoice;
    const char* xDisplay;
    std::optional<std::string> expected;
  };
  const Case cases[] = {
      {nullptr, ":0", "xcb;wayland"},   // a Wayland session with XWayland, or plain X
      {"", ":1", "xcb;wayland"},        // set but empty counts as unset, as in Qt
      {"wayland", ":0", std::nullopt},  // the user's word stands
      {"offscreen", nullptr, std::nullopt},
      {nullptr, nullptr, std::nullopt},  // Wayland alone: Qt's own choice
      {nullptr, "", std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(PreferredQtPlatform(c.userChoice, c.xDisplay), c.expected)
        << (c.userChoice ? c.userChoice : "(unset)") << " / "
        << (c.xDisplay ? c.xDisplay : "(unset)");
  }
}

}  // namespace
}  // namespace pivdor
