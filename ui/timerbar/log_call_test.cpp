// What logging a call does to the bar, the last dialled number and the focus.
#include "ui/timerbar/log_call.h"

#include <gtest/gtest.h>

#include "ui/timerbar/call_test_rig.h"
#include "ui/timerbar/time_of_day.h"

namespace pivdor {
namespace {

// The padding looks at the value, not the length: "00" stays as it is, "100" keeps its three
// digits, and an empty field gives a single "0".
TEST(PadElapsed, TwoDigitsBelowTen) {
  const std::pair<const char*, const char*> cases[] = {{"7", "07"}, {"0", "00"},  {"00", "00"},
                                                       {"", "0"},   {"12", "12"}, {"100", "100"}};
  for (const auto& [in, out] : cases) EXPECT_EQ(PadElapsed(in), out) << in;
}

// The cases sit on both sides of the 12-hour wrap: hour 0 shows as 12 AM, 12 stays 12 PM and 23
// becomes 11 PM. Minute 5 and second 9 check the leading zeros.
TEST(TimeOfDay, TwelveHourClock) {
  std::tm t{};
  const std::pair<int, const char*> cases[] = {
      {0, "12:05:09 AM"}, {9, "09:05:09 AM"}, {12, "12:05:09 PM"}, {23, "11:05:09 PM"}};
  for (const auto& [hour, text] : cases) {
    t.tm_hour = hour;
    t.tm_min = 5;
    t.tm_sec = 9;
    EXPECT_EQ(FormatTimeOfDay(t), text);
  }
}

// The append callback collects the entry in memory, so what was logged can be compared apart from
// what is left on the bar.
TEST(LogCall, WritesTheBarsCallAndResetsIt) {
  CallRig rig;
  rig.ctx.bar.HourBox = "0";
  rig.ctx.bar.MinBox = "12";
  rig.ctx.bar.SecBox = "5";
  rig.ctx.bar.CallName = "";
  rig.ctx.LogNumber = "5550142";
  rig.ctx.dial.NumberSource = kSourceKeypad;
  LogCall(
      rig.ctx, rig.windows,
      {[] { return TestTime(); }, [&rig](const LoggedCall& c) { rig.logged.push_back(c); }, {}});
  // Stops the test here if nothing was logged, since the next line takes a reference to the first
  // entry.
  ASSERT_EQ(rig.logged.size(), 1u);
  const LoggedCall& c = rig.logged[0];
  EXPECT_EQ(c.hours + ":" + c.minutes + ":" + c.seconds, "00:12:05");
  EXPECT_EQ(c.number, "5550142        ");
  EXPECT_EQ(c.recipient, "NO NAME");
  EXPECT_EQ(rig.ctx.bar.CallName, "NO NAME");
  EXPECT_EQ(rig.ctx.bar.StartCall, "02:41:07 PM");
  // The padded number, 7 digits and 8 spaces, is also written back to the context.
  EXPECT_EQ(rig.ctx.LogNumber, "5550142        ");
  EXPECT_EQ(rig.ctx.bar.HourBox + rig.ctx.bar.MinBox + rig.ctx.bar.SecBox, "000");
  EXPECT_EQ(rig.windows.calls, (std::vector<std::string>{"reload", "main"}));
}

// Each source gets a fresh rig, so the recorded window calls belong to one LogCall alone.
TEST(LogCall, LongNumberCutAndFocusBySource) {
  const std::pair<const char*, const char*> cases[] = {{kSourceKeypad, "main"},
                                                       {kSourceCapture, "previous"},
                                                       {kSourceLogViewer, "topmost"},
                                                       {kSourceMemoryPad, "pad"},
                                                       {kSourceStored, ""}};
  for (const auto& [source, focus] : cases) {
    CallRig rig;
    rig.ctx.LogNumber = "12345678901234567890";
    rig.ctx.dial.NumberSource = source;
    // With append and stopCallTimer both empty, the cut and the focus are shown not to depend on
    // either.
    LogCall(rig.ctx, rig.windows, {[] { return TestTime(); }, {}, {}});
    EXPECT_EQ(rig.ctx.LogNumber, "123456789012345");
    std::vector<std::string> expected{"reload"};
    // The reload comes first in each case, and the focus call follows only where the source has
    // one.
    if (*focus) expected.push_back(focus);
    EXPECT_EQ(rig.windows.calls, expected) << source;
  }
}

}  // namespace
}  // namespace pivdor
