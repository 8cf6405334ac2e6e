/*
 * Runs the install sequence against SimInstaller, one object that serves as platform, windows and
 * Program Manager together. A test puts files, free space and prompt answers into it, calls
 * Install, and then reads the prompts, messages, copies, menu commands, events and records back
 * out of the same object. Everything has to be arranged before that call, because RunInstaller
 * goes from the first prompt to the closing message in one go. Expected texts and orders are
 * spelled out in full, so a changed word or a moved step fails a test.
 */
#include "installer/app/main_sequence.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "installer/app/install_plan.h"
#include "installer/app/sim_installer.h"
#include "installer/app/version_word.h"

namespace pivdor::installer {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using testing::SimInstaller;

// Written out here instead of taken from AbortText, so that a change in that function's wording is
// noticed. The two leading line breaks are part of the comparison.
constexpr const char* kAbort =
    "\n\nPivdor pro is not properly installed.\nPlease re-run setup at a later time to "
    "install\nPivdor pro properly.";

// The same object fills the three service slots, so calls made through different interfaces land
// in one log and their order can be compared. The default empty source brings up the source
// prompt; a given one skips it.
Ending Install(SimInstaller& sim, const std::string& source = "") {
  return RunInstaller(source, {sim, sim, sim});
}

TEST(MainSequence, AsksBothPathsInstallsTheFilesAndCreatesTheGroup) {
  SimInstaller sim;
  sim.addDistribution("A:\\");
  // Answers are used up in order: the source first, then the destination. A refused answer is
  // followed by the next one within the same prompt, and std::nullopt stands for Exit Setup.
  sim.answers = {"A:\\", "C:\\PIVDORPR\\"};

  EXPECT_EQ(Install(sim), Ending::Complete);

  // ASSERT instead of EXPECT, because with fewer prompts the indexing below would run past the end
  // of the vector.
  ASSERT_EQ(sim.prompts.size(), 2u);
  EXPECT_EQ(sim.prompts[0].title, "Pivdor pro");
  EXPECT_EQ(sim.prompts[0].prompt,
            "Please enter the drive or path containing the Pivdor pro source files.");
  EXPECT_EQ(sim.prompts[0].fieldCaption, "Install From:");
  EXPECT_EQ(sim.prompts[0].defaultPath, "A:\\");
  EXPECT_EQ(sim.prompts[1].prompt,
            "Setup will install Pivdor pro in the following directory.\nIf you want to install "
            "to a different directory and/or drive,\ntype the name of the directory.");
  EXPECT_EQ(sim.prompts[1].fieldCaption, "Install To:");
  EXPECT_EQ(sim.prompts[1].defaultPath, "C:\\PIVDORPR");

  // The bar's total: the nine files' expanded lengths (10000 each here).
  EXPECT_EQ(sim.statusTotal, " 90000");
  // Three libraries go to the system directory and the other six files to the destination. The
  // order matters to the failure test below, which counts the attempts up to a given file.
  EXPECT_THAT(sim.installs, ElementsAre("A:\\PIVDORPR.EX_ -> C:\\PIVDORPR\\ PIVDORPR.EXE",
                                        "A:\\PIVDOR3D.VB_ -> C:\\WINDOWS\\SYSTEM\\ PIVDOR3D.VBX",
                                        "A:\\PIVDORCM.VB_ -> C:\\WINDOWS\\SYSTEM\\ PIVDORCM.VBX",
                                        "A:\\PIVDORDL.VB_ -> C:\\WINDOWS\\SYSTEM\\ PIVDORDL.VBX",
                                        "A:\\PIVDORPR.IN_ -> C:\\PIVDORPR\\ PIVDORPR.INI",
                                        "A:\\PIVDOR.LG_ -> C:\\PIVDORPR\\ PIVDOR.LGO",
                                        "A:\\PIVDORPR.HL_ -> C:\\PIVDORPR\\ PIVDORPR.HLP",
                                        "A:\\FILE_ID.DI_ -> C:\\PIVDORPR\\ FILE_ID.DIZ",
                                        "A:\\README.TX_ -> C:\\PIVDORPR\\ README.TXT"));
  // One CreateGroup, then three commands for each of the five items. ReplaceItem comes before
  // AddItem so that a repeated setup puts the new item in the old one's place instead of adding a
  // second. The Setup item's command holds quotes of its own, so the whole argument is quoted and
  // the inner quotes are doubled.
  EXPECT_THAT(
      sim.commands,
      ElementsAre("[CreateGroup(PIVDOR PRO,PIVDORPR.GRP)]",  //
                  "[ReplaceItem(PIVDOR PRO)]", "[AddItem(C:\\PIVDORPR\\PIVDORPR.EXE,PIVDOR PRO,,)]",
                  "[ShowGroup(PIVDOR PRO, 1)]",  //
                  "[ReplaceItem(Help File: PIVDORPR.HLP)]",
                  "[AddItem(C:\\PIVDORPR\\PIVDORPR.HLP,Help File: PIVDORPR.HLP,,)]",
                  "[ShowGroup(PIVDOR PRO, 1)]",  //
                  "[ReplaceItem(Pivdor pro Setup)]",
                  // With the distribution it was installed from, as a Unix path.
                  "[AddItem(\"C:\\WINDOWS\\pivsetup.exe \"\"/dos/A:/\"\"\",Pivdor pro Setup,,)]",
                  "[ShowGroup(PIVDOR PRO, 1)]",  //
                  "[ReplaceItem(Readme File)]",
                  "[AddItem(NOTEPAD.EXE C:\\PIVDORPR\\README.TXT,Readme File,,)]",
                  "[ShowGroup(PIVDOR PRO, 1)]",  //
                  "[ReplaceItem(File_Id.Diz)]",
                  "[AddItem(NOTEPAD.EXE C:\\PIVDORPR\\file_id.diz,File_Id.Diz,,)]",
                  "[ShowGroup(PIVDOR PRO, 1)]"));
  // A single message means that no path was refused and no shortage was reported on the way to the
  // end.
  ASSERT_EQ(sim.messages.size(), 1u);
  EXPECT_EQ(sim.messages[0].caption, "Pivdor pro");
  EXPECT_EQ(sim.messages[0].text, "\n\n\nPivdor pro Installation is Complete!");
  EXPECT_TRUE(sim.mainHidden);
  // The order of the steps that the user sees.
  EXPECT_THAT(sim.events, ElementsAre("picture SETUP.BMP", "picture \\SETUP.BMP", "main Pivdor pro",
                                      "free C", "free C", "mkdir C:\\PIVDORPR\\",
                                      "status Pivdor pro", "disk 1 A:\\PIVDORPR.EX_",
                                      "copy installer C:\\WINDOWS\\pivsetup.exe", "menu icons"));
  // Recorded before the first file is copied: the user's settings apart,
  // what installations share apart.
  ASSERT_EQ(sim.records.size(), 1u);
  const InstallationRecord& record = sim.records[0];
  EXPECT_EQ(record.destination, "C:\\PIVDORPR\\");
  // The nine installed files are split over three lists: five here, the .INI under settings and
  // the three libraries under shared. The installer's copy joins the libraries although it is not
  // one of the nine.
  EXPECT_THAT(record.files, ElementsAre("C:\\PIVDORPR\\PIVDORPR.EXE", "C:\\PIVDORPR\\PIVDOR.LGO",
                                        "C:\\PIVDORPR\\PIVDORPR.HLP", "C:\\PIVDORPR\\FILE_ID.DIZ",
                                        "C:\\PIVDORPR\\README.TXT"));
  EXPECT_THAT(record.settings, ElementsAre("C:\\PIVDORPR\\PIVDORPR.INI"));
  EXPECT_THAT(record.shared,
              ElementsAre("C:\\WINDOWS\\SYSTEM\\PIVDOR3D.VBX", "C:\\WINDOWS\\SYSTEM\\PIVDORCM.VBX",
                          "C:\\WINDOWS\\SYSTEM\\PIVDORDL.VBX", "C:\\WINDOWS\\pivsetup.exe"));
  EXPECT_THAT(record.groups, ElementsAre("PIVDOR PRO"));
}

TEST(MainSequence, ASourceOnTheCommandLineAsksOnlyForTheDestination) {
  SimInstaller sim;
  // The picture lies in the root of B:, so the first try, "B:SETUP.BMP", finds nothing and the
  // second, with the backslash, succeeds.
  sim.files["B:\\SETUP.BMP"] = "picture";
  sim.answers = {"D:\\DIALER"};

  EXPECT_EQ(Install(sim, "B:"), Ending::Complete);

  ASSERT_EQ(sim.prompts.size(), 1u);
  EXPECT_EQ(sim.prompts[0].fieldCaption, "Install To:");
  // Both paths were given without a closing backslash, "B:" and "D:\DIALER", and both have gained
  // one by the time the first file is installed.
  EXPECT_EQ(sim.installs.front(), "B:\\PIVDORPR.EX_ -> D:\\DIALER\\ PIVDORPR.EXE");
  // The picture is tried as given, then with the backslash added.
  EXPECT_EQ(sim.events[0], "picture B:SETUP.BMP");
  EXPECT_EQ(sim.events[1], "picture B:\\SETUP.BMP");
  EXPECT_EQ(sim.mainPicture, true);
}

TEST(MainSequence, NoSetupPictureMeansThePaintedWindow) {
  SimInstaller sim;
  sim.answers = {"C:\\PIVDORPR\\"};
  Install(sim, "A:\\");
  // The simulated drives hold no SETUP.BMP, so both tries fail and the main window opens without a
  // picture.
  EXPECT_EQ(sim.mainPicture, false);
}

// The need is what the distribution's files expand to (their headers say),
// and the installer's copy on the Windows drive, with the messages of the
// fixed estimates below: one byte short is short, before anything is copied.
TEST(MainSequence, TheSpaceNeededIsWhatTheFilesExpandTo) {
  struct Case {
    const char* destination;
    std::int64_t freeC, freeD;
    const char* message;
  };
  // C: 3 libraries of 1000 and a copy of 30000; D: six files of 2000.
  const Case cases[] = {
      {"C:\\PIVDORPR", 44999, 0,
       "There is not enough disk space on drive C\nAn estimated 1 additional bytes are needed."},
      {"C:\\PIVDORPR", 45000, 0, nullptr},
      {"D:\\PIVDORPR", 32999, 12000,
       "There is not enough disk space on drive C\nAn estimated 1 additional bytes are needed."},
      {"D:\\PIVDORPR", 33000, 11999,
       "There is not enough disk space on drive D\nAn estimated 1 additional bytes are needed."},
      {"D:\\PIVDORPR", 33000, 12000, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.destination) + " C=" + std::to_string(c.freeC) +
                 " D=" + std::to_string(c.freeD));
    SimInstaller sim;
    // Sizes follow the target: 2000 for each of the six destination files, 1000 for each of the
    // three libraries. With the installer's copy of 30000, an installation on C: needs 12000 +
    // 3000 + 30000 = 45000. On D: the need splits into 33000 for C: and 12000 for D:.
    for (const auto& entry : Manifest())
      sim.files[std::string("A:\\") + entry.source] =
          SimInstaller::Packed(entry.source, entry.into == Into::Destination ? 2000 : 1000);
    sim.freeSpace['C'] = c.freeC;
    sim.freeSpace['D'] = c.freeD;
    sim.answers = {c.destination};
    const Ending ending = Install(sim, "A:\\");
    EXPECT_EQ(ending, c.message == nullptr ? Ending::Complete : Ending::Aborted);
    if (c.message == nullptr) {
      // The gauge counts the distribution's files and leaves out the installer's copy: 6 * 2000 +
      // 3 * 1000 = 15000, not 45000.
      EXPECT_EQ(sim.statusTotal, " 15000");
      continue;
    }
    // The shortage is told first and the abort text follows as a message of its own.
    ASSERT_EQ(sim.messages.size(), 2u);
    EXPECT_EQ(sim.messages[0].text, c.message);
    EXPECT_THAT(sim.installs, IsEmpty());
  }
}

