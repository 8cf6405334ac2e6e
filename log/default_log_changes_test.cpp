/*
 * Runs the rewriting, deleting and moving of the default log on real files in a temporary folder,
 * and checks both the reported result and the bytes left on disk. Each test starts from a fresh
 * three-line log and a list not yet loaded. A rewrite test loads the list, edits it in memory and
 * only then writes it out. The failure tests make sure that the old log survives unchanged.
 */
#include "log/default_log_changes.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "core/atomic_file.h"
#include "core/byte_escape.h"
#include "core/own_file.h"
#include "log/default_log.h"
#include "log/file_size_limit_for_tests.h"
#include "log/log_list.h"
#include "log/replace_file.h"
#include "tests/support/temp_dir_fixture.h"

namespace pivdor {
namespace {

namespace fs = std::filesystem;
using testing::ReadBytes;
using testing::TempDir;
using testing::WriteBytes;
using testing_support::FileSizeLimit;

// Each line ends in CR LF, the form a rewrite produces, so rewriting an unedited list must give
// back exactly these bytes.
constexpr const char* kLog = "first\r\nsecond\r\nthird\r\n";

class DefaultLogChanges : public ::testing::Test {
 protected:
  // Writes the log but does not load it: each test chooses how, and with which limits, the list is
  // filled.
  DefaultLogChanges() : list_(dir_ / "pivdorpr.log") { WriteBytes(defaultLog(), kLog); }
  fs::path defaultLog() const { return dir_ / "pivdorpr.log"; }
  bool noTemporaryLeft() const { return NoTemporaryBeside(defaultLog()); }
  // Looks for names such as ".pivdorpr.log.tmp123-1" in the file's own folder. It takes the file
  // as a parameter because a move can leave its temporary beside the target, outside dir_.
  static bool NoTemporaryBeside(const fs::path& file) {
    for (const auto& entry : fs::directory_iterator(file.parent_path())) {
      if (entry.path().filename().string().starts_with("." + file.filename().string() + ".tmp"))
        return false;
    }
    return true;
  }

