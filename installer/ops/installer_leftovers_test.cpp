/*
 * Fills a folder with names that carry the id of an ended, a running or the current process,
 * sweeps it once and checks what is left. A second part, for root only, does the same with another
 * user's file.
 */
#include "installer/ops/installer_leftovers.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

#include "tests/support/temp_dir_fixture.h"

namespace pivdor::installer {
namespace {

namespace fs = std::filesystem;
using pivdor::testing::TempDir;
using pivdor::testing::WriteBytes;

// The child must be waited for: until then it remains a zombie, its id still exists and kill would
// succeed.
pid_t GonePid() {
  const pid_t child = ::fork();
  if (child == 0) ::_exit(0);
  ::waitpid(child, nullptr, 0);
  return child;
}

// 320 kills during a copy left 135 files of up to 29 MB that no run removed.
TEST(InstallerLeftovers, TheNextInstallRemovesThoseOfProcessesNoLongerRunning) {
  TempDir dir;
  const std::string gone = std::to_string(GonePid());
  // The parent is a process other than this one that is still running.
  const std::string alive = std::to_string(::getppid());
  const std::string mine = std::to_string(::getpid());
  const std::string removed[] = {"~PVD" + gone + "-a1B2c3", ".pivsetup.exe.tmp" + gone + "-1"};
  // The later names fail on their form: four characters after the dash instead of six, a letter as
  // id, no id, or no dash.
  const std::string kept[] = {
      "~PVD" + alive + "-a1B2c3",  // another installer, still copying
      "~PVD" + mine + "-a1B2c3",   // this one's own
      "~PVD" + gone + "-a1B2",    "~PVDx-a1B2c3", "~PVD-a1B2c3", "PIVDORPR.EXE", "~PVDXXXXXX",
  };
  for (const auto& name : removed) WriteBytes(dir / name, "part of a program");
  for (const auto& name : kept) WriteBytes(dir / name, "");
  // The link and the directory have valid names and an ended owner, so only the check of the file
  // type keeps them.
  fs::create_symlink("PIVDORPR.EXE", dir / ("~PVD" + gone + "-link00"));
  fs::create_directory(dir / ("~PVD" + gone + "-dir000"));

  RemoveInstallerLeftovers(dir.path());
  for (const auto& name : removed) EXPECT_FALSE(fs::exists(dir / name)) << name;
  for (const auto& name : kept) EXPECT_TRUE(fs::exists(dir / name)) << name;
  EXPECT_TRUE(fs::is_symlink(dir / ("~PVD" + gone + "-link00")));
  EXPECT_TRUE(fs::is_directory(dir / ("~PVD" + gone + "-dir000")));

  EXPECT_EQ(fs::path(InstallerTemporaryTemplate(dir.path())).filename(), "~PVD" + mine + "-XXXXXX");

  if (::geteuid() != 0) GTEST_SKIP() << "giving a file to another user needs root";
  // A new folder is needed because each is swept once per process.
  TempDir other;
  const fs::path theirs = other / ("~PVD" + gone + "-a1B2c3");
  WriteBytes(theirs, "");
  ASSERT_EQ(::chown(theirs.c_str(), 65534, 65534), 0);
  RemoveInstallerLeftovers(other.path());
  EXPECT_TRUE(fs::exists(theirs)) << "another user's file";
}

}  // namespace
}  // namespace pivdor::installer
