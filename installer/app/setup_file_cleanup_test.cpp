/*
 * Tests the cleanup in two stages: the line and name rules by themselves, then whole runs against
 * a SimInstaller. Each whole run fills the simulated file map, calls CleanUpSetupFiles once and
 * looks at which entries remain. Source and destination are the same directory except in the last
 * test, so those runs find the list already in place.
 */
#include "installer/app/setup_file_cleanup.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "installer/app/sim_installer.h"
#include "installer/ops/szdd.h"

namespace pivdor::installer {
namespace {

using ::testing::ElementsAre;
using testing::SimInstaller;

TEST(SetupFileCleanup, OnlyPlainSetupFileNamesAreTaken) {
  struct Case {
    const char* line;
    bool taken;
  };
  // "*_" and "?.EX_" end in an underscore, so only the ban on wildcards refuses them; in the same
  // way only the control character rule refuses the name with a tab.
  const Case cases[] = {
      {"PIVDORPR.EX_", true},
      {"readme.tx_", true},
      {"setup.lst", true},
      {"SETUP.LST", true},
      {"PIVDORPR.EXE", false},
      {"*", false},
      {"*_", false},
      {"?.EX_", false},
      {"..", false},
      {".", false},
      {"", false},
      {"..\\PIVDORPR.EX_", false},
      {"C:PIVDORPR.EX_", false},
      {"SUB/FILE_", false},
      {"TAB\tX_", false},
  };
  for (const Case& c : cases) EXPECT_EQ(IsSetupFileLine(c.line), c.taken) << c.line;
}

TEST(SetupFileCleanup, TheLastCharacterIsAWildcardForOnePartOfTheName) {
  EXPECT_TRUE(MatchesSetupLine("pivdorpr.ex_", "PIVDORPR.EX_"));
  // The wildcard may also stand for no character at all.
  EXPECT_TRUE(MatchesSetupLine("PIVDORPR.EX", "PIVDORPR.EX_"));
  EXPECT_TRUE(MatchesSetupLine("PIVDORPR.EXE", "PIVDORPR.EX_"));
  EXPECT_FALSE(MatchesSetupLine("PIVDORPR.EXE.BAK", "PIVDORPR.EX_"));
  // The prefix is "PIVDORPR.EX"; at index 7 the name has a dot where the prefix has "R".
  EXPECT_FALSE(MatchesSetupLine("PIVDORP.EX_", "PIVDORPR.EX_"));
  EXPECT_TRUE(MatchesSetupLine("FOO", "FOO_"));
  EXPECT_FALSE(MatchesSetupLine("FOO.TXT", "FOO_"));
}

TEST(SetupFileCleanup, HostileListsDeleteNothingButTheList) {
  SimInstaller sim;
  const char* keep[] = {"C:\\PIVDORPR\\PIVDORPR.EXE",
                        "C:\\PIVDORPR\\PIVDORPR.INI",
                        "C:\\PIVDORPR\\NOTES.TXT",
                        "C:\\PIVDORPR\\SUB\\X.EX_",
                        "C:\\OTHER.EX_",
                        "C:\\WINDOWS\\SYSTEM\\PIVDOR3D.VBX"};
  for (const char* f : keep) sim.files[f] = "x";
  // Most lines fail as file names. "PIVDORPR.IN_" passes and does match PIVDORPR.INI, which stays
  // because its own name has no final underscore.
  sim.files["C:\\PIVDORPR\\SETUP.LST"] =
      "PIVDORPR.EXE\r\n*\r\n..\r\n\r\n   \r\n..\\OTHER.EX_\r\nC:\\OTHER.EX_\r\nSUB\\X.EX_\r\n"
      "PIVDORPR.IN_\r\n\\WINDOWS\\SYSTEM\\PIVDOR3D.VB_\r\n\xff\xfe\x01\r\n";

  CleanUpSetupFiles(sim, "C:\\PIVDORPR\\", "C:\\PIVDORPR\\");

  for (const char* f : keep) EXPECT_EQ(sim.files.count(f), 1u) << f;
  EXPECT_EQ(sim.files.count("C:\\PIVDORPR\\SETUP.LST"), 0u);
}

// The user's own files in the destination stay, whatever the list's lines
// match; what a distribution copied there holds goes.
TEST(SetupFileCleanup, OnlyTheListAndCompressedFilesGo) {
  const std::string packed = std::string(kSzddMagic) + "A_\x05\0\0\0packed";
  SimInstaller sim;
  struct File {
    const char* name;
    std::string bytes;
    bool goes;
  };
  const File files[] = {
      {"MAKEFILE", "all:\n", false},
      {"NOTES.TXT", "mine", false},
      {"README", "mine", false},
      {"NOTES._", "not compressed", false},
      {"MAKEFIL_", packed, true},
      {"NOTES.TX_", packed, true},
      {"PIVDORPR.EX_", packed, true},
      {"PIVDORPR.EXE", packed, false},  // just installed, whatever it starts with
      {"SZDD", packed, false},          // compressed, but not named so
  };
  for (const File& f : files) sim.files["C:\\PIVDORPR\\" + std::string(f.name)] = f.bytes;
  // "_" leaves an empty prefix and so matches each name without a dot, README and SZDD included.
  // "NOTES._" leaves "NOTES.", which is how NOTES.TX_ goes although no line spells it out.
  sim.files["C:\\PIVDORPR\\SETUP.LST"] = "_\r\nNOTES._\r\nMAKEFIL_\r\nPIVDORPR.EX_\r\nSZD_\r\n";

  CleanUpSetupFiles(sim, "C:\\PIVDORPR\\", "C:\\PIVDORPR\\");

  for (const File& f : files)
    EXPECT_EQ(sim.files.count("C:\\PIVDORPR\\" + std::string(f.name)), f.goes ? 0u : 1u) << f.name;
  EXPECT_EQ(sim.files.count("C:\\PIVDORPR\\SETUP.LST"), 0u);
}

TEST(SetupFileCleanup, NoListDoesNothing) {
  SimInstaller sim;
  sim.files["C:\\PIVDORPR\\PIVDORPR.EX_"] = "x";
  // The drives differ, so no rename is tried, and the missing list ends the call before the
  // directory is looked at.
  CleanUpSetupFiles(sim, "A:\\", "C:\\PIVDORPR\\");
  EXPECT_THAT(sim.listFiles("C:\\PIVDORPR\\"), ElementsAre("PIVDORPR.EX_"));
}

}  // namespace
}  // namespace pivdor::installer
