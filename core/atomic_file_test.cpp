#include "core/atomic_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "core/test_temp_dir.h"

namespace pivdor {
namespace {

namespace fs = std::filesystem;
using testing::ReadBytes;
using testing::TempDir;
using testing::WriteBytes;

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
  EXPECT_EQ(EntriesIn(dir.path()), 1);
}

}  // namespace
}  // namespace pivdor
