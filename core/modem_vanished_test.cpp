// A modem unplugged in the middle of a call: the line counts as lost, the
// port ends closed, nothing waits for it, and the next dial says why.
#include <gtest/gtest.h>

#include "tests/support/call_fixture.h"

namespace pivdor {
namespace {

constexpr const char* kPortGone =
    "Comm 2 is either not supported or is\rbeing used by another device.\r\rSelect another port.";

TEST(ModemVanished, DuringThePostDialWaitIsALostCarrier) {
  for (const bool autoConnect : {false, true}) {
    SCOPED_TRACE(autoConnect);
    CallRig rig;
    rig.store.set(&Settings::AutoConnect, autoConnect);
    rig.store.set(&Settings::AutoTimer, true);
    rig.dial("5551234");
    rig.port.unplugAt(Millis(3000));
    rig.run(Millis(60000));

    EXPECT_EQ(rig.boxes.beeps(), 1);
    EXPECT_EQ(rig.ctx.bar.label1, "READY...");
    EXPECT_TRUE(rig.ctx.bar.Visible);
    EXPECT_FALSE(rig.port.isOpen());
    // No Auto Connect press on the dead line, and nothing written into it.
    EXPECT_EQ(rig.ctx.bar.ConnectIcon, kIconIdle);
    EXPECT_FALSE(rig.calls.callTimerRunning());
    EXPECT_EQ(rig.sent(), "ATZ<CR>ATDT5551234<CR>");
    EXPECT_EQ(rig.port.droppedWrites(), "");
    EXPECT_EQ(rig.loop.activeTimers(), 0u);
    EXPECT_EQ(rig.loop.pendingEvents(), 0u);

    rig.dial("5551234");
    ASSERT_EQ(rig.boxes.shown().size(), 1u);
    EXPECT_EQ(rig.boxes.shown()[0].text, kPortGone);
    EXPECT_EQ(rig.boxes.shown()[0].style, 4144);
    EXPECT_EQ(rig.port.opens(), 1);
  }
}

TEST(ModemVanished, DuringTheBusyHangUpOrTheRedialPauseTheRedialMeetsThePortMessage) {
  // BUSY at 1.2 s; the hang-up closes the port at 2.2 s; the pause ends at 7.2 s.
  for (const Millis unplug : {Millis(1500), Millis(4000)}) {
    SCOPED_TRACE(unplug.count());
    CallRig rig;
    rig.dial("5551234");
    rig.port.receiveAt(Millis(1200), "BUSY\r\n");
    rig.port.unplugAt(unplug);
    rig.run(Millis(60000));

    EXPECT_EQ(rig.boxes.beeps(), 2);  // the busy signal, then the port message
    ASSERT_EQ(rig.boxes.shown().size(), 1u);
    EXPECT_EQ(rig.boxes.shown()[0].text, kPortGone);
    EXPECT_EQ(rig.store.settings().ReDialNumber, "5551234");
    EXPECT_FALSE(rig.port.isOpen());
    EXPECT_EQ(rig.port.opens(), 1);
    EXPECT_EQ(rig.dialCommands().size(), 1u);
    EXPECT_EQ(rig.loop.activeTimers(), 0u);
  }
}

}  // namespace
}  // namespace pivdor
