// The call timer's count, its hour beep and the flash reminder.
#include <gtest/gtest.h>

#include "tests/support/call_fixture.h"

namespace pivdor {
namespace {

// Each test starts with the timer already running. The bar is made visible first because a tick
// that finds it hidden stops the timer.
struct Timing : ::testing::Test {
  CallRig rig;
  void SetUp() override {
    rig.ctx.bar.Visible = true;
    rig.calls.pressConnect();  // timing, from an idle bar
  }
  // Joins the boxes' text without padding, so a test sees "00" and "0" as different.
  std::string elapsed() const {
    return rig.ctx.bar.HourBox + ":" + rig.ctx.bar.MinBox + ":" + rig.ctx.bar.SecBox;
  }
};

// The seconds read "00" only on the full minute and go on with a plain "1", so the text runs
// 0:0:59, 0:1:00, 0:1:1.
TEST_F(Timing, CountsPlainNumbersWithOO1AfterAFullMinute) {
  rig.run(Millis(59000));
  EXPECT_EQ(elapsed(), "0:0:59");
  rig.run(Millis(1000));
  EXPECT_EQ(elapsed(), "0:1:00");
  rig.run(Millis(1000));
  EXPECT_EQ(elapsed(), "0:1:1");
  EXPECT_EQ(rig.boxes.beeps(), 0);
}

TEST_F(Timing, BeepsOnceAtEachFullHour) {
  rig.run(Millis(3599000));
  EXPECT_EQ(elapsed(), "0:59:59");
  EXPECT_EQ(rig.boxes.beeps(), 0);
  rig.run(Millis(1000));
  EXPECT_EQ(elapsed(), "1:0:00");
  EXPECT_EQ(rig.boxes.beeps(), 1);
  rig.run(Millis(3600000));
  EXPECT_EQ(elapsed(), "2:0:00");
  EXPECT_EQ(rig.boxes.beeps(), 2);
}

// The second spent flashing is not counted towards the next period, so a 10-second reminder comes
// every 11 seconds: 10, 21, 32. Each flash beeps once and brings one "topmost" call.
TEST_F(Timing, ReminderFlashesRedForOneSecondAfterEachPeriod) {
  rig.store.set(&Settings::TimerReminder, "10");
  rig.store.set(&Settings::ReminderBeep, true);
  std::vector<int> red;
  for (int second = 1; second <= 33; ++second) {
    rig.run(Millis(1000));
    if (rig.ctx.bar.LED == LedColour::Red) red.push_back(second);
  }
  EXPECT_EQ(red, (std::vector<int>{10, 21, 32}));
  EXPECT_EQ(rig.boxes.beeps(), 3);
  EXPECT_EQ(std::count(rig.windows.calls.begin(), rig.windows.calls.end(), "topmost"), 3);
}

// Both "0" and an empty setting switch the reminder off. Without the beep setting the light still
// turns red, but silently.
TEST_F(Timing, ReminderOffOrSilent) {
  for (const char* reminder : {"0", ""}) {
    rig.store.set(&Settings::TimerReminder, reminder);
    rig.run(Millis(30000));
    EXPECT_EQ(rig.ctx.bar.LED, LedColour::Yellow);
  }
  rig.store.set(&Settings::TimerReminder, "5");
  rig.store.set(&Settings::ReminderBeep, false);
  // The first press ends the running timing and the second starts it again, so five seconds make
  // exactly one period.
  rig.calls.pressConnect();
  rig.calls.pressConnect();  // a fresh count
  rig.run(Millis(5000));
  EXPECT_EQ(rig.ctx.bar.LED, LedColour::Red);
  EXPECT_EQ(rig.boxes.beeps(), 0);
}

// Hiding the bar does not stop the timer by itself; the next tick notices it and stops without
// counting, so the seconds stay at 3.
TEST_F(Timing, HiddenBarStopsTheTimerAtItsNextTick) {
  rig.run(Millis(3000));
  rig.ctx.bar.Visible = false;
  rig.run(Millis(1000));
  EXPECT_FALSE(rig.calls.callTimerRunning());
  EXPECT_EQ(rig.ctx.bar.SecBox, "3");
}

TEST_F(Timing, TimeOfDayShownOnlyWhileTheRecipientHasTheFocus) {
  // Elsewhere the ticks leave the hint or message where it is.
  rig.ctx.bar.Focus = TimerBarControl::PasteBut;
  rig.ctx.bar.StatusBar = "PASTE...";
  rig.run(Millis(3000));
  EXPECT_EQ(rig.ctx.bar.StatusBar, "PASTE...");
  rig.ctx.bar.Focus = TimerBarControl::None;
  rig.ctx.bar.StatusBar = "Ready..";
  rig.run(Millis(3000));
  EXPECT_EQ(rig.ctx.bar.StatusBar, "Ready..");

  // With the focus on the recipient, a single tick is enough to replace the message with the time.
  rig.ctx.bar.Focus = TimerBarControl::CallName;
  rig.run(Millis(1000));
  EXPECT_EQ(rig.ctx.bar.StatusBar, "02:41:07 PM");
}

}  // namespace
}  // namespace pivdor
