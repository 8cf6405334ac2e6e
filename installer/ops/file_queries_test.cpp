/*
 * Runs the queries through a rig whose directories a and c stand behind drives A: and C:, with
 * free space and message box answers set by the test. Each test makes its own rig, so current
 * drives and recorded boxes do not carry over.
 */
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "installer/ops/ops_fixture.h"

namespace pivdor::installer {
namespace {

namespace fs = std::filesystem;

TEST(FileQueries, OnlyReadableFilesExist) {
  testing::OpsRig rig;
  pivdor::testing::WriteBytes(rig.a / "PIVDORPR.EX_", std::string(1234, 'x'));
  fs::create_directories(rig.a / "DIR");
  // Opening a FIFO for reading normally waits for a writer; the query must return at once and then
  // reject it by its type.
  ASSERT_EQ(::mkfifo((rig.a / "FIFO").c_str(), 0600), 0);
  fs::create_symlink(rig.a / "GONE", rig.a / "DANGLING");

  EXPECT_TRUE(rig.ops.FileExists("A:\\PIVDORPR.EX_"));
  EXPECT_TRUE(rig.ops.FileExists("a:\\pivdorpr.ex_"));
  EXPECT_EQ(rig.ops.GetFileSize("A:\\PIVDORPR.EX_"), 1234);
  for (const char* path : {"A:\\DIR", "A:\\FIFO", "A:\\DANGLING", "A:\\NONE", "Q:\\X"}) {
    EXPECT_FALSE(rig.ops.FileExists(path)) << path;
    EXPECT_EQ(rig.ops.GetFileSize(path), 0) << path;
  }
}

// Both spellings are covered, a bare letter and a letter with a colon. The order matters: C: is
// made current last, so the unmapped Q must report C's 700000 and not A's 5.
TEST(FileQueries, FreeSpaceMeasuresTheDriveItMakesCurrent) {
  testing::OpsRig rig;
  rig.freeSpace.set(rig.c, 700000);
  rig.freeSpace.set(rig.a, 5);
  EXPECT_EQ(rig.ops.GetDriveFreeSpace("A"), 5);
  EXPECT_EQ(rig.drives.currentDrive(), 'A');
  EXPECT_EQ(rig.ops.GetDriveFreeSpace("c:"), 700000);
  EXPECT_EQ(rig.drives.currentDrive(), 'C');
  // A drive that cannot be made current measures the current one.
  EXPECT_EQ(rig.ops.GetDriveFreeSpace("Q"), 700000);
  EXPECT_EQ(rig.drives.currentDrive(), 'C');
}

TEST(FileQueries, RealFreeSpaceComesFromTheFileSystem) {
  testing::OpsRig rig;
  StatvfsFreeSpace real;
  EXPECT_GT(real.freeBytes(rig.c).value_or(0), 0u);
  EXPECT_FALSE(real.freeBytes(rig.temp / "missing"));
}

TEST(PromptForDisk, AsksUntilTheFileIsThereOrTheUserCancels) {
  testing::OpsRig rig;
  pivdor::testing::WriteBytes(rig.a / "PIVDORPR.EX_", "x");
  EXPECT_TRUE(rig.ops.PromptForDisk(1, "A:\\PIVDORPR.EX_"));
  EXPECT_TRUE(rig.boxes.shown().empty());

  // The file is looked for again after each Ok, so two of them bring up two more boxes until
  // Cancel ends the loop: three boxes, with one beep before each.
  rig.boxes.answerNext(Answer::Ok);
  rig.boxes.answerNext(Answer::Ok);
  rig.boxes.answerNext(Answer::Cancel);
  EXPECT_FALSE(rig.ops.PromptForDisk(2, "A:\\DISK2.TAG"));
  ASSERT_EQ(rig.boxes.shown().size(), 3u);
  EXPECT_EQ(rig.boxes.shown()[0].text, "Please insert disk # 2");
  EXPECT_EQ(rig.boxes.shown()[0].style, 49);
  EXPECT_EQ(rig.boxes.shown()[0].title, "SETUP");
  EXPECT_EQ(rig.boxes.beeps(), 3);

  rig.boxes.clearRecords();
  // The file appears while the box is open, so the check after Ok finds it and no second box
  // follows. Being empty does not matter, since only its presence as a regular file counts.
  rig.boxes.onShow([&](const ShownBox&) { pivdor::testing::WriteBytes(rig.a / "DISK2.TAG", ""); });
  rig.boxes.answerNext(Answer::Ok);
  EXPECT_TRUE(rig.ops.PromptForDisk(2, "A:\\DISK2.TAG"));
  EXPECT_EQ(rig.boxes.shown().size(), 1u);
}

}  // namespace
}  // namespace pivdor::installer
