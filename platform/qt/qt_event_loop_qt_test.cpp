/*
 * Runs the event loop on live Qt timers: one test checks the order in which a posted task and
 * timer ticks arrive during waits, the other that a shutdown requested inside a nested wait ends
 * both levels.
 */
#include "platform/qt/qt_event_loop.h"

#include <gtest/gtest.h>

#include <QTimer>
#include <string>
#include <vector>

namespace pivdor {
namespace {

using std::chrono_literals::operator""ms;
using std::chrono_literals::operator""s;

TEST(QtEventLoop, WaitDeliversTimersAndPostsInOrder) {
  QtEventLoop loop;
  std::vector<std::string> seen;
  TimerId ticker = 0;
  int ticks = 0;
  // Captures ticker by reference: its id is assigned only after this lambda has been built.
  ticker = loop.startTimer(5ms, [&] {
    seen.push_back("tick depth " + std::to_string(loop.waitDepth()));
    if (++ticks == 3) loop.stopTimer(ticker);  // stops from its own tick
  });
  loop.post([&] { seen.push_back("posted"); });
  seen.push_back("after post");

  // In short waits until the timer stopped: a loaded machine may run late.
  for (int i = 0; i < 200 && ticks < 3; ++i) EXPECT_EQ(loop.wait(10ms), WaitEnd::Elapsed);

  EXPECT_EQ(seen, (std::vector<std::string>{"after post", "posted", "tick depth 1", "tick depth 1",
                                            "tick depth 1"}));
  EXPECT_EQ(loop.waitDepth(), 0);
}

TEST(QtEventLoop, ShutdownEndsNestedWaitsAtOnceAndLaterWaitsReturn) {
  QtEventLoop loop;
  WaitEnd inner = WaitEnd::Elapsed;
  int innerDepth = 0;
  QTimer::singleShot(5ms, [&] {
    // Runs inside the outer wait, so waitDepth() is 1; the wait started next makes it 2.
    innerDepth = loop.waitDepth() + 1;
    inner = loop.wait(60s);
  });
  // Fires from the inner wait's loop, as the 5 ms callback still holds up the outer one.
  QTimer::singleShot(30ms, [&] { loop.beginShutdown(); });

  EXPECT_EQ(loop.wait(60s), WaitEnd::Shutdown);

  EXPECT_EQ(inner, WaitEnd::Shutdown);
  EXPECT_EQ(innerDepth, 2);
  EXPECT_EQ(loop.waitDepth(), 0);
  EXPECT_EQ(loop.wait(60s), WaitEnd::Shutdown);
}

}  // namespace
}  // namespace pivdor
