/*
 * Tests the record format and the removal of installations in a temporary folder. A small fixture
 * stands for one computer: its installations have their own destinations but share a system
 * folder, a menu group and a record folder. The tests install, remove and then look at which
 * files, groups and records remain.
 */
#include "installer/app/remove_installation.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/support/temp_dir_fixture.h"

namespace pivdor::installer {
namespace {

namespace fs = std::filesystem;
using pivdor::testing::TempDir;
using pivdor::testing::WriteBytes;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

TEST(InstallationRecord, ReadsBackWhatItWroteAndRefusesWhatItDidNot) {
  // The line break and the backslash in the destination must come back unchanged, although the
  // format itself is made of lines.
  const InstallationRecord record{"/home/me/dir with\nbreak\\",
                                  {"/a/PIVDORPR.EXE"},
                                  {"/a/PIVDORPR.INI"},
                                  {"/c/SYSTEM/PIVDOR3D.VBX", "/c/pivsetup.exe"},
                                  {"PIVDOR PRO"}};
  EXPECT_EQ(ParseInstallationRecord(FormatInstallationRecord(record)), record);
  // Each text breaks one rule: empty, no destination, no final line break, an unknown key, an
  // empty path, an unknown escape, a backslash at the line's end, and a destination without a
  // path.
  for (const char* bad :
       {"", "file /a\n", "destination /a", "destination /a\nother /b\n", "destination /a\nfile \n",
        "destination /a\nfile /b\\x\n", "destination /a\nfile /b\\\n", "destination\n"}) {
    EXPECT_EQ(ParseInstallationRecord(bad), std::nullopt) << bad;
  }
}

// `temp` must stay the first member, because `records` and `system` are initialised from it in
// order of declaration.
struct Machine {
  TempDir temp;
  fs::path records = temp / "records";
  fs::path system = temp / "c" / "WINDOWS" / "SYSTEM";
  std::vector<std::string> groupsRemoved;

  // Writes the files and their record without the real installer. The libraries and the group are
  // the same for every name, which makes them shared as soon as two names are installed.
  InstallationRecord install(const std::string& name) {
    const fs::path dest = temp / name;
    fs::create_directories(dest);
    fs::create_directories(system);
    InstallationRecord record{
        dest.string(), {}, {(dest / "PIVDORPR.INI").string()}, {}, {"PIVDOR PRO"}};
    for (const char* file : {"PIVDORPR.EXE", "PIVDORPR.HLP", "README.TXT"}) {
      WriteBytes(dest / file, "x");
      record.files.push_back((dest / file).string());
    }
    WriteBytes(dest / "PIVDORPR.INI", "[Pivdor]\r\n");
    for (const char* file : {"PIVDOR3D.VBX", "PIVDORCM.VBX"}) {
      WriteBytes(system / file, "lib");
      record.shared.push_back((system / file).string());
    }
    EXPECT_TRUE(WriteInstallationRecord(records, record));
    return record;
  }
  // The callback notes each title and reports success, so `groupsRemoved` shows which groups the
  // removal asked for.
  Removal remove(const std::string& name, Purge purge = Purge::KeepSettings) {
    return RemoveInstallation(records, (temp / name).string(), purge, [this](const std::string& g) {
      groupsRemoved.push_back(g);
      return true;
    });
  }
};

// Two installations share the control libraries and the group: the first
// removed leaves them to the second; the last takes them along.
TEST(RemoveInstallation, SharedFilesGoWithTheLastInstallation) {
  Machine m;
  m.install("first");
  m.install("second");
  m.install("second");  // installed again: still one record
  EXPECT_EQ(ReadInstallationRecords(m.records).size(), 2u);
  // Neither file is in the record. The log is known by its name and only a purge takes it;
  // MINE.TXT is never taken.
  WriteBytes(m.temp / "first" / "pivdorpr.log", "calls");
  WriteBytes(m.temp / "first" / "MINE.TXT", "the user's");

  Removal first = m.remove("first");
  EXPECT_TRUE(first.recorded);
  EXPECT_THAT(first.failed, IsEmpty());
  for (const char* gone : {"PIVDORPR.EXE", "PIVDORPR.HLP", "README.TXT"})
    EXPECT_FALSE(fs::exists(m.temp / "first" / gone)) << gone;
  for (const char* kept : {"PIVDORPR.INI", "pivdorpr.log", "MINE.TXT"})
    EXPECT_TRUE(fs::exists(m.temp / "first" / kept)) << kept;
  // The second record still names the library and the group, so both outlive the first removal.
  EXPECT_TRUE(fs::exists(m.system / "PIVDOR3D.VBX"));
  EXPECT_THAT(m.groupsRemoved, IsEmpty());
  EXPECT_FALSE(m.remove("first").recorded) << "the record went with it";

  fs::create_directories(m.temp / "second" / "sub");
  // The upper-case extension checks that the purge matches names without regard to case.
  WriteBytes(m.temp / "second" / "pivdorp1.PBK", "1\r\n");
  // The link is in no record and has no name the purge knows. Its target in the other destination
  // must still be there at the end.
  fs::create_symlink(m.temp / "first" / "MINE.TXT", m.temp / "second" / "PIVDORPR.EXE.link");
  Removal second = m.remove("second", Purge::Everything);
  EXPECT_TRUE(second.recorded);
  EXPECT_THAT(second.failed, IsEmpty());
  EXPECT_FALSE(fs::exists(m.system / "PIVDOR3D.VBX"));
  EXPECT_FALSE(fs::exists(m.temp / "second" / "PIVDORPR.INI"));
  EXPECT_FALSE(fs::exists(m.temp / "second" / "pivdorp1.PBK"));
  // The folder also keeps "second" from being empty, so the final rmdir leaves the destination in
  // place.
  EXPECT_TRUE(fs::exists(m.temp / "second" / "sub")) << "an unrecorded folder stays";
  // Exactly one title after both removals: the group was asked for once, with the last
  // installation.
  EXPECT_THAT(m.groupsRemoved, ElementsAre("PIVDOR PRO"));
  EXPECT_TRUE(ReadInstallationRecords(m.records).empty());
  EXPECT_TRUE(fs::exists(m.temp / "first" / "MINE.TXT"));
}

// Nothing but the record's own files: an emptied destination goes, and a
// destination given through a link or with a trailing "/" is the same one.
TEST(RemoveInstallation, OnlyTheRecordedFilesAndAnEmptiedFolder) {
  Machine m;
  m.install("dest");
  fs::create_symlink(m.temp / "dest", m.temp / "link");
  // The link and the slash both resolve to "dest". The purge matters here, since a kept
  // PIVDORPR.INI would leave the folder non-empty, and {} passes no group callback.
  const Removal removal =
      RemoveInstallation(m.records, (m.temp / "link").string() + "/", Purge::Everything, {});
  EXPECT_TRUE(removal.recorded);
  EXPECT_FALSE(fs::exists(m.temp / "dest"));
  EXPECT_FALSE(
      RemoveInstallation(m.records, (m.temp / "other").string(), Purge::Everything, {}).recorded);
}

}  // namespace
}  // namespace pivdor::installer
