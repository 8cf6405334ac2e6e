/*
 * Checks page files byte by byte in a temporary directory, both as written and as read back. The
 * reading tests are tables of raw bytes, each with the flag and cells expected from it. A separate
 * test covers paths that give no page, where the status must tell an absent file from one that is
 * there but unreadable.
 */
#include "mempad/page_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "tests/support/temp_dir_fixture.h"

namespace pivdor {
namespace {

using testing::ReadBytes;
using testing::WriteBytes;

TEST(PageFile, NamesAndTheFileFoundWhateverItsCase) {
  testing::TempDir dir;
  EXPECT_EQ(PageFileName(1), "pivdorp1.PBK");
  EXPECT_EQ(PageFileName(2), "pivdorp2.PBK");
  // With no such file in the directory, the path carries the name as PageFileName spells it.
  EXPECT_EQ(PageFilePath(dir.path(), 2), dir / "pivdorp2.PBK");
  WriteBytes(dir / "PIVDORP2.PBK", "0\r\n");
  EXPECT_EQ(PageFilePath(dir.path(), 2), dir / "PIVDORP2.PBK");
}

TEST(PageFile, WrittenAs41LinesEndedByCrLf) {
  testing::TempDir dir;
  PadEntries entries;
  entries[0] = "Dr Brown     5550199";
  entries[39] = "Last\xe9        1";
  ASSERT_EQ(WritePageFile(dir / "p.PBK", false, entries), WriteOutcome::Written);
  std::string expected = "0\r\nDr Brown     5550199\r\n";
  // Cells 1 to 38 are empty, and each still takes a line, or cell 39 would move up on reading.
  for (int i = 1; i < 39; ++i) expected += "\r\n";
  expected += "Last\xe9        1\r\n";
  EXPECT_EQ(ReadBytes(dir / "p.PBK"), expected);
  EXPECT_EQ(PageFileText(true, {}).substr(0, 5), "1\r\n\r\n");
  // Three bytes for the flag line and two for each of the 40 empty cells, 83 in all.
  EXPECT_EQ(PageFileText(true, {}).size(), 3u + 40u * 2u);
}

TEST(PageFile, ReadsWhatAHandWrittenFileHolds) {
  // Much longer than Store would write, but below the reader's limit of 64 KiB for a line, so it
  // is kept whole.
  const std::string longLine(10'000, 'x');
  std::string manyLines = "0\r\ncell 0\r\n";
  for (int i = 1; i < 39; ++i) manyLines += "\r\n";
  manyLines += "cell 39\r\nline 42\r\nline 43\r\n";
  const struct {
    const char* what;
    std::string bytes;
    std::optional<bool> minimize;
    std::vector<std::pair<int, std::string>> entries;  // the cells not empty
  } cases[] = {
      {"empty file", "", std::nullopt, {}},
      {"first line only", "0", false, {}},
      {"a first line of anything but 0", "yes\r\n", true, {}},
      {"an empty first line", "\r\nA\r\n", true, {{0, "A"}}},
      {"0 with a blank", "0 \r\n", true, {}},
      {"LF only", "0\nA\n\nC\n", false, {{0, "A"}, {2, "C"}}},
      {"CR only", "0\rA\rB", false, {{0, "A"}, {1, "B"}}},
      {"ends early", "1\r\nA\r\nB\r\n", true, {{0, "A"}, {1, "B"}}},
      {"more than 41 lines", manyLines, false, {{0, "cell 0"}, {39, "cell 39"}}},
      {"a 10,000-character line", "1\r\n" + longLine + "\r\nB", true, {{0, longLine}, {1, "B"}}},
      {"control and high bytes",
       std::string("1\r\n\x01\xff\x00z", 7),
       true,
       {{0, std::string("\x01\xff\x00z", 4)}}},
  };
  testing::TempDir dir;
  for (const auto& c : cases) {
    WriteBytes(dir / "p.PBK", c.bytes);
    const PageRead read = ReadPageFile(dir / "p.PBK");
    EXPECT_EQ(read.status, PageRead::Status::Read) << c.what;
    EXPECT_EQ(read.minimizeOnDial, c.minimize) << c.what;
    PadEntries expected;
    for (const auto& [cell, entry] : c.entries) expected[static_cast<std::size_t>(cell)] = entry;
    // The whole array is compared, so a cell the case does not list must be empty.
    EXPECT_EQ(read.entries, expected) << c.what;
  }
}

TEST(PageFile, WhatCannotBeReadIsToldApartFromWhatIsMissing) {
  testing::TempDir dir;
  EXPECT_EQ(ReadPageFile(dir / "none.PBK").status, PageRead::Status::Missing);

  std::filesystem::create_directory(dir / "dir.PBK");
  ASSERT_EQ(::mkfifo((dir / "fifo.PBK").c_str(), 0600), 0);
  // A line far longer than an entry could be, before the 41st.
  WriteBytes(dir / "huge.PBK", "1\r\n" + std::string(100'000, 'x') + "\r\n");
  for (const char* name : {"dir.PBK", "fifo.PBK", "huge.PBK"}) {
    const PageRead read = ReadPageFile(dir / name);  // returns: a FIFO does not block
    EXPECT_EQ(read.status, PageRead::Status::Unreadable) << name;
    EXPECT_EQ(read.entries, PadEntries{}) << name;
    // The flag must be absent, not false, so that a failed read cannot pass for a stored "0".
    EXPECT_FALSE(read.minimizeOnDial) << name;
  }
  // Root reads files whatever their permissions, so this check would fail under that user.
  if (::geteuid() != 0) {
    WriteBytes(dir / "locked.PBK", "1\r\nA\r\n");
    std::filesystem::permissions(dir / "locked.PBK", std::filesystem::perms::none);
    EXPECT_EQ(ReadPageFile(dir / "locked.PBK").status, PageRead::Status::Unreadable);
  }
}

}  // namespace
}  // namespace pivdor
