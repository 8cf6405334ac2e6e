/*
 * Runs InstallFile on real files in a temporary directory, while message boxes, free space, files
 * in use and the installer's windows are simulated. A test puts a source on A:, queues the answers
 * to the boxes before the call that will show them, and then checks the result, the bytes on C:
 * and what the boxes and windows received. Callbacks run while a box is shown play the user who
 * mends the trouble before answering. A rig keeps its shown boxes and messages from one call to
 * the next, so counts are sums over the rig's life.
 */
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "core/profile_file.h"
#include "core/version_block.h"
#include "installer/ops/ops_fixture.h"
#include "installer/ops/szdd.h"

namespace pivdor::installer {
namespace {

namespace fs = std::filesystem;
using pivdor::testing::ReadBytes;
using pivdor::testing::WriteBytes;

// A program-like file: code around a version block of `version`.
std::string Program(const std::string& version, const std::string& key = "040904E4",
                    const std::string& code =
                        "\x7F"
                        "ELF code") {
  // CompanyName has to be there: GetFileVersion gives an empty version without it, and the version
  // check would be skipped. The default code is split after "\x7F" because the E of "ELF" is a hex
  // digit and would be read as part of the escape.
  const VersionBlock block{{{key, {{"CompanyName", "Pivdor"}, {"FileVersion", version}}}}};
  return code + *EncodeVersionBlock(block) + std::string(5000, 'x');
}

// Adds an existing C:\PIVDORPR to the two drives, because InstallFile does not create a missing
// destination folder.
struct InstallRig : testing::OpsRig {
  fs::path dest = c / "PIVDORPR";
  InstallRig() { fs::create_directories(dest); }

  void distribute(const std::string& name, const std::string& bytes) {
    WriteBytes(a / name, SzddCompress(bytes, name.back()));
  }
  bool install(const std::string& source = "PIVDORPR.EX_",
               const std::string& installed = "PIVDORPR.EXE") {
    return ops.InstallFile("A:", "C:\\PIVDORPR", source, installed);
  }
  unsigned mode(const std::string& name) const {
    struct stat info {};
    ::stat((dest / name).c_str(), &info);
    // Keeps the permission bits with set-id and sticky, and drops the file type.
    return info.st_mode & 07777;
  }
  // Nothing but the named files in the destination: no temporary file stays.
  std::vector<std::string> files() const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dest)) names.push_back(entry.path().filename());
    // Directory order is unspecified, so the names are sorted before they are compared with a
    // list.
    std::sort(names.begin(), names.end());
    return names;
  }
};

TEST(InstallFile, ExpandsANewFileAndShowsItsProgress) {
  InstallRig rig;
  rig.distribute("PIVDORPR.EX_", Program("3.2.0"));
  // The arguments are in lower case while the file on A: and the folder on C: are in upper case,
  // so finding them shows that case does not matter. The labels checked below are in upper case
  // throughout.
  EXPECT_TRUE(rig.ops.InstallFile("a:", "c:\\pivdorpr", "pivdorpr.ex_", "PIVDORPR.EXE"));
  EXPECT_EQ(ReadBytes(rig.dest / "PIVDORPR.EXE"), Program("3.2.0"));
  EXPECT_EQ(rig.mode("PIVDORPR.EXE"), 0755u);
  ASSERT_EQ(rig.ui.progressFiles.size(), 1u);
  EXPECT_EQ(rig.ui.progressFiles[0].first, "Source file: \nA:\\PIVDORPR.EX_");
  EXPECT_EQ(rig.ui.progressFiles[0].second, "Destination file: \nC:\\PIVDORPR\\PIVDORPR.EXE");
  // One step of the expanded length, not of the smaller or larger length on the disk.
  EXPECT_EQ(rig.ui.gaugeSteps,
            std::vector<std::int64_t>{static_cast<std::int64_t>(Program("3.2.0").size())});
  EXPECT_FALSE(rig.ui.waitPointer);
  EXPECT_TRUE(rig.ui.messages.empty());

  rig.distribute("README.TX_", "Pivdor Pro\r\n");
  EXPECT_TRUE(rig.install("README.TX_", "README.TXT"));
  EXPECT_EQ(rig.mode("README.TXT"), 0644u);
  EXPECT_EQ(rig.files(), (std::vector<std::string>{"PIVDORPR.EXE", "README.TXT"}));

  // Longer than the buffers a file passes through, compressed and not.
  std::string big = Program("3.2.0");
  // The unsigned product wraps modulo 2^32, which gives varied digits instead of one repeated run.
  // The text grows until it holds at least 400000 bytes.
  for (unsigned i = 0; big.size() < 400000; ++i) big += std::to_string(i * 2654435761u);
  rig.distribute("PIVDORDL.VB_", big);
  EXPECT_TRUE(rig.install("PIVDORDL.VB_", "PIVDORDL.VBX"));
  // Compared inside EXPECT_TRUE, so a failure does not print two texts of 400000 bytes.
  EXPECT_TRUE(ReadBytes(rig.dest / "PIVDORDL.VBX") == big);
  // Written without compression under its final name, so this install is a plain copy.
  WriteBytes(rig.a / "PIVDOR3D.VBX", big);
  EXPECT_TRUE(rig.install("PIVDOR3D.VBX", "PIVDOR3D.VBX"));
  EXPECT_TRUE(ReadBytes(rig.dest / "PIVDOR3D.VBX") == big);
}

