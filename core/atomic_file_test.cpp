/*
 * Replaces files in a temporary directory and checks the result returned together with what is
 * then on disk: bytes, permission bits and the number of entries, which would betray a stray
 * temporary file. Giving a file or folder to uid 65534 takes root, so those parts are skipped or
 * left early for an ordinary user. The start-up removal works on hand-made leftovers whose names
 * carry the id of an ended or a running process.
 */
#include "core/atomic_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "core/own_file.h"
#include "tests/support/temp_dir_fixture.h"

namespace pivdor {
namespace {

namespace fs = std::filesystem;
using testing::ReadBytes;
using testing::TempDir;
using testing::WriteBytes;

// The mask 07777 keeps the permission, set-id and sticky bits and drops the file type, so a
// regular file with st_mode 0100600 compares equal to 0600.
mode_t ModeOf(const fs::path& p) {
  struct stat st {};
  ::stat(p.c_str(), &st);
  return st.st_mode & 07777;
}

// Names starting with a dot are counted, "." and ".." are not, so a temporary file named
// ".NAME.tmpPID-N" raises the count by one.
int EntriesIn(const fs::path& dir) {
  int n = 0;
  for ([[maybe_unused]] const auto& e : fs::directory_iterator(dir)) ++n;
  return n;
}

TEST(AtomicFile, CreatesAndReplacesWithTheModeAsked) {
  TempDir dir;
  const auto secret = dir / "pivdorpr.ini";
  ASSERT_EQ(WriteFileAtomically(secret, "a\r\n", FileMode::OwnerOnly), WriteOutcome::Written);
  EXPECT_EQ(ModeOf(secret), 0600u);

  // A file holding the card number is made private even when it was not.
  ::chmod(secret.c_str(), 0644);
  ASSERT_EQ(WriteFileAtomically(secret, "b\r\n", FileMode::OwnerOnly), WriteOutcome::Written);
  EXPECT_EQ(ModeOf(secret), 0600u);
  EXPECT_EQ(ReadBytes(secret), "b\r\n");

  const auto log = dir / "pivdorpr.log";
  WriteBytes(log, "old");
  ::chmod(log.c_str(), 0640);
  ASSERT_EQ(WriteFileAtomically(log, "new", FileMode::Keep), WriteOutcome::Written);
  // Keep leaves 0640 alone only under a umask that allows group read, such as 022 or 027; 077
  // would narrow it to 0600.
  EXPECT_EQ(ModeOf(log), 0640u);
  EXPECT_EQ(ReadBytes(log), "new");
  EXPECT_EQ(EntriesIn(dir.path()), 2) << "no temporary file left behind";
}

// A link at the name is never resolved, not even one to the user's own
// file: a link planted in a shared program directory would otherwise turn
// a save into a write wherever it leads.
TEST(AtomicFile, ASaveThroughALinkIsRefusedAndTouchesNeither) {
  TempDir dir;
  const auto target = dir / "real.ini";
  WriteBytes(target, "old");
  fs::create_symlink("real.ini", dir / "pivdorpr.ini");
  // A check that follows links would take this name for a file that does not exist yet, so a
  // dangling link is tried as well as a working one.
  fs::create_symlink("nowhere.txt", dir / "dangling.ini");
  for (const char* name : {"pivdorpr.ini", "dangling.ini"}) {
    for (const FileMode mode : {FileMode::Keep, FileMode::OwnerOnly}) {
      EXPECT_EQ(ReplaceFile(dir / name, "new", mode), SaveRefusal::TargetIsLink) << name;
    }
    EXPECT_TRUE(fs::is_symlink(dir / name));
  }
  EXPECT_EQ(ReadBytes(target), "old");
  EXPECT_FALSE(fs::exists(dir / "nowhere.txt"));
  EXPECT_EQ(EntriesIn(dir.path()), 3) << "no temporary file left behind";
}

// Root writes only where no other user could have planted anything on the
// way; any other user writes in whatever folder it may.
TEST(AtomicFile, RootSavesOnlyInFoldersNoOtherUserCanChange) {
  TempDir dir;
  const auto shared = dir / "shared";
  fs::create_directory(shared);
  // Open to everyone, the same with the sticky bit, and writable by the group: for root each is a
  // folder someone else can change. chmod sets the bits exactly, without the umask cutting them.
  for (const mode_t mode : {0777, 01777, 0775}) {
    ::chmod(shared.c_str(), mode);
    const std::error_code error = ReplaceFile(shared / "pivdorpr.ini", "x", FileMode::OwnerOnly);
    if (::geteuid() == 0) {
      EXPECT_EQ(error, SaveRefusal::UnsafeFolder) << std::oct << mode;
      EXPECT_EQ(EntriesIn(shared), 0);
    } else {
      EXPECT_FALSE(error) << std::oct << mode << " " << error.message();
    }
  }
  ::chmod(shared.c_str(), 0700);
  EXPECT_FALSE(ReplaceFile(shared / "pivdorpr.ini", "y", FileMode::OwnerOnly));
  if (::geteuid() != 0) GTEST_SKIP() << "giving a folder to another user needs root";
  // The mode is still 0700 here, so only the folder's new owner can be the reason for the refusal.
  ASSERT_EQ(::chown(shared.c_str(), 65534, 65534), 0);
  EXPECT_EQ(ReplaceFile(shared / "pivdorpr.ini", "z", FileMode::OwnerOnly),
            SaveRefusal::UnsafeFolder);
  EXPECT_EQ(ReadBytes(shared / "pivdorpr.ini"), "y");
}

TEST(AtomicFile, FailsWithoutTouchingAnything) {
  TempDir dir;
  EXPECT_EQ(WriteFileAtomically(dir / "no" / "such" / "dir.ini", "x", FileMode::Keep),
            WriteOutcome::Failed);
  fs::create_directory(dir / "taken.ini");
  EXPECT_EQ(WriteFileAtomically(dir / "taken.ini", "x", FileMode::Keep), WriteOutcome::Failed);
  EXPECT_TRUE(fs::is_directory(dir / "taken.ini"));
  EXPECT_EQ(EntriesIn(dir.path()), 1);
}

TEST(AtomicFile, ANewFileIsPrivateAndAWideModeIsNarrowedToTheUmask) {
  TempDir dir;
  // The umask belongs to the whole process, so the old one is kept to be put back; 022 makes the
  // modes below independent of the environment.
  const mode_t mask = ::umask(022);
  const auto page = dir / "page.txt";
  ASSERT_EQ(WriteFileAtomically(page, "a", FileMode::Keep), WriteOutcome::Written);
  EXPECT_EQ(ModeOf(page), 0600u);
  ::chmod(page.c_str(), 0666);
  ASSERT_EQ(WriteFileAtomically(page, "b", FileMode::Keep), WriteOutcome::Written);
  // 0666 less the umask 022 gives 0644; the new file above got 0600 although this umask would have
  // allowed more.
  EXPECT_EQ(ModeOf(page), 0644u);
  ::umask(mask);
}

// Run as root in a directory a planted link leads out of, the program must
// not replace another user's file (nor create one where a dangling link
// points).
TEST(AtomicFile, NeverReplacesAFileOfAnotherUser) {
  TempDir dir;
  const auto other = dir / "other.txt";
  WriteBytes(other, "theirs");
  fs::create_symlink("other.txt", dir / "pivdorpr.ini");

  if (::geteuid() != 0) GTEST_SKIP() << "needs root to own a file as another user";
  ASSERT_EQ(::chown(other.c_str(), 65534, 65534), 0);
  EXPECT_EQ(ReplaceFile(dir / "other.txt", "mine", FileMode::OwnerOnly), SaveRefusal::NotOwnFile);
  // The link leads to the same foreign file, yet the refusal names the link: who owns its target
  // plays no part.
  EXPECT_EQ(ReplaceFile(dir / "pivdorpr.ini", "mine", FileMode::OwnerOnly),
            SaveRefusal::TargetIsLink);
  EXPECT_EQ(ReadBytes(other), "theirs");
  EXPECT_EQ(EntriesIn(dir.path()), 2) << "no temporary file left behind";
}

// Returns the id of a process that has ended. The child leaves by _exit, which runs none of the
// test program's exit handlers, and waitpid collects it: until then it would be a zombie whose id
// still exists.
pid_t GonePid() {
  const pid_t child = ::fork();
  if (child == 0) ::_exit(0);
  ::waitpid(child, nullptr, 0);
  return child;
}

TEST(AtomicFile, LeftoversOfKilledWritesAreRemovedAtStartUp) {
  TempDir dir;
  const auto ini = dir / "pivdorpr.ini";
  WriteBytes(ini, "[Pivdor]\r\n");
  const std::string gone = std::to_string(GonePid());
  const std::string alive = std::to_string(::getppid());
  const std::string leftover = ".pivdorpr.ini.tmp" + gone + "-1";
  // Names the removal for pivdorpr.ini must pass over: the file itself, an unrelated one, a
  // process id that is not a number, no process id, and the temporary of another file.
  const char* kept[] = {
      "pivdorpr.ini",         "notes.txt", ".pivdorpr.ini.tmpx-1", ".pivdorpr.ini.tmp-1",
      ".pivdorpr.log.tmp1-1",
  };
  WriteBytes(dir / leftover, "[Pivdor]\r\nCreditCardNumber=secret\r\n");
  WriteBytes(dir / (".pivdorpr.ini.tmp" + gone + "-12"), "");
  WriteBytes(dir / (".pivdorpr.ini.tmp" + alive + "-1"), "being written");
  WriteBytes(dir / (".pivdorpr.ini.tmp" + gone + "-1x"), "");
  for (const char* name : kept) WriteBytes(dir / name, "");
  fs::create_directory(dir / (".pivdorpr.ini.tmp" + gone + "-2"));

  RemoveLeftoverTemporaries(ini);

  EXPECT_FALSE(fs::exists(dir / leftover));
  EXPECT_FALSE(fs::exists(dir / (".pivdorpr.ini.tmp" + gone + "-12")));
  EXPECT_TRUE(fs::exists(dir / (".pivdorpr.ini.tmp" + alive + "-1"))) << "its writer still runs";
  EXPECT_TRUE(fs::exists(dir / (".pivdorpr.ini.tmp" + gone + "-1x")));
  EXPECT_TRUE(fs::is_directory(dir / (".pivdorpr.ini.tmp" + gone + "-2")));
  for (const char* name : kept) EXPECT_TRUE(fs::exists(dir / name)) << name;

  // The program's own folder: the leftovers of any of its files go, what
  // only looks like one stays.
  const std::string logLeftover = ".pivdorpr.log.tmp" + gone + "-7";
  const std::string pageLeftover = ".PAGE1.TXT.tmp" + gone + "-2";
  WriteBytes(dir / logLeftover, "a whole copy of the log");
  WriteBytes(dir / pageLeftover, "");
  fs::create_symlink("notes.txt", dir / (".notes.txt.tmp" + gone + "-1"));
  // Each breaks the pattern ".NAME.tmpPID-N" in one place: no leading dot, an empty NAME, no N, no
  // PID, and text after N.
  const char* alike[] = {"pivdorpr.log.tmp1-1", "..tmp1-1", ".x.tmp1-", ".x.tmp-1",
                         ".x.tmp1-1.bak"};
  for (const char* name : alike) WriteBytes(dir / name, "");
  RemoveLeftoverTemporariesIn(dir.path());
  EXPECT_FALSE(fs::exists(dir / logLeftover));
  EXPECT_FALSE(fs::exists(dir / pageLeftover));
  EXPECT_TRUE(fs::is_symlink(dir / (".notes.txt.tmp" + gone + "-1"))) << "a link is no leftover";
  EXPECT_TRUE(fs::exists(dir / (".pivdorpr.ini.tmp" + alive + "-1")));
  for (const char* name : alike) EXPECT_TRUE(fs::exists(dir / name)) << name;

  if (::geteuid() != 0) return;
  const auto theirs = dir / (".pivdorpr.ini.tmp" + gone + "-3");
  WriteBytes(theirs, "");
  ASSERT_EQ(::chown(theirs.c_str(), 65534, 65534), 0);
  RemoveLeftoverTemporaries(ini);
  RemoveLeftoverTemporariesIn(dir.path());
  EXPECT_TRUE(fs::exists(theirs)) << "another user's file";
}

}  // namespace
}  // namespace pivdor
