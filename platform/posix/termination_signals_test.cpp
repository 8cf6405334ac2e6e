#include "platform/posix/termination_signals.h"

#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>

namespace pivdor {
namespace {

TEST(TerminationSignals, EachSignalBecomesReadable) {
  TerminationSignals signals;
  ASSERT_TRUE(signals.install());
  for (int number : {SIGTERM, SIGINT, SIGHUP}) {
    raise(number);
    pollfd p{signals.fd(), POLLIN, 0};
    ASSERT_EQ(poll(&p, 1, 0), 1) << number;
    EXPECT_EQ(signals.take(), number);
    EXPECT_EQ(signals.take(), 0);  // nothing more pending
  }
}

}  // namespace
}  // namespace pivdor
