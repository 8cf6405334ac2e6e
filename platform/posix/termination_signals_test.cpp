/*
 * Raises real signals and checks that each arrives as one readable notification, both with the
 * handlers in place and when the signal came first.
 */
#include "platform/posix/termination_signals.h"

#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

namespace pivdor {
namespace {

TEST(TerminationSignals, EachSignalBecomesReadable) {
  TerminationSignals signals;
  ASSERT_TRUE(signals.install());
  for (int number : {SIGTERM, SIGINT, SIGHUP}) {
    raise(number);
    pollfd p{signals.fd(), POLLIN, 0};
    // A zero timeout is enough: raise() returns only after the handler has run, so the byte is
    // already in the pipe.
    ASSERT_EQ(poll(&p, 1, 0), 1) << number;
    EXPECT_EQ(signals.take(), number);
    EXPECT_EQ(signals.take(), 0);  // nothing more pending
  }
}

// A signal that comes before the handlers (while the toolkit starts) waits
// for them instead of killing the program.
TEST(TerminationSignals, ASignalBeforeInstallWaitsForTheHandlers) {
  // Runs in a child, because a signal that was not held back would kill the process.
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    TerminationSignals::blockUntilInstalled();
    raise(SIGTERM);
    TerminationSignals signals;
    if (!signals.install()) _exit(2);
    pollfd p{signals.fd(), POLLIN, 0};
    if (poll(&p, 1, 0) != 1 || signals.take() != SIGTERM) _exit(3);
    sigset_t blocked;
    // With a null new set this only reads the mask, to check that install() let the signals in
    // again.
    pthread_sigmask(SIG_SETMASK, nullptr, &blocked);
    _exit(sigismember(&blocked, SIGTERM) || sigismember(&blocked, SIGHUP) ? 4 : 0);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  // Tells death by the signal itself from the child's own exit codes 2 to 4.
  ASSERT_TRUE(WIFEXITED(status)) << "killed by signal " << WTERMSIG(status);
  EXPECT_EQ(WEXITSTATUS(status), 0);
}

}  // namespace
}  // namespace pivdor
