// The call logs hold every number and name called: they are created
// private, and never written through a link (the link and its target left
// alone), nor another user's file.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>

#include "core/own_file.h"
#include "log/append_line.h"
#include "log/replace_file.h"
#include "tests/support/temp_dir_fixture.h"

namespace pivdor {
namespace {

namespace fs = std::filesystem;
using testing::ReadBytes;
using testing::TempDir;
using testing::WriteBytes;

// The mask drops the file type bits from st_mode, leaving the permissions to compare with values
// such as 0600.
mode_t ModeOf(const fs::path& p) {
  struct stat st {};
  ::stat(p.c_str(), &st);
  return st.st_mode & 07777;
}

struct Writer {
  const char* what;
  std::function<std::error_code(const fs::path&)> write;
};

// Both ways of writing a log go through the same checks, so neither can be laxer than the other.
const Writer kWriters[] = {
    {"append", [](const fs::path& f) { return AppendLine(f, "line"); }},
    {"replace", [](const fs::path& f) { return ReplaceFileContents(f, "all\r\n"); }},
};

// The umask belongs to the whole process, so the old one is put back when the test ends, even when
// an ASSERT leaves it early.
class UmaskGuard {
 public:
  explicit UmaskGuard(mode_t mask) : old_(::umask(mask)) {}
  ~UmaskGuard() { ::umask(old_); }

 private:
  mode_t old_;
};

TEST(LogFileSafety, CreatedPrivateAndAWideModeNarrowedToTheUmask) {
  // With 022 a mode of 0666 must shrink to 0644, while 0640 has no bit in the mask and stays.
  const UmaskGuard mask(022);
  for (const Writer& w : kWriters) {
    TempDir dir;
    const auto log = dir / "pivdorpr.log";
    ASSERT_FALSE(w.write(log)) << w.what;
    EXPECT_EQ(ModeOf(log), 0600u) << w.what;
    ::chmod(log.c_str(), 0640);
    ASSERT_FALSE(w.write(log)) << w.what;
    EXPECT_EQ(ModeOf(log), 0640u) << w.what << ": the user's own choice stays";
    ::chmod(log.c_str(), 0666);
    ASSERT_FALSE(w.write(log)) << w.what;
    EXPECT_EQ(ModeOf(log), 0644u) << w.what;
  }
}

TEST(LogFileSafety, NeverWritesThroughALinkToAnotherUsersFile) {
  for (const Writer& w : kWriters) {
    TempDir dir;
    // Opening a dangling link to create a file would make nowhere.log; the check below proves that
    // it did not appear.
    fs::create_symlink("nowhere.log", dir / "dangling.log");
    EXPECT_TRUE(w.write(dir / "dangling.log")) << w.what;
    EXPECT_FALSE(fs::exists(dir / "nowhere.log")) << w.what;

    const auto mine = dir / "mine.log";
    WriteBytes(mine, "mine");
    fs::create_symlink("mine.log", dir / "link.log");
    EXPECT_EQ(w.write(dir / "link.log"), SaveRefusal::TargetIsLink)
        << w.what << ": not even a link to one's own file";
    EXPECT_TRUE(fs::is_symlink(dir / "link.log"));
    EXPECT_EQ(ReadBytes(mine), "mine") << w.what;

    // Only root can give a file to another user, so other runs skip the rest.
    if (::geteuid() != 0) continue;
    const auto other = dir / "other.log";
    WriteBytes(other, "theirs");
    ASSERT_EQ(::chown(other.c_str(), 65534, 65534), 0);
    fs::create_symlink("other.log", dir / "pivdorpr.log");
    EXPECT_TRUE(w.write(dir / "pivdorpr.log")) << w.what;
    // No link this time: the owner alone must be enough for a refusal, though root could write the
    // file.
    EXPECT_TRUE(w.write(other)) << w.what;
    EXPECT_EQ(ReadBytes(other), "theirs") << w.what;
  }
}

}  // namespace
}  // namespace pivdor
