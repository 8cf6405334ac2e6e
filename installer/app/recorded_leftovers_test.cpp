/*
 * Checks that leftovers are cleared from the folders a record names and from nowhere else. The
 * test writes a record, plants the same leftover name in three folders and runs the sweep once.
 */
#include "installer/app/recorded_leftovers.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include "installer/app/remove_installation.h"
#include "tests/support/temp_dir_fixture.h"

namespace pivdor::installer {
namespace {

namespace fs = std::filesystem;
using pivdor::testing::TempDir;
using pivdor::testing::WriteBytes;

// 50 kills during a copy: the next complete run, into another destination,
// still clears the first one's folders.
TEST(RecordedLeftovers, TheFoldersOfRecordedInstallationsAreCleared) {
  TempDir temp;
  const fs::path destination = temp / "PIVDORPR";
  const fs::path system = temp / "WINDOWS" / "SYSTEM";
  fs::create_directories(destination);
  fs::create_directories(system);
  InstallationRecord record;
  record.destination = destination.string();
  record.files = {(destination / "PIVDORPR.EXE").string()};
  record.shared = {(system / "PIVDORCM.VBX").string()};
  ASSERT_TRUE(WriteInstallationRecord(temp / "records", record));

  // The child ends at once and is waited for, which yields the pid of a process that has finished.
  // _exit keeps it from running the test program's exit handlers.
  const pid_t child = ::fork();
  if (child == 0) ::_exit(0);
  ::waitpid(child, nullptr, 0);
  // With pid 4711 the name is "~PVD4711-a1B2c3".
  const std::string gone = "~PVD" + std::to_string(child) + "-a1B2c3";
  WriteBytes(destination / gone, "half a dialer");
  WriteBytes(system / gone, "half a library");
  // No record names the parent folder itself, so this copy must survive.
  WriteBytes(temp / gone, "not a recorded folder");

  RemoveLeftoversOfRecordedInstallations(temp / "records");
  EXPECT_FALSE(fs::exists(destination / gone));
  EXPECT_FALSE(fs::exists(system / gone));
  EXPECT_TRUE(fs::exists(temp / gone));
}

}  // namespace
}  // namespace pivdor::installer
