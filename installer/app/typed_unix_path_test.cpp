/*
 * Tests the recognition of typed Unix paths and their translation to DOS paths, using real folders
 * in a temporary directory because the translation looks for the nearest one that exists. The
 * translation cases compare both the DOS path and the folder that D: ends up mapped to.
 */
#include "installer/app/typed_unix_path.h"

#include <gtest/gtest.h>

#include "tests/support/temp_dir_fixture.h"

namespace pivdor::installer {
namespace {

namespace fs = std::filesystem;

TEST(TypedUnixPath, OnlyAbsolutePathsAndTheHomeFolderAreUnix) {
  for (const char* unix : {"/", "/media/usb", "~", "~/pivdor"}) EXPECT_TRUE(IsTypedUnixPath(unix));
  for (const char* dos : {"", "A:\\", "C:\\PIVDORPR", "\\DIST", "~1", "~USER", "DIST"})
    EXPECT_FALSE(IsTypedUnixPath(dos)) << dos;
}

TEST(TypedUnixPath, TheNearestFolderThatExistsIsTheDriveAndTheRestFollows) {
  pivdor::testing::TempDir temp;
  fs::create_directories(temp / "home" / "me" / "dist");
  fs::create_directories(temp / "c" / "GAMES");
  const fs::path home = temp / "home" / "me";
  struct Case {
    std::string typed;
    std::string dos;
    const char* mapped;  // the folder the new drive D: stands for
  };
  // "~/dist" exists and becomes the drive itself, while "~/PIVDOR" does not, so its parent is
  // mapped and the name follows. In "dist/../x" the dots are resolved first, leaving "x" below the
  // home folder.
  const Case cases[] = {
      {"~", "D:\\", "home/me"},
      {"~/", "D:\\", "home/me"},
      {"~/dist", "D:\\", "home/me/dist"},
      {"~/PIVDOR", "D:\\PIVDOR", "home/me"},
      {"~/new/sub/", "D:\\new\\sub", "home/me"},
      {(temp / "home" / "me" / "dist" / ".." / "x").string(), "D:\\x", "home/me"},
      // Inside a drive: that drive's path, and no new drive.
      {(temp / "c" / "GAMES" / "PIVDOR").string(), "C:\\GAMES\\PIVDOR", nullptr},
      {(temp / "c").string(), "C:\\", nullptr},
      // The levels below keep what was typed, for the DOS rules to judge.
      {"~/Long Folder Name", "D:\\Long Folder Name", "home/me"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    // A new map for each case keeps D: free, so one case's mapping cannot affect the next.
    DriveMap drives = DriveMap::Parse("", {{'A', temp / "a"}, {'C', temp / "c"}});
    EXPECT_EQ(DosPathOfTypedUnixPath(drives, c.typed, home), c.dos);
    if (c.mapped != nullptr) {
      // The drive is mapped to the resolved path, which may differ from the temporary directory's
      // spelling if that contains a link.
      EXPECT_EQ(drives.root('D'), fs::weakly_canonical(temp / c.mapped));
    } else {
      EXPECT_FALSE(drives.root('D'));
    }
  }
  DriveMap drives = DriveMap::Parse("", {{'C', temp / "c"}});
  EXPECT_EQ(DosPathOfTypedUnixPath(drives, "C:\\GAMES", home), std::nullopt);
}

}  // namespace
}  // namespace pivdor::installer