// Only a source that compares below the installed file is held back. For 3.2 over 3.10 the second
// parts decide, 2 < 10, and the old file stays; for 4 over 3.99.1 the first parts do, 4 > 3.
TEST(InstallFile, VersionsCompareAsNumbers) {
  struct Case {
    const char* source;
    const char* installed;
    bool replaced;
  };
  const Case cases[] = {
      {"3.2", "3.10", false},  // older: left alone
      {"3.10", "3.2", true},   // as text it would sort first and never be installed
      {"3.2.0", "3.2", true},  // equal: installed again
      {"4", "3.99.1", true},
  };
  for (const auto& c : cases) {
    InstallRig rig;
    rig.distribute("PIVDORPR.EX_", Program(c.source));
    WriteBytes(rig.dest / "PIVDORPR.EXE", Program(c.installed));
    // An older source is a success too: the newer file already in place serves.
    EXPECT_TRUE(rig.install()) << c.source;
    EXPECT_EQ(ReadBytes(rig.dest / "PIVDORPR.EXE"), Program(c.replaced ? c.source : c.installed))
        << c.source << " over " << c.installed;
    // The gauge moves by the length the file has once installed, whether
    // it is installed or not: the bar's total is those lengths.
    ASSERT_EQ(rig.ui.gaugeSteps.size(), 1u);
    EXPECT_EQ(rig.ui.gaugeSteps[0], static_cast<std::int64_t>(Program(c.source).size()));
    EXPECT_EQ(rig.files(), std::vector<std::string>{"PIVDORPR.EXE"});
  }
}

// Both cases are refused by the first VerInstallFile and go in with the second, which passes
// VIFF_FORCEINSTALL.
TEST(InstallFile, ReplacesACopyInAnotherLanguageOrReadOnly) {
  {
    InstallRig rig;
    rig.distribute("PIVDORPR.EX_", Program("3.2"));
    // GetFileVersion reads the 040904E4 block only, so this copy has no version for it. The number
    // check is skipped and the language difference is left to VerInstallFile.
    WriteBytes(rig.dest / "PIVDORPR.EXE", Program("3.2", "040704E4"));
    EXPECT_TRUE(rig.install());
    EXPECT_EQ(ReadBytes(rig.dest / "PIVDORPR.EXE"), Program("3.2"));
    EXPECT_EQ(rig.files(), std::vector<std::string>{"PIVDORPR.EXE"});
  }
  {
    InstallRig rig;
    rig.distribute("PIVDOR3D.VB_", Program("3.2"));
    WriteBytes(rig.dest / "PIVDOR3D.VBX", Program("3.1"));
    // Mode 0440, with no write bit for anyone.
    fs::permissions(rig.dest / "PIVDOR3D.VBX", fs::perms::owner_read | fs::perms::group_read);
    EXPECT_TRUE(rig.install("PIVDOR3D.VB_", "PIVDOR3D.VBX"));
    EXPECT_EQ(ReadBytes(rig.dest / "PIVDOR3D.VBX"), Program("3.2"));
    // The new file gets its own mode and does not inherit the 0440 of the one it replaces.
    EXPECT_EQ(rig.mode("PIVDOR3D.VBX"), 0644u);
    EXPECT_EQ(rig.files(), std::vector<std::string>{"PIVDOR3D.VBX"});
  }
}

