#include "platform/posix/termination_signals.h"

#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include "core/termination_request.h"
#include "platform/sim/sim_keystrokes.h"
#include "platform/sim/sim_screen.h"
#include "tests/support/dial_fixture.h"
#include "ui/startup/startup_sequence.h"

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

// The step after the splash loads the settings and dials a number given on
// the command line in one callback: a signal that arrives during the load is
// not read from its descriptor before the dial, yet nothing reaches the modem.
TEST(TerminationSignals, ASignalDuringTheSettingsLoadStopsTheDialThatFollows) {
  for (const bool signalled : {false, true}) {
    DialRig rig;
    TerminationSignals signals;
    ASSERT_TRUE(signals.install());
    SimScreen screen{{9600, 7200}, {9600, 7200}};
    SimClipboard clipboard;
    SimWindow splash{{0, 0, 3400, 2300}};
    SimWindow keypad;
    StartupParts parts;
    parts.splash = &splash;
    parts.keypad = &keypad;
    parts.screen = &screen;
    parts.clipboard = &clipboard;
    parts.settings = &rig.store.settings();
    parts.showSplash = [] {};
    parts.loadSettings = [&] {
      rig.writeIni();
      if (signalled) raise(SIGTERM);
    };
    parts.closeSplash = [] {};
    parts.setKeypadIcons = [](int, int) {};
    parts.showKeypad = [] {};
    parts.started = [&] { rig.dials.DialNumber(DialRequest{"5551234", NumberSource::Keypad, ""}); };
    RunStartup(parts);
    rig.run(Millis(5000));
    EXPECT_EQ(TerminationSignalArrived(), signalled);
    if (signalled) {
      EXPECT_EQ(rig.sent(), "") << "nothing after the signal";
      EXPECT_EQ(signals.take(), SIGTERM) << "the event loop still gets to close in order";
    } else {
      EXPECT_EQ(rig.dialCommands(), std::vector<std::string>{"ATDT5551234<CR>"});
    }
  }
}

}  // namespace
}  // namespace pivdor
