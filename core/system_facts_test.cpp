#include "core/system_facts.h"

#include <gtest/gtest.h>

#include <limits>

namespace pivdor {
namespace {

TEST(ParseKernelRelease, TakesMajorAndMinorOfTheRelease) {
  // One release string and the two parts expected of it. Major and minor are separate optionals
  // because a release such as "4." has the first without the second.
  struct Case {
    const char* release;
    std::optional<int> major;
    std::optional<int> minor;
  };
  const Case cases[] = {
      {"6.1.0-13-amd64", 6, 1},
      {"3.10.0-1160.el7.x86_64", 3, 10},
      {"6.0.12-arch1-1", 6, 0},
      {"5.15", 5, 15},
      {"7", 7, std::nullopt},
      {"4.", 4, std::nullopt},
      {"4.x", 4, std::nullopt},
      {"", std::nullopt, std::nullopt},
      {"v6.1", std::nullopt, std::nullopt},
      {"99999999999.1", std::nullopt, std::nullopt},  // beyond int
  };
  // Both parts are checked for every row, so a failed major must leave the minor absent too:
  // "99999999999.1" does not yield a minor of 1.
  for (const Case& c : cases) {
    const SystemVersion v = ParseKernelRelease(c.release);
    EXPECT_EQ(v.major, c.major) << c.release;
    EXPECT_EQ(v.minor, c.minor) << c.release;
  }
}

TEST(ParseMemAvailable, FindsTheLineAndCountsKilobytesOf1024) {
  const char* meminfo =
      "MemTotal:       16303912 kB\n"
      "MemFree:         1234567 kB\n"
      "MemAvailable:   12056 kB\n"
      "Buffers:          424242 kB\n";
  // 12056 times 1024 is 12345344 bytes. The lines around it show that the search passes over other
  // keys.
  EXPECT_EQ(ParseMemAvailable(meminfo), 12056u * 1024u);
  // Zero free memory is a known fact, not an absent one; the tab shows that blanks other than
  // spaces are skipped.
  EXPECT_EQ(ParseMemAvailable("MemAvailable:\t0 kB"), 0u);  // last line without its end

  // A kernel before 3.14 has no such line; near misses are not it.
  for (const char* bad : {"MemTotal: 100 kB\nMemFree: 50 kB\n", "MemAvailable: kB\n",
                          "MemAvailable: 12 MB\n", "MemAvailable: -5 kB\n", " MemAvailable: 5 kB\n",
                          "MemAvailable: 18446744073709551615 kB\n", ""}) {
    // The largest 64-bit number parses well but fails the overflow check. The line with a leading
    // space fails because the key must start the line.
    EXPECT_EQ(ParseMemAvailable(bad), std::nullopt) << bad;
  }
}

TEST(DisplayModeOfPlatform, NamesTheDesktopNotThePlugIn) {
  EXPECT_EQ(DisplayModeOfPlatform("xcb"), "X11");
  EXPECT_EQ(DisplayModeOfPlatform("xcb", WaylandSession::Yes), "XWayland");
  EXPECT_EQ(DisplayModeOfPlatform("wayland"), "Wayland (no capture)");
  EXPECT_EQ(DisplayModeOfPlatform("wayland-egl", WaylandSession::Yes), "Wayland (no capture)");
  // Capture by the compositor's own protocols, with the windows on either.
  EXPECT_EQ(DisplayModeOfPlatform("xcb", WaylandSession::Yes, CaptureRoute::WlrootsProtocols),
            "XWayland (wlroots capture)");
  EXPECT_EQ(DisplayModeOfPlatform("wayland", WaylandSession::Yes, CaptureRoute::WlrootsProtocols),
            "Wayland (wlroots capture)");
  EXPECT_EQ(DisplayModeOfPlatform("xcb", WaylandSession::No, CaptureRoute::WlrootsProtocols),
            "X11");
  EXPECT_EQ(DisplayModeOfPlatform("offscreen"), "offscreen");
  EXPECT_EQ(DisplayModeOfPlatform("eglfs"), "eglfs");
  EXPECT_EQ(DisplayModeOfPlatform("waylandish"), "waylandish");
  EXPECT_EQ(DisplayModeOfPlatform(""), std::nullopt);
}

TEST(FreePercent, RoundsDownAndStaysWithinTheLimit) {
  EXPECT_EQ(FreePercent(10, 1024), 99);  // 99.02
  EXPECT_EQ(FreePercent(1, 3), 66);      // 66.7: never more room than there is
  EXPECT_EQ(FreePercent(0, 1024), 100);
  EXPECT_EQ(FreePercent(1024, 1024), 0);
  EXPECT_EQ(FreePercent(2000, 1024), 0);
  // One unit used of a huge limit is still not 100, and the multiplication by 100 must not
  // overflow on the way.
  EXPECT_EQ(FreePercent(1, std::numeric_limits<std::int64_t>::max()), 99);
  EXPECT_EQ(FreePercent(0, 0), std::nullopt);
  EXPECT_EQ(FreePercent(0, -1), std::nullopt);
}

}  // namespace
}  // namespace pivdor
