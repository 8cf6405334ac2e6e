// A delay of N seconds is N seconds, also beyond what one timer of the loop
// can count.
#include "core/one_shot_timers.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/sim/sim_event_loop.h"

namespace pivdor {
namespace {

// The simulated loop, holding each timer to what a Qt timer can count.
struct IntTimerLoop : SimEventLoop {
  std::vector<Millis> intervals;
  TimerId startTimer(Millis interval, std::function<void()> tick) override {
    intervals.push_back(interval);
    EXPECT_GE(interval, Millis(0));
    EXPECT_LE(interval, kLongestTimerSpan);
    return SimEventLoop::startTimer(interval, std::move(tick));
  }
};

TEST(OneShotTimers, LongDelaysRunInSpansAndEndOnTime) {
  // ReDialInterval values that wrapped round a Qt timer's int: 4294968 s
  // fired after 0.7 s, 2147484 s never.
  for (const long long seconds : {5LL, 2147484LL, 4294968LL, 2147483647LL}) {
    SCOPED_TRACE(seconds);
    IntTimerLoop loop;
    OneShotTimers timers(loop);
    const Millis delay(seconds * 1000);
    int ran = 0;
    timers.after(delay, [&ran] { ++ran; });
    loop.advance(delay - Millis(1));
    EXPECT_EQ(ran, 0);
    loop.advance(Millis(1));
    EXPECT_EQ(ran, 1);
    EXPECT_EQ(loop.activeTimers(), 0u);
  }
}

TEST(OneShotTimers, CancelAndNegativeDelays) {
  IntTimerLoop loop;
  OneShotTimers timers(loop);
  int ran = 0;
  const OneShotTimers::Token far = timers.after(kLongestTimerSpan * 3, [&ran] { ran += 10; });
  loop.advance(kLongestTimerSpan + Millis(5));  // into the second span
  timers.cancel(far);
  timers.after(Millis(-5), [&ran] { ++ran; });
  loop.advance(kLongestTimerSpan * 3);
  EXPECT_EQ(ran, 1);
  EXPECT_EQ(loop.activeTimers(), 0u);
}

}  // namespace
}  // namespace pivdor
