#include "platform/posix/system_facts_reader.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/utsname.h>
#include <unistd.h>

#include <vector>

#include "tests/support/temp_dir_fixture.h"

namespace pivdor {
namespace {

using testing::TempDir;
using testing::WriteBytes;

TEST(PosixSystemFacts, ReadsTheRunningKernel) {
  struct utsname names {};
  ASSERT_EQ(::uname(&names), 0);
  const SystemFacts facts = PosixSystemFactsReader().read();
  EXPECT_EQ(facts.systemName, std::string(names.sysname));
  ASSERT_TRUE(facts.version.major);
  ASSERT_TRUE(facts.version.minor);
  const std::string release = names.release;
  EXPECT_EQ(release.rfind(std::to_string(*facts.version.major) + "." +
                              std::to_string(*facts.version.minor) + ".",
                          0),
            0u)
      << release;
  EXPECT_FALSE(facts.displayMode);  // nobody told it
  // The real file: a kernel of 3.14 or later has the line.
  ASSERT_TRUE(facts.freeMemoryBytes);
  EXPECT_GT(*facts.freeMemoryBytes, 0u);
  EXPECT_EQ(*facts.freeMemoryBytes % 1024, 0u);
}

TEST(PosixSystemFacts, TakesTheDisplayModeFromItsSource) {
  SystemFactSources sources;
  sources.displayMode = [] { return DisplayModeOfPlatform("xcb"); };
  EXPECT_EQ(PosixSystemFactsReader(sources).read().displayMode, "X11");
}

TEST(PosixSystemFacts, MemoryFileThatCannotBeReadLeavesTheFactOut) {
  TempDir dir;
  WriteBytes(dir / "meminfo", "MemTotal: 100 kB\nMemAvailable: 42 kB\n");
  EXPECT_EQ(ReadFreeMemory(dir / "meminfo"), 42u * 1024u);
  EXPECT_EQ(ReadFreeMemory(dir / "missing"), std::nullopt);
  EXPECT_EQ(ReadFreeMemory(dir.path()), std::nullopt);  // a directory
  // A pipe with no writer would block a plain read for ever.
  ASSERT_EQ(::mkfifo((dir / "fifo").c_str(), 0600), 0);
  EXPECT_EQ(ReadFreeMemory(dir / "fifo"), std::nullopt);

  SystemFactSources sources;
  sources.meminfo = dir / "missing";
  const SystemFacts facts = PosixSystemFactsReader(sources).read();
  EXPECT_FALSE(facts.freeMemoryBytes);
  EXPECT_TRUE(facts.systemName);  // the other facts are still read
}

// Restores the open-file limit however the test ends.
class OpenFileLimit {
 public:
  OpenFileLimit() { ::getrlimit(RLIMIT_NOFILE, &saved_); }
  ~OpenFileLimit() { ::setrlimit(RLIMIT_NOFILE, &saved_); }
  bool setSoft(rlim_t soft) {
    struct rlimit l = saved_;
    l.rlim_cur = soft;
    return ::setrlimit(RLIMIT_NOFILE, &l) == 0;
  }

 private:
  struct rlimit saved_ {};
};

int OpenDescriptors() {
  int n = 0;
  for (int fd = 0; fd < 4096; ++fd) n += ::fcntl(fd, F_GETFD) != -1;
  return n;
}

TEST(PosixSystemFacts, OpenFileShareCountsThisProcessesDescriptors) {
  OpenFileLimit limit;
  ASSERT_TRUE(limit.setSoft(200));
  const int open = OpenDescriptors();
  ASSERT_LT(open, 150);
  EXPECT_EQ(ReadFreeOpenFilePercent(), (200 - open) * 100 / 200);

  // Twenty more descriptors are ten per cent less.
  std::vector<int> extra;
  for (int i = 0; i < 20; ++i) extra.push_back(::open("/dev/null", O_RDONLY | O_CLOEXEC));
  EXPECT_EQ(ReadFreeOpenFilePercent(), (200 - open - 20) * 100 / 200);
  for (int fd : extra) ::close(fd);

  // At the limit nothing is free, though no descriptor is left to look with.
  ASSERT_TRUE(limit.setSoft(static_cast<rlim_t>(open)));
  EXPECT_EQ(ReadFreeOpenFilePercent(), 0);
}

}  // namespace
}  // namespace pivdor
