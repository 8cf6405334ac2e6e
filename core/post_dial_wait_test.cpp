// The post-dial wait follows what the modem was sent to dial.
#include "core/post_dial_wait.h"

#include <gtest/gtest.h>

namespace pivdor {
namespace {

TEST(PostDialWait, DialToneDigitsCommasAndAMargin) {
  struct Case {
    const char* command;
    long millis;
  };
  const Case cases[] = {
      // Short numbers keep the fixed wait they always had.
      {"ATDT5551234", 8000},
      {"ATDP0", 8000},
      {"AT5551234", 8000},  // no dial letters: the modem refuses it anyway
      // 2 s dial tone, 25 tone digits, three 2 s commas, 3 s margin.
      {"ATDT101232125551234,,,4445556666", 16000},
      {"ATDT9,,18005551234#*", 2000 + 14 * 200 + 2 * 2000 + 3000},
      // Pulse: 25 pulses, 7 gaps between digits; slower than tone.
      {"ATDP5551234", 2000 + 25 * 100 + 7 * 750 + 3000},
      // The letters may switch within the string; W waits for a second tone.
      {"ATDP9T5551234W12", 2000 + 900 + 750 + 7 * 200 + 2000 + 2 * 200 + 3000},
      {"atdt101232125551234,,,4445556666", 16000},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(PostDialWait(c.command).count(), c.millis) << c.command;
  }
}

}  // namespace
}  // namespace pivdor