TEST(InstallFile, AFileInUseOffersAbortRetryIgnore) {
  const std::string question =
      "PIVDORPR.EXE is in use. Please close all applications and re-attempt Setup.";
  struct Case {
    Answer answer;
    bool result;
    bool replaced;
  };
  // Ignore counts as success although the old file stays, while Abort makes the call fail. The
  // callback frees the file in all three cases, but only Retry goes round the loop again and
  // notices.
  for (const Case c : {Case{Answer::Abort, false, false}, Case{Answer::Ignore, true, false},
                       Case{Answer::Retry, true, true}}) {
    InstallRig rig;
    rig.distribute("PIVDORPR.EX_", Program("3.2"));
    WriteBytes(rig.dest / "PIVDORPR.EXE", Program("3.1"));
    rig.inUse.files.insert(rig.dest / "PIVDORPR.EXE");
    rig.boxes.answerNext(c.answer);
    // The user closes the program before answering Retry.
    rig.boxes.onShow([&](const ShownBox&) { rig.inUse.files.clear(); });
    EXPECT_EQ(rig.install(), c.result);
    ASSERT_EQ(rig.boxes.shown().size(), 1u);
    EXPECT_EQ(rig.boxes.shown()[0].text, question);
    // 34 is the question icon, 32, plus the Abort, Retry and Ignore buttons, 2.
    EXPECT_EQ(rig.boxes.shown()[0].style, 34);
    EXPECT_EQ(rig.boxes.shown()[0].title, "SETUP");
    EXPECT_EQ(ReadBytes(rig.dest / "PIVDORPR.EXE"), Program(c.replaced ? "3.2" : "3.1"));
    // With Retry the loop runs twice, but its second round skips the gauge; otherwise the bar
    // would pass its total.
    EXPECT_EQ(rig.ui.gaugeSteps.size(), 1u) << "a retry moves the gauge no further";
    EXPECT_EQ(rig.files(), std::vector<std::string>{"PIVDORPR.EXE"});
    EXPECT_TRUE(rig.ui.messages.empty());
  }
}

TEST(InstallFile, ASourceThatDoesNotExpandIsNotInstalled) {
  const std::string good = SzddCompress(Program("3.2"), 'E');
  std::string big = Program("3.2");
  // The filler makes the expanded file long, so when its packed form lacks only the last byte, the
  // fault shows up late, after much has been expanded.
  big.resize(300000, '\x01');
  const std::string bigPacked = SzddCompress(big, 'E');
  // The padded source is a complete stream with nine bytes behind it: too much is refused like too
  // little. The empty one has a length, 0, so it passes FileExists and fails in the install
  // itself, not at the box for a missing source.
  const std::pair<const char*, std::string> sources[] = {
      {"truncated", good.substr(0, good.size() - 3)},
      {"truncated after several buffers", bigPacked.substr(0, bigPacked.size() - 1)},
      {"padded", good + "\xFF"
                        "abcdefgh"},
      {"not SZDD", "MZ random bytes, never compressed"},
      {"empty", ""},
  };
  for (const auto& [what, bytes] : sources) {
    InstallRig rig;
    WriteBytes(rig.a / "PIVDORPR.EX_", bytes);
    WriteBytes(rig.dest / "PIVDORPR.EXE", "old");
    EXPECT_FALSE(rig.install()) << what;
    ASSERT_EQ(rig.ui.messages.size(), 1u) << what;
    EXPECT_EQ(rig.ui.messages[0].caption, "Setup Error...");
    EXPECT_EQ(rig.ui.messages[0].text, "PIVDORPR.EXE could not be installed.");
    // The old file survives a failed install, since the expanded bytes do not go straight into it.
    EXPECT_EQ(ReadBytes(rig.dest / "PIVDORPR.EXE"), "old") << what;
    EXPECT_EQ(ReadBytes(rig.a / "PIVDORPR.EX_"), bytes) << "the source stays where it is";
    EXPECT_EQ(rig.files(), std::vector<std::string>{"PIVDORPR.EXE"});
  }
}