  // Must stay declared before list_, whose initialiser already uses dir_.
  TempDir dir_;
  LogList list_;
};

TEST_F(DefaultLogChanges, RewriteWritesTheListInOrderAndKeepsThePermissions) {
  fs::permissions(defaultLog(), fs::perms::owner_read | fs::perms::owner_write);
  LoadDefaultLog(list_);
  list_.replaceLine(1, std::string(115, 'E'));
  // The old log had no final line end: the rewrite gives every line one.
  WriteBytes(defaultLog(), "first\r\nsecond\r\nthird");

  // No line is held cut here, so the rewrite takes all its text from the list and does not read
  // the changed file.
  const RewriteOutcome outcome = RewriteDefaultLog(list_);
  ASSERT_EQ(outcome.result, RewriteResult::Written) << outcome.error.message();
  EXPECT_EQ(EscapeBytes(ReadBytes(defaultLog())),
            EscapeBytes("first\r\n" + std::string(115, 'E') + "\r\nthird\r\n"));
  EXPECT_EQ(fs::status(defaultLog()).permissions(), fs::perms::owner_read | fs::perms::owner_write);
  EXPECT_TRUE(noTemporaryLeft());
}

TEST_F(DefaultLogChanges, RewriteCopiesTheLinesHeldCutWholeFromTheFile) {
  const std::string longA(30, 'A');
  const std::string longB(25, 'B');
  // The log mixes LF, CR and CR LF as line ends; the rewrite gives each line CR LF. The 30 and 25
  // character lines are the two that the limits make the list hold cut.
  WriteBytes(defaultLog(), "first\r\n" + longA + "\nsecond\r" + longB + "\r\nthird\r\n");
  const LogReadLimits limits{100, 1000, 20};
  LoadLogFile(list_, defaultLog(), limits);
  ASSERT_EQ(list_.lines().cutLines().size(), 2u);

  // Twice: the second rewrite finds the cut lines where the first put them.
  const std::string edits[] = {"FIRST", std::string(115, 'E')};
  for (const std::string& edit : edits) {
    list_.replaceLine(0, edit);
    ASSERT_EQ(RewriteDefaultLog(list_).result, RewriteResult::Written);
    // Needed after each successful rewrite, because the cut lines now lie elsewhere, in a new
    // file. The B line starts at byte 45 of the original, at 47 after the first rewrite and at 157
    // after the second, when the first line has grown to 115 characters. With the old position and
    // file identity the next rewrite could not copy it.
    list_.rewritten();
    EXPECT_EQ(EscapeBytes(ReadBytes(defaultLog())),
              EscapeBytes(edit + "\r\n" + longA + "\r\nsecond\r\n" + longB + "\r\nthird\r\n"));
  }
  // OK on the cut line itself: the edited line replaces it.
  list_.replaceLine(1, "short now");
  ASSERT_EQ(RewriteDefaultLog(list_).result, RewriteResult::Written);
  list_.rewritten();
  EXPECT_EQ(
      EscapeBytes(ReadBytes(defaultLog())),
      EscapeBytes(std::string(115, 'E') + "\r\nshort now\r\nsecond\r\n" + longB + "\r\nthird\r\n"));

  // Put there by another program since: the cut line's bytes are not there.
  const std::string other = "other\r\n" + std::string(60, 'O') + "\r\n";
  WriteBytes(dir_ / "other.tmp", other);
  // Renaming puts a different inode at the log's name. The B line is still held cut, so the
  // rewrite has to open its source, sees that the inode differs from the list's and gives up
  // before writing.
  fs::rename(dir_ / "other.tmp", defaultLog());
  list_.replaceLine(0, "again");
  EXPECT_EQ(RewriteDefaultLog(list_).result, RewriteResult::Failed);
  EXPECT_EQ(ReadBytes(defaultLog()), other);
  EXPECT_TRUE(noTemporaryLeft());
}

// An empty list is still written out: the log stays as a file of zero bytes and is not deleted.
TEST_F(DefaultLogChanges, RewriteOfAnEmptiedListLeavesAnEmptyLog) {
  LoadDefaultLog(list_);
  list_.clear();
  EXPECT_EQ(RewriteDefaultLog(list_).result, RewriteResult::Written);
  EXPECT_EQ(ReadBytes(defaultLog()), "");
}

TEST_F(DefaultLogChanges, AFailedRewriteLeavesTheOldLogWhole) {
  LoadDefaultLog(list_);
  // Makes the new contents 217 bytes long (202 + 8 + 7), well over the 100-byte limit set further
  // down.
  list_.replaceLine(0, std::string(200, 'N'));

  // A link planted at the log's name: refused, the link and what it leads
  // to left alone (even a file of the user's own).
  const fs::path elsewhere = dir_ / "elsewhere";
  WriteBytes(elsewhere, "not a log");
  fs::rename(defaultLog(), dir_ / "real.log");
  fs::create_symlink("elsewhere", defaultLog());
  // With no cut lines the rewrite does not open the log for reading, so the refusal comes from the
  // replacing step.
  const RewriteOutcome linked = RewriteDefaultLog(list_);
  EXPECT_EQ(linked.result, RewriteResult::Failed);
  EXPECT_EQ(linked.error, SaveRefusal::TargetIsLink);
  EXPECT_TRUE(fs::is_symlink(defaultLog()));
  EXPECT_EQ(ReadBytes(elsewhere), "not a log");
  // Removes the link itself, not the file it leads to, so that the real log can take its name
  // back.
  fs::remove(defaultLog());
  fs::rename(dir_ / "real.log", defaultLog());

  // The disk fills up half-way through the new contents.
  RewriteOutcome full;
  {
    // The limit holds for the whole process, so the block ends it before the checks that follow.
    FileSizeLimit limit(100);
    full = RewriteDefaultLog(list_);
  }
  EXPECT_EQ(full.result, RewriteResult::Failed);
  EXPECT_EQ(EscapeBytes(ReadBytes(defaultLog())), EscapeBytes(kLog));
  EXPECT_TRUE(noTemporaryLeft());
}

// Returns the pid of a process that has certainly ended: the child exits at once and is waited
// for. _exit keeps the child from running the exit handlers and flushing the output buffers copied
// from the test.
pid_t GonePid() {
  const pid_t child = ::fork();
  if (child == 0) ::_exit(0);
  ::waitpid(child, nullptr, 0);
  return child;
}

TEST_F(DefaultLogChanges, AStaleTemporaryFileFromACrashIsRemovedAtStart) {
  // The number after ".tmp" belongs to an ended process, so no running writer can still own this
  // file.
  WriteBytes(dir_ / (".pivdorpr.log.tmp" + std::to_string(GonePid()) + "-1"), "half a log fr");
  RemoveLeftoverTemporariesIn(dir_.path());
  EXPECT_TRUE(noTemporaryLeft());
  LoadDefaultLog(list_);
  EXPECT_EQ(RewriteDefaultLog(list_).result, RewriteResult::Written);
  EXPECT_EQ(ReadBytes(defaultLog()), kLog);
  EXPECT_TRUE(noTemporaryLeft());
}

TEST_F(DefaultLogChanges, RewriteRefusesAListThatIsNotTheWholeDefaultLog) {
  WriteBytes(dir_ / "saved.log", "saved\r\n");
  LoadLogFile(list_, dir_ / "saved.log");
  EXPECT_EQ(RewriteDefaultLog(list_).result, RewriteResult::NotDefaultLog);

  // These limits keep the list from taking in the whole three-line log; writing it back would lose
  // the rest.
  LoadLogFile(list_, defaultLog(), LogReadLimits{2, 1000, 100});
  EXPECT_EQ(RewriteDefaultLog(list_).result, RewriteResult::ListIncomplete);
  EXPECT_EQ(ReadBytes(defaultLog()), kLog);
}

TEST_F(DefaultLogChanges, DeleteRemovesTheLogAndAcceptsAMissingOne) {
  // A std::error_code is true when it holds an error, so EXPECT_FALSE means success here.
  EXPECT_FALSE(DeleteDefaultLog(defaultLog()));
  EXPECT_FALSE(fs::exists(defaultLog()));
  EXPECT_FALSE(DeleteDefaultLog(defaultLog())) << "already gone";

  fs::create_directory(defaultLog());
  EXPECT_TRUE(DeleteDefaultLog(defaultLog())) << "a directory is not removed as the log";
  EXPECT_TRUE(fs::is_directory(defaultLog()));
}

TEST_F(DefaultLogChanges, RenameMovesTheLogAndLeavesNoCopy) {
  fs::create_directory(dir_ / "saved");
  WriteBytes(dir_ / "saved" / "old.log", "replaced\r\n");
  for (const fs::path& target : {dir_ / "saved" / "new.log", dir_ / "saved" / "old.log"}) {
    // Written again in each round, since the round before moved it away. The second target already
    // exists and must be replaced.
    WriteBytes(defaultLog(), kLog);
    const RenameOutcome outcome = RenameDefaultLog(defaultLog(), target);
    EXPECT_EQ(outcome.result, RenameResult::Moved) << target << outcome.error.message();
    EXPECT_EQ(ReadBytes(target), kLog);
    EXPECT_FALSE(fs::exists(defaultLog()));
  }
}

TEST_F(DefaultLogChanges, RenameOntoTheDefaultLogItselfChangesNothing) {
  fs::create_symlink(defaultLog(), dir_ / "link.log");
  // The other spellings name no existing file where case counts, and are caught by comparing names
  // in capitals; link.log is caught because it leads to the same file.
  for (const fs::path& target :
       {defaultLog(), dir_ / "PIVDORPR.LOG", dir_ / "." / "PivdorPr.Log", dir_ / "link.log"}) {
    EXPECT_EQ(RenameDefaultLog(defaultLog(), target).result, RenameResult::IsDefaultLog) << target;
    EXPECT_EQ(ReadBytes(defaultLog()), kLog);
  }
  EXPECT_FALSE(fs::exists(dir_ / "PIVDORPR.LOG"));
}

TEST_F(DefaultLogChanges, AFailedRenameKeepsTheDefaultLog) {
  fs::create_directory(dir_ / "folder.log");
  WriteBytes(dir_ / "folder.log" / "inside", "x");
  for (const fs::path& target : {dir_ / "missing" / "new.log", dir_ / "folder.log"}) {
    const RenameOutcome outcome = RenameDefaultLog(defaultLog(), target);
    EXPECT_EQ(outcome.result, RenameResult::Failed) << target;
    EXPECT_TRUE(outcome.error) << target;
    EXPECT_EQ(ReadBytes(defaultLog()), kLog) << target;
  }
}

TEST_F(DefaultLogChanges, RenameOntoAnotherFileSystemCopiesThenRemoves) {
  const fs::path other = "/dev/shm";
  struct stat here {
  }, there{};
  // The copying path is reached only when the two folders are on different devices, as a plain
  // rename cannot cross them.
  if (::stat(dir_.path().c_str(), &here) != 0 || ::stat(other.c_str(), &there) != 0 ||
      here.st_dev == there.st_dev || ::access(other.c_str(), W_OK) != 0) {
    GTEST_SKIP() << "no second writable file system";
  }
  const fs::path target = other / ("pivdor-log-test-" + std::to_string(::getpid()) + ".log");
  const RenameOutcome outcome = RenameDefaultLog(defaultLog(), target);
  // Run as root, the move must be refused because of the target folder, and the log must stay
  // where it was.
  if (::geteuid() == 0) {
    // /dev/shm, as /tmp, is a folder every user can write in.
    EXPECT_EQ(outcome.result, RenameResult::Failed);
    EXPECT_EQ(outcome.error, SaveRefusal::UnsafeFolder);
    EXPECT_EQ(ReadBytes(defaultLog()), kLog);
    EXPECT_FALSE(fs::exists(target));
    return;
  }
  EXPECT_EQ(outcome.result, RenameResult::Moved) << outcome.error.message();
  EXPECT_EQ(ReadBytes(target), kLog);
  EXPECT_FALSE(fs::exists(defaultLog()));
  EXPECT_TRUE(NoTemporaryBeside(target));
  // The target lies outside dir_, so the test has to remove it itself.
  fs::remove(target);
}

// The steps build on each other: the directory stays while the files are added, so each later
// lookup must pass over it, and the last one has two spellings to choose from.
TEST(DefaultLogPath, FindsTheLogWhateverTheCaseOfItsName) {
  TempDir dir;
  EXPECT_EQ(DefaultLogPath(dir.path()), dir / "pivdorpr.log") << "none yet";

  fs::create_directory(dir / "PivdorPr.Log");
  EXPECT_EQ(DefaultLogPath(dir.path()), dir / "pivdorpr.log") << "a directory is no log";

  WriteBytes(dir / "PIVDORPR.LOG", "");
  EXPECT_EQ(DefaultLogPath(dir.path()), dir / "PIVDORPR.LOG");

  WriteBytes(dir / "pivdorpr.log", "");
  EXPECT_EQ(DefaultLogPath(dir.path()), dir / "pivdorpr.log") << "the exact spelling first";
}

}  // namespace
}  // namespace pivdor
