/*
 * Exercises atomic replacement on real files in temporary directories: resulting modes, links,
 * refusals and the clean-up of abandoned temporaries. Counting directory entries after a write
 * shows whether a temporary file stayed behind. The parts that need a file owned by another user
 * run only as root, since chown requires it.
 */
#include "core/atomic_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "tests/support/temp_dir_fixture.h"

namespace pivdor {
namespace {

namespace fs = std::filesystem;
using testing::ReadBytes;
using testing::TempDir;
using testing::WriteBytes;

// Masks off the file type and keeps the permission bits with setuid, setgid and sticky.
mode_t ModeOf(const fs::path& p) {
  struct stat st {};
  ::stat(p.c_str(), &st);
  return st.st_mode & 07777;
}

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
  // 0640 passes through unchanged only under a umask that leaves the group read bit, such as 022.
  ASSERT_EQ(WriteFileAtomically(log, "new", FileMode::Keep), WriteOutcome::Written);
  EXPECT_EQ(ModeOf(log), 0640u);
  EXPECT_EQ(ReadBytes(log), "new");
  EXPECT_EQ(EntriesIn(dir.path()), 2) << "no temporary file left behind";
}

TEST(AtomicFile, ReplacesTheTargetOfALinkAndKeepsTheLink) {
  TempDir dir;
  const auto target = dir / "real.ini";
  const auto link = dir / "pivdorpr.ini";
  WriteBytes(target, "old");
  // The link text is relative, so it must be resolved against the link's directory and not the
  // current one.
  fs::create_symlink("real.ini", link);

  ASSERT_EQ(WriteFileAtomically(link, "new", FileMode::OwnerOnly), WriteOutcome::Written);
  EXPECT_TRUE(fs::is_symlink(link));
  EXPECT_EQ(ReadBytes(target), "new");
}

TEST(AtomicFile, FailsWithoutTouchingAnything) {
  TempDir dir;
  EXPECT_EQ(WriteFileAtomically(dir / "no" / "such" / "dir.ini", "x", FileMode::Keep),
            WriteOutcome::Failed);
  fs::create_directory(dir / "taken.ini");
  EXPECT_EQ(WriteFileAtomically(dir / "taken.ini", "x", FileMode::Keep), WriteOutcome::Failed);
  EXPECT_TRUE(fs::is_directory(dir / "taken.ini"));
  // Just taken.ini remains, so neither failed write left a temporary file.
  EXPECT_EQ(EntriesIn(dir.path()), 1);
}

TEST(AtomicFile, ANewFileIsPrivateAndAWideModeIsNarrowedToTheUmask) {
  TempDir dir;
  // The umask belongs to the whole process, so it is fixed here for a known result and put back at
  // the end.
  const mode_t mask = ::umask(022);
  const auto page = dir / "page.txt";
  ASSERT_EQ(WriteFileAtomically(page, "a", FileMode::Keep), WriteOutcome::Written);
  EXPECT_EQ(ModeOf(page), 0600u);
  ::chmod(page.c_str(), 0666);
  ASSERT_EQ(WriteFileAtomically(page, "b", FileMode::Keep), WriteOutcome::Written);
  // 0666 without the bits of 022 is 0644.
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
  // Nothing is at the link's target, and the refused write must not create it.
  fs::create_symlink("nowhere.txt", dir / "dangling.ini");
  EXPECT_EQ(WriteFileAtomically(dir / "dangling.ini", "x", FileMode::OwnerOnly),
            WriteOutcome::Failed);
  EXPECT_FALSE(fs::exists(dir / "nowhere.txt"));

  if (::geteuid() != 0) GTEST_SKIP() << "needs root to own a file as another user";
  // Any id other than root's own serves; the file only has to belong to someone else.
  ASSERT_EQ(::chown(other.c_str(), 65534, 65534), 0);
  // The file is tried through the link and by its own name, as both must be refused.
  for (const char* name : {"pivdorpr.ini", "other.txt"}) {
    EXPECT_EQ(WriteFileAtomically(dir / name, "mine", FileMode::OwnerOnly), WriteOutcome::Failed)
        << name;
  }
  EXPECT_EQ(ReadBytes(other), "theirs");
  // The three entries are other.txt and the two links.
  EXPECT_EQ(EntriesIn(dir.path()), 3) << "no temporary file left behind";
}

// Gives the id of a process that has ended. The wait matters: an unreaped child still answers kill
// with signal 0 and would look alive. The id could in principle be reused later, but hardly within
// a test.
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
  // The parent is certain to differ from this process and normally outlives the test, so its id
  // stands for a writer still at work.
  const std::string alive = std::to_string(::getppid());
  const std::string leftover = ".pivdorpr.ini.tmp" + gone + "-1";
  // Near misses of the pattern: the file itself, an unrelated name, a letter where the id belongs,
  // an empty id, and a temporary of a different file.
  const char* kept[] = {
      "pivdorpr.ini",         "notes.txt", ".pivdorpr.ini.tmpx-1", ".pivdorpr.ini.tmp-1",
      ".pivdorpr.log.tmp1-1",
  };
  WriteBytes(dir / leftover, "[Pivdor]\r\nCreditCardNumber=secret\r\n");
  WriteBytes(dir / (".pivdorpr.ini.tmp" + gone + "-12"), "");
  WriteBytes(dir / (".pivdorpr.ini.tmp" + alive + "-1"), "being written");
  // The id is valid but the counter ends in a letter, so the name does not match and the file
  // stays.
  WriteBytes(dir / (".pivdorpr.ini.tmp" + gone + "-1x"), "");
  for (const char* name : kept) WriteBytes(dir / name, "");
  // The name matches and the process is gone, yet a directory is not a regular file and must stay.
  fs::create_directory(dir / (".pivdorpr.ini.tmp" + gone + "-2"));

  RemoveLeftoverTemporaries(ini);

  EXPECT_FALSE(fs::exists(dir / leftover));
  EXPECT_FALSE(fs::exists(dir / (".pivdorpr.ini.tmp" + gone + "-12")));
  EXPECT_TRUE(fs::exists(dir / (".pivdorpr.ini.tmp" + alive + "-1"))) << "its writer still runs";
  EXPECT_TRUE(fs::exists(dir / (".pivdorpr.ini.tmp" + gone + "-1x")));
  EXPECT_TRUE(fs::is_directory(dir / (".pivdorpr.ini.tmp" + gone + "-2")));
  for (const char* name : kept) EXPECT_TRUE(fs::exists(dir / name)) << name;

  if (::geteuid() != 0) return;
  // Made after the first clean-up, so the second call meets a matching name whose owner is the one
  // reason to keep it.
  const auto theirs = dir / (".pivdorpr.ini.tmp" + gone + "-3");
  WriteBytes(theirs, "");
  ASSERT_EQ(::chown(theirs.c_str(), 65534, 65534), 0);
  RemoveLeftoverTemporaries(ini);
  EXPECT_TRUE(fs::exists(theirs)) << "another user's file";
}

}  // namespace
}  // namespace pivdor
