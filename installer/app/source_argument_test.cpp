/*
 * Runs SourceArgument over a table of arguments on a temporary tree and checks both the DOS path
 * it returns and whether it mapped D: to a directory.
 */
#include "installer/app/source_argument.h"

#include <gtest/gtest.h>

#include "tests/support/temp_dir_fixture.h"

namespace pivdor::installer {
namespace {

namespace fs = std::filesystem;

TEST(SourceArgument, UnixDirectoriesBecomeDrivesAndDosPathsStay) {
  pivdor::testing::TempDir temp;
  for (const char* dir : {"floppy/disk1", "shell/dist", "shell/work/sub", "elsewhere", "c"})
    fs::create_directories(temp / dir);
  fs::create_symlink(temp / "floppy", temp / "link");
  // Passed as the working directory, so the process's own does not matter: "../dist" resolves to
  // shell/dist, and "../../floppy/disk1" lands on A:.
  const fs::path shell = temp / "shell" / "work";

  struct Case {
    std::string argument;
    std::string source;
    const char* mapped;  // the directory a new drive D: stands for
  };
  const Case cases[] = {
      {"A:\\", "A:\\", nullptr},
      {"a:", "a:", nullptr},
      {"\\DIST", "\\DIST", nullptr},
      {"DISK1", "DISK1", nullptr},  // no such directory here: a DOS name on A:
      {(temp / "floppy").string(), "A:\\", nullptr},
      {(temp / "floppy" / "disk1").string() + "/", "A:\\disk1", nullptr},
      {(temp / "link" / "disk1").string(), "A:\\disk1", nullptr},  // through a link
      {"../dist", "D:\\", "shell/dist"},
      {".", "D:\\", "shell/work"},
      {"sub", "D:\\", "shell/work/sub"},  // a directory of that name here
      {(temp / "elsewhere").string(), "D:\\", "elsewhere"},
      {"../../floppy/disk1", "A:\\disk1", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.argument);
    // Each case needs a fresh map: with D: still taken by shell/dist, the case "." would get
    // "E:\".
    DriveMap drives = DriveMap::Parse("", {{'A', temp / "floppy"}, {'C', temp / "c"}});
    EXPECT_EQ(SourceArgument(drives, c.argument, shell), c.source);
    if (c.mapped != nullptr) {
      // SourceArgument maps the resolved path, so the expected one is resolved too, in case the
      // temporary directory is reached through a link.
      EXPECT_EQ(drives.root('D'), fs::weakly_canonical(temp / c.mapped));
    } else {
      EXPECT_FALSE(drives.root('D'));
    }
  }
}

}  // namespace
}  // namespace pivdor::installer
