/*
 * Exercises the drive map from both sides: parsing drive lists, resolving and refusing DOS paths,
 * and turning Unix paths back into DOS ones. Tests of pure text use roots that need not exist,
 * while those that change directory or drive build real ones in a temporary directory. The last
 * test sets environment variables and puts the data home back afterwards.
 */
#include "installer/ops/drive_map.h"

#include <gtest/gtest.h>

#include "tests/support/temp_dir_fixture.h"

namespace pivdor::installer {
namespace {

namespace fs = std::filesystem;

TEST(DriveMap, EntriesReplaceTheDefaultsAndBadOnesAreSkipped) {
  // The first two entries are accepted despite spaces, a lower-case letter or a colon after it.
  // The others fail in turn for a relative directory, an empty name, a two-letter name and a
  // missing "=".
  const auto map = DriveMap::Parse(" a = /media/floppy ;C:=/home/me/c;D=relative;=/x;EE=/y;F",
                                   {{'C', "/default/c"}, {'A', "/default/a"}});
  EXPECT_EQ(map.root('A'), fs::path("/media/floppy"));
  EXPECT_EQ(map.root('c'), fs::path("/home/me/c"));
  EXPECT_FALSE(map.root('D'));
  EXPECT_FALSE(map.root('E'));
  EXPECT_FALSE(map.root('F'));
  EXPECT_EQ(map.currentDrive(), 'C');
}

TEST(DriveMap, DosPathsStayInsideTheirDrive) {
  auto map = DriveMap::Parse("", {{'C', "/c"}, {'A', "/a"}});
  const std::pair<const char*, const char*> cases[] = {
      {"C:\\PIVDORPR\\PIVDORPR.EXE", "C:\\PIVDORPR\\PIVDORPR.EXE"},
      {"c:\\", "C:\\"},
      {"C:", "C:\\"},
      {"C:\\PIVDORPR\\", "C:\\PIVDORPR"},
      {"C:\\.\\A\\.\\", "C:\\A"},
      {"\\X", "C:\\X"},  // the current drive
      {"a:SETUP.LST", "A:\\SETUP.LST"},
  };
  for (const auto& [dos, full] : cases) EXPECT_EQ(map.fullPath(dos), std::string(full)) << dos;
  // Whatever a caller's checks let through, no path leads out of its drive.
  const std::string refused[] = {
      "C:\\../../etc", "C:\\A\\..\\..\\etc\\passwd",
      "C:\\..",        "..\\X",
      "C:\\A/B",       std::string("C:\\A\0B", 6),
      "C:\\A\\\\B",    "\\\\server\\x",
      "C:\\\\",        "C:\\A\\..",
      "C:..",
  };
  // The length 6 given for the NUL case keeps the NUL and the B after it; a plain literal would
  // stop at "C:\A", which is accepted. "C:\A\.." is refused although it would end at the drive's
  // root, because ".." is never resolved.
  for (const std::string& dos : refused) {
    EXPECT_FALSE(map.toUnix(dos)) << dos;
    EXPECT_FALSE(map.fullPath(dos)) << dos;
  }
  EXPECT_FALSE(map.toUnix("Q:\\X"));
  EXPECT_FALSE(map.fullPath("Q:\\X"));
}

TEST(DriveMap, CurrentDirectoriesAreKeptPerDrive) {
  pivdor::testing::TempDir temp;
  fs::create_directories(temp / "c" / "WINDOWS" / "SYSTEM");
  fs::create_directories(temp / "a");
  auto map = DriveMap::Parse("", {{'C', temp / "c"}, {'A', temp / "a"}});

  EXPECT_TRUE(map.changeDirectory("C:\\windows"));
  // The text keeps the typed lower case, although the directory on disk is WINDOWS.
  EXPECT_EQ(map.currentDirectory('C'), "C:\\windows");
  EXPECT_TRUE(map.changeDirectory("system"));  // relative to C:'s current directory
  EXPECT_EQ(map.currentDirectory(), "C:\\windows\\system");
  // The existing levels take their spelling from the disk; X.INI does not exist and keeps its own.
  EXPECT_EQ(map.toUnix("X.INI"), temp / "c" / "WINDOWS" / "SYSTEM" / "X.INI");  // case found
  EXPECT_FALSE(map.changeDirectory("C:\\NOWHERE"));

  EXPECT_TRUE(map.setCurrentDrive('a'));
  EXPECT_EQ(map.currentDirectory(), "A:\\");
  // Making A: current leaves C:'s directory where it was.
  EXPECT_EQ(map.currentDirectory('C'), "C:\\windows\\system");
  EXPECT_FALSE(map.setCurrentDrive('Q'));
  // map() accepts a root that does not exist; setCurrentDrive is what looks at the disk, so D is
  // refused and A stays current.
  map.map('D', temp / "missing");
  EXPECT_FALSE(map.setCurrentDrive('D'));
  EXPECT_EQ(map.currentDrive(), 'A');
}

TEST(DriveMap, UnixPathsInsideADriveGetTheirDosPath) {
  const auto map = DriveMap::Parse("", {{'C', "/c"}, {'A', "/media/a"}});
  EXPECT_EQ(map.toDos("/media/a/disk1/SETUP.LST"), std::string("A:\\disk1\\SETUP.LST"));
  EXPECT_EQ(map.toDos("/media/a/"), std::string("A:\\"));
  // The path is normalized before it is compared, so x/.. cancels out and leaves y.
  EXPECT_EQ(map.toDos("/c/x/../y"), std::string("C:\\y"));
  // /media/ab begins with the same characters as /media/a but is a different directory.
  EXPECT_FALSE(map.toDos("/media/ab/x"));
  EXPECT_FALSE(map.toDos("/etc"));
}

TEST(DriveMap, WindowsLettersMapToUtf8Names) {
  const auto map = DriveMap::Parse("", {{'C', "/c"}});
  EXPECT_EQ(map.toUnix("C:\\M\xDC"
                       "LLER"),
            fs::path("/c/M\xC3\x9CLLER"));
  EXPECT_EQ(map.toDos("/c/M\xC3\x9CLLER"), std::string("C:\\M\xDC"
                                                       "LLER"));
}

}  // namespace
}  // namespace pivdor::installer

namespace pivdor::installer {
namespace {

TEST(DriveMap, DefaultsFollowTheDataHome) {
  const char* saved = std::getenv("XDG_DATA_HOME");
  // Copied at once, because the pointer from getenv may no longer be valid after setenv changes
  // the variable.
  const std::string keep = saved != nullptr ? saved : "";
  ::setenv("XDG_DATA_HOME", "/data/home", 1);
  auto drives = DefaultDrives("/media/cdrom/setup");
  EXPECT_EQ(drives['C'], std::filesystem::path("/data/home/pivdor/drive_c"));
  EXPECT_EQ(drives['A'], std::filesystem::path("/media/cdrom/setup"));
  ::setenv("PIVDOR_DRIVES", "A=/floppy", 1);
  // The variable's entry for A wins over the installer directory /x.
  EXPECT_EQ(DriveMapOfProcess("/x").root('A'), std::filesystem::path("/floppy"));
  ::unsetenv("PIVDOR_DRIVES");
  if (saved != nullptr) {
    ::setenv("XDG_DATA_HOME", keep.c_str(), 1);
  } else {
    ::unsetenv("XDG_DATA_HOME");
  }
}

}  // namespace
}  // namespace pivdor::installer
