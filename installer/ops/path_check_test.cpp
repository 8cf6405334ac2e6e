#include <gtest/gtest.h>

#include <string>

#include "installer/ops/ops_fixture.h"

namespace pivdor::installer {
namespace {

struct PathCase {
  std::string typed;
  bool valid;
  std::string rewritten;  // checked only for valid paths
};

TEST(IsValidPath, RulesOfDosDirectoryNames) {
  const PathCase cases[] = {
      {"  c:pivdor  ", true, "c:\\pivdor\\"},
      {"C:\\", true, "C:\\"},
      {"C:", true, "C:\\"},
      {"c:\\pivdor\\", true, "c:\\pivdor\\"},
      {"\\PIVDORPR", true, "C:\\PIVDORPR\\"},  // the default drive goes in front
      {"A:\\DISK1", true, "A:\\DISK1\\"},
      {"C:\\ABCDEFGH", true, "C:\\ABCDEFGH\\"},          // eight letters
      {"C:\\ABCDEFGH.TXT", true, "C:\\ABCDEFGH.TXT\\"},  // the point at position 9
      {"C:\\A.BCD\\E.", true, "C:\\A.BCD\\E.\\"},
      {"C:\\~!#$%&'(\\)-@^_`{}", true, "C:\\~!#$%&'(\\)-@^_`{}\\"},
      {"C:\\M\xFCLLER\\\xC4\xD6\xDC\xDF", true, "C:\\M\xFCLLER\\\xC4\xD6\xDC\xDF\\"},
      {"C:\\PIVDOR PRO", false, ""},    // a space inside a level
      {"C:\\ABCDEFGHIJ", false, ""},    // ten characters without a point
      {"C:\\ABCDEFGHI", false, ""},     // nine
      {"C:\\ABCDEFGHI.TX", false, ""},  // the point at position 10
      {"C:\\A.B.C", false, ""},         // two points
      {"C:\\A.BCDE", false, ""},        // a four-character extension
      {"C:\\A\\\\B", false, ""},        // two backslashes in a row
      {"C:\\..\\WINDOWS", false, ""},   // ".." is a level with two points
      {"C:\\*.*", false, ""},
      {"C:\\WHAT?", false, ""},
      {"C:\\A+B", false, ""},
      {"C:\\A/B", false, ""},
      {"C:\\CAF\xC9", false, ""},   // E acute is no DOS letter
      {"PIVDORPR", false, ""},      // no drive
      {"Q:\\PIVDORPR", false, ""},  // a drive that is not there
      {"1:\\X", false, ""},
      {"", false, ""},
      {"C:\\" + std::string(1000, 'A'), false, ""},
      {"C:" + std::string(600, '\\'), false, ""},
  };
  for (const auto& c : cases) {
    testing::OpsRig rig;
    std::string path = c.typed;
    EXPECT_EQ(rig.ops.IsValidPath(path, "C:"), c.valid) << c.typed;
    if (c.valid) {
      EXPECT_EQ(path, c.rewritten) << c.typed;
    }
    EXPECT_TRUE(rig.ui.messages.empty()) << c.typed;
  }
}

TEST(IsValidPath, LongPathsOfShortLevelsAreCheckedLevelByLevel) {
  testing::OpsRig rig;
  std::string deep = "C:";
  while (deep.size() + 9 <= 144) deep += "\\ABCDEFGH";
  std::string path = deep;
  EXPECT_TRUE(rig.ops.IsValidPath(path, "C:"));
  path = deep + "\\ABCDEFGH";  // over 144 characters
  EXPECT_FALSE(rig.ops.IsValidPath(path, "C:"));
}

TEST(IsValidPath, ABadDefaultDriveIsReported) {
  for (const std::string drive : {"C", "C:\\", "", "CC"}) {
    testing::OpsRig rig;
    std::string path = "C:\\PIVDORPR";
    EXPECT_FALSE(rig.ops.IsValidPath(path, drive)) << drive;
    ASSERT_EQ(rig.ui.messages.size(), 1u);
    EXPECT_EQ(rig.ui.messages[0].text, "Bad default drive parameter specified");
  }
}

TEST(IsValidPath, MakesThePathsDriveCurrent) {
  testing::OpsRig rig;
  std::string path = "a:\\";
  EXPECT_TRUE(rig.ops.IsValidPath(path, "C:"));
  EXPECT_EQ(rig.drives.currentDrive(), 'A');

  rig.drives.map('D', rig.temp / "unplugged");  // mapped, but its directory is gone
  path = "D:\\X";
  EXPECT_FALSE(rig.ops.IsValidPath(path, "C:"));
  EXPECT_EQ(rig.drives.currentDrive(), 'A');
}

}  // namespace
}  // namespace pivdor::installer
