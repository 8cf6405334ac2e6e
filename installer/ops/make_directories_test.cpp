/*
 * Calls MakeDirectories on temporary drives and checks the directories on disk, the current
 * directory of the drive map and the message shown on failure. Each test builds its own rig, so
 * the drives start out with nothing but WINDOWS\SYSTEM on C:. The wait pointer must be off again
 * after success and failure alike.
 */
#include <unistd.h>

#include <gtest/gtest.h>

#include "installer/ops/ops_fixture.h"

namespace pivdor::installer {
namespace {

namespace fs = std::filesystem;

TEST(MakeDirectories, CreatesEveryLevelAndAcceptsExistingOnes) {
  testing::OpsRig rig;
  EXPECT_TRUE(rig.ops.MakeDirectories("C:\\PIVDORPR\\DATA"));
  EXPECT_TRUE(fs::is_directory(rig.c / "PIVDORPR" / "DATA"));
  EXPECT_TRUE(rig.ops.MakeDirectories("c:\\pivdorpr\\data\\"));  // found whatever the case
  EXPECT_FALSE(fs::exists(rig.c / "pivdorpr"));
  // The current directory keeps the spelling of the request, not that of the disk, and loses the
  // trailing backslash.
  EXPECT_EQ(rig.drives.currentDirectory(), "C:\\pivdorpr\\data");
  EXPECT_TRUE(rig.ui.messages.empty());
  EXPECT_FALSE(rig.ui.waitPointer);
}

TEST(MakeDirectories, NamesInWindowsLettersBecomeUtf8) {
  testing::OpsRig rig;
  EXPECT_TRUE(rig.ops.MakeDirectories("C:\\M\xDCLLER"));
  // 0xDC is one letter in Windows-1252 and becomes the two bytes 0xC3 0x9C in UTF-8.
  EXPECT_TRUE(fs::is_directory(rig.c / "M\xC3\x9CLLER"));
}

TEST(MakeDirectories, FailuresAreReported) {
  testing::OpsRig rig;
  pivdor::testing::WriteBytes(rig.c / "FILE", "x");
  fs::create_directories(rig.c / "LOCKED");
  fs::permissions(rig.c / "LOCKED", fs::perms::owner_read | fs::perms::owner_exec);
  rig.drives.map('D', rig.temp / "unplugged");

  // In turn: a file in a directory's place, where mkdir's EEXIST is accepted but changing into it
  // fails; a drive that is not mapped; a drive mapped to a directory that does not exist; and a
  // path without a drive letter.
  for (const char* path : {"C:\\FILE\\SUB", "Q:\\X", "D:\\X", "PIVDORPR"}) {
    rig.ui.messages.clear();
    EXPECT_FALSE(rig.ops.MakeDirectories(path)) << path;
    ASSERT_EQ(rig.ui.messages.size(), 1u) << path;
    EXPECT_EQ(rig.ui.messages[0].caption, "Setup Error...");
    EXPECT_EQ(rig.ui.messages[0].text,
              "Error While Attempting to Create\nDirectories on Destination Drive.");
    EXPECT_FALSE(rig.ui.waitPointer);
  }
  if (::geteuid() != 0) {  // root writes into a read-only directory
    EXPECT_FALSE(rig.ops.MakeDirectories("C:\\LOCKED\\SUB"));
  }
}

}  // namespace
}  // namespace pivdor::installer
