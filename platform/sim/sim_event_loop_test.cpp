/*
 * Checks the virtual-clock loop by recording what is delivered at which virtual millisecond and
 * comparing the whole sequence. Events are scheduled first, then a wait or a top-level run moves
 * the clock and delivers them. The cases cover ordering, nested waits, timers, shutdown and the
 * runaway caps.
 */
#include "platform/sim/sim_event_loop.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/sim/sim_serial_port.h"

namespace pivdor {
namespace {

using std::chrono_literals::operator""ms;
using std::chrono_literals::operator""s;

// "what@ms" for each delivery, so that a failure shows the whole order.
class Trace {
 public:
  // Keeps a reference and reads the clock at each call, so the loop must outlive the trace.
  explicit Trace(const SimEventLoop& loop) : loop_(loop) {}
  void operator()(const std::string& what) {
    seen_.push_back(what + "@" + std::to_string(loop_.now().count()));
  }
  const std::vector<std::string>& seen() const { return seen_; }

 private:
  const SimEventLoop& loop_;
  std::vector<std::string> seen_;
};

using Seen = std::vector<std::string>;

// The 700 ms timer ticks at 700 and 1400; its next tick at 2100 lies past the deadline. The clock
// still ends at 2000, not at the last delivery.
TEST(SimEventLoop, WaitDeliversSerialBytesAndTicksInTimeOrder) {
  SimEventLoop loop;
  SimSerialPort port(loop);
  Trace trace(loop);
  ASSERT_EQ(port.open(), PortError::None);
  port.setReceiveHandler([&] { trace("rx " + port.readAll()); });
  port.receiveAt(1s, "BUSY");
  loop.startTimer(700ms, [&] { trace("tick"); });

  EXPECT_EQ(loop.wait(2s), WaitEnd::Elapsed);

  EXPECT_EQ(trace.seen(), (Seen{"tick@700", "rx BUSY@1000", "tick@1400"}));
  EXPECT_EQ(loop.now(), 2s);
  EXPECT_EQ(loop.waitDepth(), 0);
}

// A post is queued at the current time with the next sequence number, so "posted" follows
// "second", queued earlier for the same 100 ms, yet precedes 101 ms.
TEST(SimEventLoop, SameTimeKeepsSchedulingOrderAndPostsRunAfterTheHandler) {
  SimEventLoop loop;
  Trace trace(loop);
  loop.at(100ms, [&] {
    loop.post([&] { trace("posted"); });
    trace("first");
  });
  loop.at(100ms, [&] { trace("second"); });
  loop.at(50ms, [&] { trace("earlier"); });
  loop.at(101ms, [&] { trace("later"); });

  loop.wait(1s);

  EXPECT_EQ(trace.seen(),
            (Seen{"earlier@50", "first@100", "second@100", "posted@100", "later@101"}));
}

// The inner wait runs from 500 to 1500, past the outer deadline of 1000. The outer wait then ends
// at 1500 without setting the clock back, and the event at 1600 stays queued for the later
// advance.
TEST(SimEventLoop, NestedWaitKeepsDeliveringAndTimeNeverGoesBack) {
  SimEventLoop loop;
  Trace trace(loop);
  std::vector<int> depths;
  loop.at(500ms, [&] {
    trace("inner starts");
    EXPECT_EQ(loop.wait(1s), WaitEnd::Elapsed);  // runs past the outer deadline
    trace("inner ends");
  });
  loop.at(800ms, [&] {
    depths.push_back(loop.waitDepth());
    trace("during inner");
  });
  loop.at(1200ms, [&] { trace("after outer deadline"); });
  loop.at(1600ms, [&] { trace("beyond both"); });

  EXPECT_EQ(loop.wait(1s), WaitEnd::Elapsed);
  trace("outer ends");

  EXPECT_EQ(trace.seen(), (Seen{"inner starts@500", "during inner@800", "after outer deadline@1200",
                                "inner ends@1500", "outer ends@1500"}));
  EXPECT_EQ(depths, std::vector<int>{2});
  EXPECT_EQ(loop.maxWaitDepth(), 2);
  loop.advance(200ms);
  EXPECT_EQ(trace.seen().back(), "beyond both@1600");
}

// Stopping at 600 leaves the tick for 900 in the queue, where it is discarded because its timer is
// gone. The slow tick waits until 1500, but its next tick was queued for 2000 beforehand and does
// not drift.
TEST(SimEventLoop, TimersRepeatStopFromTheirOwnTickAndTickInsideWaits) {
  SimEventLoop loop;
  Trace trace(loop);
  TimerId fast = 0;
  int fastTicks = 0;
  fast = loop.startTimer(300ms, [&] {
    trace("fast");
    if (++fastTicks == 2) loop.stopTimer(fast);
  });
  loop.startTimer(1s, [&] {
    trace("slow");
    loop.wait(500ms);  // a tick that waits: the next ticks still come on time
  });

  loop.advance(2600ms);

  EXPECT_EQ(trace.seen(), (Seen{"fast@300", "fast@600", "slow@1000", "slow@2000"}));
  EXPECT_EQ(loop.activeTimers(), 1u);
  EXPECT_EQ(loop.now(), 2600ms);
}

// Shutdown at 700 ends the inner wait and then the outer one, so the event at 900 stays queued. A
// later wait returns before it touches the clock.
TEST(SimEventLoop, ShutdownEndsEveryRunningWaitAtOnceAndLaterWaitsReturn) {
  SimEventLoop loop;
  Trace trace(loop);
  WaitEnd inner = WaitEnd::Elapsed;
  loop.at(500ms, [&] {
    inner = loop.wait(10s);
    trace("inner returned");
  });
  loop.at(700ms, [&] { loop.beginShutdown(); });
  loop.at(900ms, [&] { trace("never inside a wait"); });

  EXPECT_EQ(loop.wait(60s), WaitEnd::Shutdown);

  EXPECT_EQ(inner, WaitEnd::Shutdown);
  EXPECT_EQ(trace.seen(), Seen{"inner returned@700"});
  EXPECT_EQ(loop.wait(1s), WaitEnd::Shutdown);
  EXPECT_EQ(loop.now(), 700ms);
  EXPECT_TRUE(loop.shuttingDown());
}

TEST(SimEventLoop, TopLevelRunsDeliverWithoutCountingAsWaits) {
  SimEventLoop loop;
  Trace trace(loop);
  loop.post([&] {
    trace("posted");
    loop.post([&] { trace("posted by posted"); });
  });
  loop.at(5s, [&] { trace("at 5s depth " + std::to_string(loop.waitDepth())); });

  loop.runUntilIdle();
  EXPECT_EQ(trace.seen(), (Seen{"posted@0", "posted by posted@0"}));
  // What remains is the event at 5 s; runUntilIdle does not move the clock to reach it.
  EXPECT_EQ(loop.pendingEvents(), 1u);

  EXPECT_TRUE(loop.advanceToNext());
  EXPECT_EQ(trace.seen().back(), "at 5s depth 0@5000");
  EXPECT_EQ(loop.now(), 5s);
  EXPECT_FALSE(loop.advanceToNext());
}

TEST(SimEventLoop, RunawayIsReportedInsteadOfHanging) {
  SimEventLoop loop;
  loop.setDeliveryCap(1000);
  // Reposts itself at an unchanged time, so the queue never empties; delivery 1001 exceeds the cap
  // and throws.
  std::function<void()> again = [&] { loop.post(again); };
  loop.post(again);
  EXPECT_THROW(loop.runUntilIdle(), SimLoopRunaway);

  SimEventLoop deep;
  deep.setDepthCap(50);
  // Each wait delivers the task posted just before it, which waits in turn. Depth grows by one per
  // round until the wait after the 50th throws.
  std::function<void()> nest = [&] {
    deep.post(nest);
    deep.wait(1s);
  };
  deep.post(nest);
  EXPECT_THROW(deep.wait(1s), SimLoopRunaway);
}

// Each advance delivers 60 ticks, below the cap of 100, and the count restarts with the next
// outermost run, so 3600 in total do not throw.
TEST(SimEventLoop, CapCountsPerRunSoALongQuietRunIsFine) {
  SimEventLoop loop;
  loop.setDeliveryCap(100);
  int ticks = 0;
  loop.startTimer(1s, [&] { ++ticks; });
  for (int minute = 0; minute < 60; ++minute) loop.advance(60s);  // 3600 ticks in all
  EXPECT_EQ(ticks, 3600);
}

}  // namespace
}  // namespace pivdor
