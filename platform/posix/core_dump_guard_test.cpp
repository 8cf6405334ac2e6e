/*
 * Walks one settings store through its life in a forked child: empty, an unrelated change, a card
 * number set, then cleared. The child reports the first step that went wrong as its exit code, and
 * 0 means that all of them held.
 */
#include "platform/posix/core_dump_guard.h"

#include <gtest/gtest.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include "core/settings_store.h"
#include "platform/sim/sim_message_boxes.h"
#include "tests/support/temp_dir_fixture.h"

namespace pivdor {
namespace {

// In a child: the test process itself must stay dumpable.
int InChild(void (*body)()) {
  const pid_t child = fork();
  if (child == 0) {
    body();
    // Leaves without running the exit handlers the child inherited from the test runner.
    _exit(0);
  }
  int status = 0;
  waitpid(child, &status, 0);
  // 100 stands for a child that did not exit normally, apart from the step codes 1 to 4.
  return WIFEXITED(status) ? WEXITSTATUS(status) : 100;
}

TEST(CoreDumpGuard, TheProcessIsUndumpableOnceACardNumberIsHeld) {
  EXPECT_EQ(InChild([] {
              testing::TempDir dir;
              SimMessageBoxes boxes;
              SettingsStore store(AppDirectory(dir.path()), boxes);
              GuardCardFromCoreDumps(store);
              if (prctl(PR_GET_DUMPABLE) != 1) _exit(1);
              // A change of another setting must leave the process dumpable.
              store.set(&Settings::AreaCode, "617");
              if (prctl(PR_GET_DUMPABLE) != 1) _exit(2);
              store.set(&Settings::CardNumber, "4445556666");
              rlimit core{};
              getrlimit(RLIMIT_CORE, &core);
              if (prctl(PR_GET_DUMPABLE) != 0 || core.rlim_cur != 0) _exit(3);
              store.set(&Settings::CardNumber, "");
              if (prctl(PR_GET_DUMPABLE) != 0) _exit(4);  // its bytes may linger
            }),
            0);
}

}  // namespace
}  // namespace pivdor