// Without a distribution to measure (the disk is asked for later), the
// fixed estimates stand.
TEST(MainSequence, FreeSpaceIsCheckedPerDrive) {
  struct Case {
    const char* destination;
    std::int64_t freeC, freeD;
    const char* message;  // nothing when the space suffices
  };
  // The estimates are 588760 for the Windows drive and 164671 for the destination. When both are
  // C: they add up to 753431, so 700000 free leaves 53431 to find. The last case has a lower-case
  // drive letter, which must still be measured as D:.
  const Case cases[] = {
      {"C:\\PIVDORPR", 700000, 0,
       "There is not enough disk space on drive C\nAn estimated 53431 additional bytes are "
       "needed."},
      {"C:\\PIVDORPR", 753431, 0, nullptr},
      {"D:\\PIVDORPR", 588759, 10'000'000,
       "There is not enough disk space on drive C\nAn estimated 1 additional bytes are needed."},
      {"D:\\PIVDORPR", 588760, 164670,
       "There is not enough disk space on drive D\nAn estimated 1 additional bytes are needed."},
      // Each drive is measured against its own share only.
      {"D:\\PIVDORPR", 588760, 164671, nullptr},
      {"d:\\pivdorpr", 0, 164671,
       "There is not enough disk space on drive C\nAn estimated 588760 additional bytes are "
       "needed."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.destination) + " C=" + std::to_string(c.freeC) +
                 " D=" + std::to_string(c.freeD));
    SimInstaller sim;
    // The simulated A: stays empty here. Adding a distribution would switch the check to measured
    // sizes and the figures above would no longer hold.
    sim.freeSpace['C'] = c.freeC;
    sim.freeSpace['D'] = c.freeD;
    sim.answers = {c.destination};
    const Ending ending = Install(sim, "A:\\");
    if (c.message == nullptr) {
      EXPECT_EQ(ending, Ending::Complete);
      continue;
    }
    EXPECT_EQ(ending, Ending::Aborted);
    ASSERT_EQ(sim.messages.size(), 2u);
    EXPECT_EQ(sim.messages[0].text, c.message);
    EXPECT_EQ(sim.messages[1].text, kAbort);
    EXPECT_THAT(sim.installs, IsEmpty());
  }
}