TEST(InstallFile, AMissingSourceIsAskedFor) {
  const std::string question =
      "Error occurred while attempting to copy file.  Could not locate file: "
      "\"A:\\PIVDORPR.EX_\"";
  // Ignore fails here, unlike for a file in use: without a source there may be nothing installed
  // at all.
  for (const Answer answer : {Answer::Abort, Answer::Ignore}) {
    InstallRig rig;
    rig.boxes.answerNext(answer);
    EXPECT_FALSE(rig.install());
    ASSERT_EQ(rig.boxes.shown().size(), 1u);
    EXPECT_EQ(rig.boxes.shown()[0].text, question);
    EXPECT_EQ(rig.boxes.shown()[0].style, 34);
    EXPECT_FALSE(rig.ui.waitPointer);
  }
  InstallRig rig;
  // FileIsPresent refuses directories as well, so the box would still say "Could not locate file".
  fs::create_directories(rig.a / "PIVDORPR.EX_");  // a directory is no file
  rig.boxes.answerNext(Answer::Retry);
  rig.boxes.answerNext(Answer::Retry);
  rig.boxes.onShow([&](const ShownBox&) {
    // At the first box nothing changes, so the first Retry meets the directory again. The file
    // takes its place during the second box, and the second Retry finds it.
    if (rig.boxes.shown().size() == 2) {
      fs::remove(rig.a / "PIVDORPR.EX_");
      rig.distribute("PIVDORPR.EX_", Program("3.2"));
    }
  });
  EXPECT_TRUE(rig.install());
  EXPECT_EQ(rig.boxes.shown().size(), 2u);
  EXPECT_EQ(ReadBytes(rig.dest / "PIVDORPR.EXE"), Program("3.2"));
}

// Another user's file of mode 0600 (what a copied distribution used to
// hold) is there but unreadable; so is a FIFO, for root too. The box says
// which, and Retry reads it once it can be read.
TEST(InstallFile, ASourceThatIsThereButCannotBeReadIsToldSo) {
  const std::string question =
      "Error occurred while attempting to copy file.  Cannot read file: \"A:\\PIVDORPR.EX_\"";
  std::vector<std::string> kinds = {"fifo"};
  // Root can read a file of mode 0000, so that kind would raise no box there.
  if (::geteuid() != 0) kinds.push_back("mode 0000");
  for (const std::string& kind : kinds) {
    InstallRig rig;
    const fs::path source = rig.a / "PIVDORPR.EX_";
    if (kind == "fifo") {
      ASSERT_EQ(::mkfifo(source.c_str(), 0644), 0);
    } else {
      rig.distribute("PIVDORPR.EX_", Program("3.2"));
      fs::permissions(source, fs::perms::none);
    }
    // Nothing is mended in this round: Retry brings the same box back and Abort ends it, which
    // makes two boxes.
    rig.boxes.answerNext(Answer::Retry);
    rig.boxes.answerNext(Answer::Abort);
    EXPECT_FALSE(rig.install()) << kind;
    ASSERT_EQ(rig.boxes.shown().size(), 2u) << kind;
    EXPECT_EQ(rig.boxes.shown()[0].text, question) << kind;
    EXPECT_EQ(rig.boxes.shown()[0].style, 34);
    EXPECT_EQ(rig.files(), std::vector<std::string>{}) << kind;

    rig.boxes.answerNext(Answer::Retry);
    rig.boxes.onShow([&](const ShownBox&) {
      // The old entry has to go first: writing into a FIFO would wait for a reader, and a file of
      // mode 0000 cannot be opened for writing.
      fs::remove(source);
      rig.distribute("PIVDORPR.EX_", Program("3.2"));
    });
    EXPECT_TRUE(rig.install()) << kind;
    EXPECT_EQ(ReadBytes(rig.dest / "PIVDORPR.EXE"), Program("3.2")) << kind;
  }
}

