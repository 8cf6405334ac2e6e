// What logging a call does to the log, the bar, the last dialled number and
// the focus.
#include "log/log_call_from_bar.h"

#include <gtest/gtest.h>

#include "tests/support/call_fixture.h"

namespace pivdor {
namespace {

// Follows one call all the way through: the counters 0, 12 and 5 are logged as 00:12:05, and the
// empty name becomes "NO NAME" in both the log and the bar.
TEST(LogCall, AppendsTheBarsCallAndResetsIt) {
  CallRig rig;
  rig.ctx.bar.HourBox = "0";
  rig.ctx.bar.MinBox = "12";
  rig.ctx.bar.SecBox = "5";
  rig.ctx.bar.CallName = "";
  rig.ctx.LogNumber = "5550142";
  rig.ctx.dial.source = NumberSource::Keypad;
  bool stopped = false;
  LogCall(rig.ctx, rig.windows, {[] { return TestTime(); }, rig.logFile, [&] { stopped = true; }});
  EXPECT_TRUE(stopped);
  EXPECT_EQ(rig.logged(), std::vector<std::string>{
                              "Mar 04 1997 Tu  02:41:07 PM  00:12:05  5550142         NO NAME"});
  EXPECT_EQ(rig.ctx.bar.CallName, "NO NAME");
  EXPECT_EQ(rig.ctx.bar.StartCall, "02:41:07 PM");
  // The number is kept in its logged form, filled with spaces to 15 characters.
  EXPECT_EQ(rig.ctx.LogNumber, "5550142        ");
  EXPECT_EQ(rig.ctx.bar.HourBox + rig.ctx.bar.MinBox + rig.ctx.bar.SecBox, "000");
  EXPECT_EQ(rig.windows.calls, (std::vector<std::string>{"reload", "main"}));
}

TEST(LogCall, UnwritableLogStillResetsAndReturnsTheFocus) {
  // Pairs each source of the number with the focus call expected; the empty text stands for no
  // call at all.
  const std::pair<NumberSource, const char*> cases[] = {
      {NumberSource::Keypad, "main"},       {NumberSource::Capture, "previous"},
      {NumberSource::LogViewer, "topmost"}, {NumberSource::MemoryPad, "pad"},
      {NumberSource::Stored, ""},
  };
  for (const auto& [source, focus] : cases) {
    CallRig rig;
    rig.ctx.LogNumber = "12345678901234567890";
    rig.ctx.bar.SecBox = "9";
    rig.ctx.dial.source = source;
    // The folder "no" does not exist, so the append cannot succeed. The empty last member also
    // shows that LogCall works without a timer to stop.
    LogCall(rig.ctx, rig.windows, {[] { return TestTime(); }, rig.dir / "no" / "such.log", {}});
    EXPECT_EQ(rig.ctx.LogNumber, "123456789012345");
    EXPECT_EQ(rig.ctx.bar.SecBox, "0");
    std::vector<std::string> expected{"reload"};
    if (*focus) expected.push_back(focus);
    EXPECT_EQ(rig.windows.calls, expected) << NumberSourceTag(source);
  }
}

}  // namespace
}  // namespace pivdor