TEST(MainSequence, EveryFailureEndsWithTheAbortMessageAndNothingAfter) {
  // installsTried counts attempts, the failing one included: a library that is third in the order
  // gives 3, and a failure before the copying starts gives 0.
  struct Case {
    const char* name;
    void (*arrange)(SimInstaller&);
    std::size_t installsTried;
  };
  const Case cases[] = {
      {"exit at the source prompt", [](SimInstaller& s) { s.answers = {std::nullopt}; }, 0},
      {"exit at the destination prompt",
       [](SimInstaller& s) {
         s.answers = {"A:\\", std::nullopt};
       },
       0},
      {"no directory", [](SimInstaller& s) { s.directoriesMade = false; }, 0},
      {"disk prompt cancelled", [](SimInstaller& s) { s.diskPresent = false; }, 0},
      {"first file", [](SimInstaller& s) { s.failingInstall = "PIVDORPR.EX_"; }, 1},
      {"a library", [](SimInstaller& s) { s.failingInstall = "PIVDORCM.VB_"; }, 3},
      {"last file", [](SimInstaller& s) { s.failingInstall = "README.TX_"; }, 9},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SimInstaller sim;
    sim.addDistribution("A:\\");
    sim.files["A:\\SETUP.LST"] = "PIVDORPR.EX_\r\n";
    sim.answers = {"A:\\", "C:\\PIVDORPR\\"};
    // Runs last so that a case can overwrite the answers or switches of an otherwise complete and
    // working setup.
    c.arrange(sim);

    EXPECT_EQ(Install(sim), Ending::Aborted);

    EXPECT_EQ(sim.installs.size(), c.installsTried);
    // The menu group is made after the last file, so even a failure at file nine leaves Program
    // Manager untouched.
    EXPECT_THAT(sim.commands, IsEmpty());
    ASSERT_FALSE(sim.messages.empty());
    // The last message is the one compared, since a failing step may have put up a message of its
    // own before it.
    EXPECT_EQ(sim.messages.back().caption, "Pivdor pro");
    EXPECT_EQ(sim.messages.back().text, kAbort);
    // An abort leaves the Windows directory as the current one, whichever step failed, even when
    // the user exits at the first prompt.
    EXPECT_EQ(sim.currentDirectory, "C:\\WINDOWS");
    // No clean-up after an abort: the distribution stays whole for the next try.
    EXPECT_EQ(sim.files.count("A:\\PIVDORPR.EX_"), 1u);
    EXPECT_EQ(sim.files.count("A:\\SETUP.LST"), 1u);
  }
}