TEST(InstallFile, AFullOrMissingDestinationIsReported) {
  {
    InstallRig rig;
    rig.distribute("PIVDORPR.EX_", Program("3.2"));
    // 100 bytes are too few for a program that has 5000 bytes of padding alone.
    rig.freeSpace.set(rig.c, 100);
    EXPECT_FALSE(rig.install());
    EXPECT_EQ(rig.ui.messages.at(0).text, "PIVDORPR.EXE could not be installed.");
    EXPECT_TRUE(rig.files().empty());
  }
  {
    InstallRig rig;
    rig.distribute("PIVDORPR.EX_", Program("3.2"));
    EXPECT_FALSE(rig.ops.InstallFile("A:", "C:\\NOWHERE", "PIVDORPR.EX_", "PIVDORPR.EXE"));
    WriteBytes(rig.c / "AFILE", "");
    EXPECT_FALSE(rig.ops.InstallFile("A:", "C:\\AFILE", "PIVDORPR.EX_", "PIVDORPR.EXE"));
    // Renaming a file onto a directory fails, so this is reported like the missing folder and the
    // file in a folder's place. The three failures share one rig, hence three messages.
    fs::create_directories(rig.dest / "PIVDORPR.EXE");  // a directory in the file's place
    EXPECT_FALSE(rig.install());
    EXPECT_EQ(rig.ui.messages.size(), 3u);
    EXPECT_EQ(rig.files(), std::vector<std::string>{"PIVDORPR.EXE"});
  }
  if (::geteuid() != 0) {  // root writes into read-only directories
    InstallRig rig;
    rig.distribute("PIVDORPR.EX_", Program("3.2"));
    // Without write permission on the folder no new file can be created in it.
    fs::permissions(rig.dest, fs::perms::owner_read | fs::perms::owner_exec);
    EXPECT_FALSE(rig.install());
    EXPECT_EQ(rig.ui.messages.size(), 1u);
  }
}

// The order matters: installing a .VBX makes its folder the one that the settings file, installed
// afterwards, records as SystemDirectory.
TEST(InstallFile, KeepsTheUsersSettingsAndRecordsTheSystemDirectory) {
  InstallRig rig;
  rig.distribute("PIVDOR3D.VB_", Program("3.2"));
  EXPECT_TRUE(rig.ops.InstallFile("A:\\", "C:\\WINDOWS\\SYSTEM\\", "PIVDOR3D.VB_", "PIVDOR3D.VBX"));
  const std::string defaults = "[Pivdor]\r\nAreaCode=\r\n";
  rig.distribute("PIVDORPR.IN_", defaults);
  EXPECT_TRUE(rig.install("PIVDORPR.IN_", "PIVDORPR.INI"));
  // The settings are for their owner alone, and adding the [Setup] section must not widen the
  // mode.
  EXPECT_EQ(rig.mode("PIVDORPR.INI"), 0600u);
  const std::string system = (rig.c / "WINDOWS" / "SYSTEM").string();
  EXPECT_EQ(ReadBytes(rig.dest / "PIVDORPR.INI"),
            defaults + "[Setup]\r\nSystemDirectory=" + system + "\r\n");

  // Installed again over the user's own settings: they stay.
  const std::string users = "[Pivdor]\r\nAreaCode=617\r\n";
  // These settings lack a [Setup] section, so the value found below was recorded by the second
  // install. The rig's operations still remember the library folder from the first.
  WriteBytes(rig.dest / "PIVDORPR.INI", users);
  EXPECT_TRUE(rig.install("PIVDORPR.IN_", "PIVDORPR.INI"));
  const auto kept = ProfileFile::Parse(ReadBytes(rig.dest / "PIVDORPR.INI"));
  EXPECT_EQ(kept.value("Pivdor", "AreaCode"), "617");
  EXPECT_EQ(kept.value("Setup", "SystemDirectory"), system);
}

}  // namespace
}  // namespace pivdor::installer
