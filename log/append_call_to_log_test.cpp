/*
 * Exercises AppendCallToLog against real files in a temporary directory, and the mapping from
 * number source to focus. The file tests share one example call and compare the log byte for byte,
 * covering a new log, an existing one, an unfinished last line and failed writes. Where a write
 * fails, they check both the reported error and that nothing on disk changed.
 */
#include "log/append_call_to_log.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "core/byte_escape.h"
#include "log/file_size_limit_for_tests.h"
#include "tests/support/temp_dir_fixture.h"

namespace pivdor {
namespace {

using namespace std::string_literals;

using testing::ReadBytes;
using testing::TempDir;
using testing::WriteBytes;
using testing_support::FileSizeLimit;

constexpr const char* kExampleLine =
    "Mar 04 1997 Tu  02:41:07 PM  00:12:05  5550142         John Smith";

// The counters and time are given unformatted, so the expected line also proves the formatting:
// "0", "12", "5" become 00:12:05 and hour 14 becomes 02 PM.
LogCallInput ExampleCall(const std::filesystem::path& logFile) {
  return LogCallInput{
      "John Smith", "0", "12", "5", "5550142", NumberSource::Keypad, {1997, 3, 4, 14, 41, 7},
      logFile};
}

TEST(AppendCallToLog, CreatesTheLogAndReportsWhatTheCallerStoresBack) {
  TempDir dir;
  const LogCallResult result = AppendCallToLog(ExampleCall(dir / "pivdorpr.log"));

  EXPECT_FALSE(result.writeError) << result.writeError.message();
  // Both sides are escaped, so that a mismatch in line ends or other unprintable bytes shows up in
  // the failure message.
  EXPECT_EQ(EscapeBytes(ReadBytes(dir / "pivdorpr.log")),
            EscapeBytes(std::string(kExampleLine) + "\r\n"));
  EXPECT_EQ(result.line, kExampleLine);
  EXPECT_EQ(result.callName, "John Smith");
  EXPECT_EQ(result.startCall, "02:41:07 PM");
  // Seven digits and eight blanks make 15 characters. The line itself shows nine blanks, the last
  // being the separator before the name.
  EXPECT_EQ(result.logNumber, "5550142        ");
  EXPECT_EQ(result.focus, FocusReturn::MainWindow);
}

TEST(AppendCallToLog, EmptyNameBecomesNoNameInTheFileAndTheField) {
  TempDir dir;
  LogCallInput input = ExampleCall(dir / "pivdorpr.log");
  input.callName = "";
  // 17 digits, so the last two are cut to fit the 15-character column.
  input.logNumber = "18005550199123456";
  const LogCallResult result = AppendCallToLog(input);

  EXPECT_EQ(result.callName, "NO NAME");
  EXPECT_EQ(result.logNumber, "180055501991234");
  EXPECT_EQ(ReadBytes(dir / "pivdorpr.log"),
            "Mar 04 1997 Tu  02:41:07 PM  00:12:05  180055501991234 NO NAME\r\n");
}

TEST(AppendCallToLog, KeepsEveryByteOfTheExistingLog) {
  TempDir dir;
  // An edited 115-character entry, bytes outside ASCII, a NUL: all kept.
  const std::string old = std::string(115, 'e') + "\r\n" + "caf\xE9 \x81\x00 x\r\n"s;
  WriteBytes(dir / "pivdorpr.log", old);

  AppendCallToLog(ExampleCall(dir / "pivdorpr.log"));
  // The second append finds a log that already ends in CR LF, so no extra line end may appear
  // between the two entries.
  AppendCallToLog(ExampleCall(dir / "pivdorpr.log"));

  const std::string line = std::string(kExampleLine) + "\r\n";
  EXPECT_EQ(EscapeBytes(ReadBytes(dir / "pivdorpr.log")), EscapeBytes(old + line + line));
}

TEST(AppendCallToLog, StartsANewLineAfterATruncatedLastLine) {
  TempDir dir;
  // Only the first text lacks a line end and gets CR LF before the new entry. A lone CR or a lone
  // LF already counts as one.
  for (const std::string old : {"Mar 04 1997 Tu  02:4", "half\r", "unix\n"}) {
    WriteBytes(dir / "pivdorpr.log", old);
    AppendCallToLog(ExampleCall(dir / "pivdorpr.log"));
    const std::string joint = old.back() == '\r' || old.back() == '\n' ? "" : "\r\n";
    EXPECT_EQ(EscapeBytes(ReadBytes(dir / "pivdorpr.log")),
              EscapeBytes(old + joint + kExampleLine + "\r\n"));
  }
}

TEST(AppendCallToLog, AWriteThatFailsPartWayLeavesTheLogAsItWas) {
  TempDir dir;
  const std::string old = "first entry\r\n";
  WriteBytes(dir / "pivdorpr.log", old);
  // Declared outside the block so that it outlives the size limit, which must be gone before the
  // log is read back.
  LogCallResult result;
  {
    // Room for 20 more bytes only: the 67-byte entry fails half-written.
    FileSizeLimit limit(old.size() + 20);
    result = AppendCallToLog(ExampleCall(dir / "pivdorpr.log"));
  }
  EXPECT_TRUE(result.writeError);
  EXPECT_EQ(EscapeBytes(ReadBytes(dir / "pivdorpr.log")), EscapeBytes(old));
  EXPECT_EQ(result.startCall, "02:41:07 PM") << "the caller still stores the fields back";
}

TEST(AppendCallToLog, ReportsALogThatCannotBeWrittenWithoutTouchingIt) {
  TempDir dir;
  // A directory under the log's name cannot be opened as a file to append to, whatever the user's
  // rights, so this case also fails for root.
  std::filesystem::create_directory(dir / "pivdorpr.log");
  const LogCallResult inDirectory = AppendCallToLog(ExampleCall(dir / "pivdorpr.log"));
  EXPECT_TRUE(inDirectory.writeError);
  EXPECT_TRUE(std::filesystem::is_empty(dir / "pivdorpr.log"));

  // A missing parent directory is an error too; appending creates the file but not the folders
  // above it.
  const LogCallResult noDirectory = AppendCallToLog(ExampleCall(dir / "gone" / "pivdorpr.log"));
  EXPECT_TRUE(noDirectory.writeError);
  EXPECT_FALSE(std::filesystem::exists(dir / "gone"));
}

// The tag as read from outside goes through its one parse; what the focus
// does follows from the source it names.
TEST(FocusReturnFor, FollowsTheNumberSource) {
  // An empty tag and the upper-case "MA" both end in Unchanged, so the match on tags is
  // case-sensitive and an unknown one moves no focus.
  const struct {
    const char* source;
    FocusReturn focus;
  } cases[] = {
      {"ma", FocusReturn::MainWindow},      {"oa", FocusReturn::PreviousApplication},
      {"tl", FocusReturn::TimerBarTopMost}, {"mp", FocusReturn::MemoryPad},
      {"st", FocusReturn::Unchanged},       {"", FocusReturn::Unchanged},
      {"MA", FocusReturn::Unchanged},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FocusReturnFor(ParseNumberSource(c.source)), c.focus) << c.source;
  }
  EXPECT_EQ(kPreviousApplicationKeys, "%{tab}");
}

}  // namespace
}  // namespace pivdor
