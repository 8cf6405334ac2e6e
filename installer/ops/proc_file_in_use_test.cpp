/*
 * Forks a child that holds one file by descriptor and another only by a mapping, then asks from
 * the parent about both, an idle file and a missing one. The pipe orders the two processes: the
 * parent's read returns only after the child has opened and mapped.
 */
#include "installer/ops/proc_file_in_use.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "tests/support/temp_dir_fixture.h"

namespace pivdor::installer {
namespace {

using pivdor::testing::TempDir;
using pivdor::testing::WriteBytes;

// Another process holds the file: opened, or mapped after closing it, as a
// running program holds its own executable and libraries.
TEST(ProcFileInUse, SeesFilesOtherProcessesOpenOrMap) {
  TempDir temp;
  WriteBytes(temp / "OPEN.VBX", "open");
  WriteBytes(temp / "MAPPED.VBX", std::string(8192, 'm'));
  WriteBytes(temp / "IDLE.VBX", "idle");
  ProcFileInUse proc;
  EXPECT_FALSE(proc.inUse(temp / "OPEN.VBX"));

  int ready[2];
  ASSERT_EQ(::pipe(ready), 0);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    const int open = ::open((temp / "OPEN.VBX").c_str(), O_RDONLY);
    const int mapped = ::open((temp / "MAPPED.VBX").c_str(), O_RDONLY);
    void* map = ::mmap(nullptr, 8192, PROT_READ, MAP_PRIVATE, mapped, 0);
    ::close(mapped);
    // An 'n' tells a failed setup in the child from a wrong answer by inUse.
    const char ok = (open >= 0 && map != MAP_FAILED) ? 'y' : 'n';
    (void)!::write(ready[1], &ok, 1);
    ::pause();
    ::_exit(0);
  }
  char ok = 0;
  ASSERT_EQ(::read(ready[0], &ok, 1), 1);
  EXPECT_EQ(ok, 'y');
  EXPECT_TRUE(proc.inUse(temp / "OPEN.VBX"));
  // The child closed this descriptor, so only its maps can show the file.
  EXPECT_TRUE(proc.inUse(temp / "MAPPED.VBX"));
  EXPECT_FALSE(proc.inUse(temp / "IDLE.VBX"));
  EXPECT_FALSE(proc.inUse(temp / "MISSING.VBX"));
  ::kill(child, SIGKILL);
  ::waitpid(child, nullptr, 0);
  ::close(ready[0]);
  ::close(ready[1]);
  // The child has been reaped by now, so its descriptors are gone.
  EXPECT_FALSE(proc.inUse(temp / "OPEN.VBX"));
}

}  // namespace
}  // namespace pivdor::installer
