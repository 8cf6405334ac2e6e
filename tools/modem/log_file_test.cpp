/*
 * Checks that opening a log empties it and leaves it at mode 0600, whether the file is new or old,
 * that a device can be opened too, and that a missing directory is refused with a message.
 */
#include "tools/modem/log_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "tests/support/temp_dir_fixture.h"

namespace pivdor::modem {
namespace {

// 0 when stat fails, which cannot pass for the expected 0600.
mode_t ModeOf(const std::filesystem::path& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 ? st.st_mode & 0777 : 0;
}

// The log holds the dial commands, calling-card number included.
TEST(ModemLogFile, OnlyItsOwnerCanReadIt) {
  testing::TempDir dir;
  const auto fresh = dir / "fresh.log";
  const auto old = dir / "old.log";
  testing::WriteBytes(old, "ATDT5551234\n");
  // Readable by others at first: the mode given to open(2) applies only to files it creates, so an
  // old log must be tightened separately.
  ASSERT_EQ(::chmod(old.c_str(), 0644), 0);

  std::string error;
  for (const auto& path : {fresh, old}) {
    {
      auto log = LogFile::open(path.string(), error);
      ASSERT_TRUE(log) << error;
      log->writeLine("ATDT10288,,4445556666");
    }
    EXPECT_EQ(ModeOf(path), 0600u) << path;
    EXPECT_EQ(testing::ReadBytes(path), "ATDT10288,,4445556666\n") << path;
  }
  EXPECT_TRUE(LogFile::open("/dev/null", error)) << error;
  EXPECT_FALSE(LogFile::open((dir / "no" / "such.log").string(), error));
  EXPECT_NE(error.find("cannot open"), std::string::npos);
}

}  // namespace
}  // namespace pivdor::modem