TEST(MainSequence, WindowsThreeNoughtSendsNoReplaceCommand) {
  // The low byte is the major number and the high byte the minor: 3.0, 3.10, 3.95 and 4.0.
  // Comparing the words as plain numbers would put 4.0, 0x0004, below 3.10, 0x0A03.
  for (std::uint16_t version : {0x0003, 0x0A03, 0x5F03, 0x0004}) {
    SCOPED_TRACE(version);
    SimInstaller sim;
    sim.version = version;
    sim.answers = {"C:\\PIVDORPR\\"};
    Install(sim, "A:\\");
    const bool replaced = std::any_of(sim.commands.begin(), sim.commands.end(),
                                      [](auto& c) { return c.rfind("[ReplaceItem(", 0) == 0; });
    EXPECT_EQ(replaced, version != 0x0003);
    // Each of the five items loses its ReplaceItem on 3.0, so 1 + 5 * 3 = 16 commands become 1 + 5
    // * 2 = 11.
    EXPECT_EQ(sim.commands.size(), version == 0x0003 ? 11u : 16u);
  }
}

TEST(MainSequence, TheKernelReleaseStandsForTheSystemVersion) {
  struct Case {
    SystemVersion version;
    std::uint16_t word;
    bool windows31;
  };
  // Both numbers must fit a byte: 300 is cut to 255 and -4 is raised to 0, which gives 0x00FF. An
  // absent number counts as 0, and a minor of 99 goes into the high byte as 0x63.
  const Case cases[] = {
      {{6, 1}, 0x0106, true},    {{3, 0}, 0x0003, false}, {{3, 1}, 0x0103, true},
      {{2, 99}, 0x6302, false},  {{}, 0, false},          {{5, std::nullopt}, 0x0005, true},
      {{300, -4}, 0x00FF, true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(VersionWord(c.version), c.word);
    // The major number decides first: 5 without a minor passes, while 2.99 fails in spite of its
    // high minor.
    EXPECT_EQ(IsWindows31OrLater(VersionWord(c.version)), c.windows31) << c.word;
  }
}

TEST(MainSequence, ASystemDirectoryOutsideWindowsIsReplacedByTheWindowsDirectory) {
  SimInstaller sim;
  sim.windowsDir = "C:\\WINDOWS";
  sim.systemDir = "N:\\SHARED\\SYSTEM";
  sim.answers = {"C:\\PIVDORPR\\"};
  Install(sim, "A:\\");
  // Index 1 is the first library. It would go to N:\SHARED\SYSTEM if the system directory were
  // used as reported.
  EXPECT_EQ(sim.installs[1], "A:\\PIVDOR3D.VB_ -> C:\\WINDOWS\\ PIVDOR3D.VBX");
}

TEST(MainSequence, DistributionInTheDestinationIsCleanedUp) {
  SimInstaller sim;
  sim.addDistribution("C:\\PIVDORPR\\");
  // The list names the packed files and, in lower case, itself. The clean-up has to match that
  // last name to SETUP.LST for the list to disappear too.
  sim.files["C:\\PIVDORPR\\SETUP.LST"] =
      "PIVDORPR.EX_\r\nPIVDOR3D.VB_\r\nPIVDORCM.VB_\r\nPIVDORDL.VB_\r\nPIVDORPR.IN_\r\nPIVDOR.LG_"
      "\r\nPIVDORPR.HL_\r\n"
      "FILE_ID.DI_\r\nREADME.TX_\r\nsetup.lst\r\n";
  // Not named in the list, so it must survive the clean-up.
  sim.files["C:\\PIVDORPR\\NOTES.TXT"] = "the user's";
  sim.answers = {"C:\\PIVDORPR\\"};

  EXPECT_EQ(Install(sim, "C:\\PIVDORPR"), Ending::Complete);

  // Six unpacked files and the user's own remain. The libraries are absent because they went to
  // the system directory.
  std::vector<std::string> left = sim.listFiles("C:\\PIVDORPR\\");
  EXPECT_THAT(left, ElementsAre("FILE_ID.DIZ", "NOTES.TXT", "PIVDOR.LGO", "PIVDORPR.EXE",
                                "PIVDORPR.HLP", "PIVDORPR.INI", "README.TXT"));
}

// A destination inside the distribution would take its setup list out of
// it; the distribution folder itself stays allowed.
TEST(MainSequence, ADestinationBelowTheSourceIsNotAValidPath) {
  SimInstaller sim;
  sim.addDistribution("D:\\");
  sim.answers = {"D:\\FOO\\", "d:\\pivdor\\sub\\", "D:\\"};
  EXPECT_EQ(Install(sim, "D:\\"), Ending::Complete);
  // The three answers belong to one prompt, which stays open after a refusal. The three messages
  // are the two refusals and the closing one.
  ASSERT_EQ(sim.prompts.size(), 1u);
  EXPECT_EQ(sim.messages.size(), 3u);
  EXPECT_EQ(sim.messages[0].text, "Not a valid path.");
  EXPECT_EQ(sim.messages[1].text, "Not a valid path.");
  EXPECT_EQ(sim.installs.front(), "D:\\PIVDORPR.EX_ -> D:\\ PIVDORPR.EXE");
}

TEST(MainSequence, TheListMovesOnlyWithinOneDrive) {
  for (const char* source : {"C:\\DIST\\", "A:\\"}) {
    SCOPED_TRACE(source);
    SimInstaller sim;
    sim.addDistribution(source);
    sim.files[std::string(source) + "SETUP.LST"] = "PIVDORPR.EX_\r\n";
    // A packed file already in the destination shows whether the clean-up ran there: it goes when
    // the list could be moved in beside it, and stays otherwise.
    sim.files["C:\\PIVDORPR\\PIVDORPR.EX_"] = SimInstaller::Packed("PIVDORPR.EX_");
    sim.answers = {"C:\\PIVDORPR\\"};
    Install(sim, source);
    const bool sameDrive = source[0] == 'C';
    EXPECT_EQ(sim.files.count(std::string(source) + "SETUP.LST"), sameDrive ? 0u : 1u);
    // Holds for both sources: from C: the list is moved in and then deleted, from A: it never
    // arrives.
    EXPECT_EQ(sim.files.count("C:\\PIVDORPR\\SETUP.LST"), 0u);
    EXPECT_EQ(sim.files.count("C:\\PIVDORPR\\PIVDORPR.EX_"), sameDrive ? 0u : 1u);
    // The source's own copies are never touched.
    EXPECT_EQ(sim.files.count(std::string(source) + "PIVDORPR.EX_"), 1u);
  }
}

}  // namespace
}  // namespace pivdor::installer
