#include "log/log_list.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "core/byte_escape.h"
#include "log/append_line.h"
#include "log/default_log_changes.h"
#include "tests/support/temp_dir_fixture.h"

namespace pivdor {
namespace {

using namespace std::string_literals;
using testing::ReadBytes;
using testing::TempDir;
using testing::WriteBytes;
using Lines = std::vector<std::string>;

// The brackets make line bounds visible: {"a", ""} gives "[a][]", one empty line gives "[]" and an
// empty list gives nothing.
std::string ShownLines(const Lines& lines) {
  std::string out;
  for (const std::string& line : lines) out += "[" + EscapeBytes(line) + "]";
  return out;
}

// One list serves all cases, so lines left over from the case before would show up in the next. In
// CR CR LF the first CR ends "a", the second ends an empty line together with the LF, and "b" is
// the third line.
TEST(LoadLogFile, SplitsWhateverTheFileHoldsIntoLines) {
  const struct {
    const char* what;
    std::string bytes;
    Lines lines;
  } cases[] = {
      {"CR LF lines", "one\r\ntwo\r\n", {"one", "two"}},
      {"last line without its line end", "one\r\ntwo", {"one", "two"}},
      {"empty file", "", {}},
      {"a lone line end is one empty line", "\r\n", {""}},
      {"blank lines in between are kept", "a\r\n\r\n\r\nb\r\n", {"a", "", "", "b"}},
      {"LF only (edited elsewhere)", "one\ntwo\n", {"one", "two"}},
      {"CR only", "one\rtwo\r", {"one", "two"}},
      {"CR CR LF", "a\r\r\nb", {"a", "", "b"}},
      {"LF CR is two line ends", "a\n\rb", {"a", "", "b"}},
      {"bytes outside Windows-1252 and NUL are kept",
       "\x81\x8D\x00\xFF z\r\n"s,
       {"\x81\x8D\x00\xFF z"s}},
  };
  TempDir dir;
  LogList list(dir / "pivdorpr.log");
  for (const auto& c : cases) {
    WriteBytes(dir / "saved.log", c.bytes);
    const LoadOutcome outcome = LoadLogFile(list, dir / "saved.log");
    EXPECT_EQ(outcome.result, LoadResult::Loaded) << c.what;
    EXPECT_EQ(ShownLines(list.lines().copies()), ShownLines(c.lines)) << c.what;
    EXPECT_TRUE(list.complete()) << c.what;
  }
}

TEST(LoadLogFile, ALineEndSplitAcrossReadsIsOneLineEnd) {
  // The reader takes 64 KiB at a time: CR is the last byte of the first read.
  TempDir dir;
  const std::string first(64 * 1024 - 1, 'x');
  WriteBytes(dir / "saved.log", first + "\r\nnext\r\n");
  LogList list(dir / "pivdorpr.log");
  LoadLogFile(list, dir / "saved.log");
  // A CR LF taken as two line ends would put an empty third line between these two.
  ASSERT_EQ(list.lines().size(), 2u);
  EXPECT_EQ(list.lines()[0], first);
  EXPECT_EQ(list.lines()[1], "next");
}

TEST(LoadLogFile, StopsAtTheListsLimitsKeepingTheLinesBefore) {
  TempDir dir;
  const struct {
    const char* what;
    LogReadLimits limits;
    std::string bytes;
    Lines kept;
  } cases[] = {
      {"too many lines", {3, 100, 20}, "1\r\n2\r\n3\r\n4\r\n5\r\n", {"1", "2", "3"}},
      {"too many bytes",
       {9, 50, 20},
       std::string(20, 'a') + "\r\n" + std::string(20, 'b') + "\n" + std::string(20, 'c'),
       {std::string(20, 'a'), std::string(20, 'b')}},
      {"a cut line counts at its held length",
       {9, 24, 20},
       "short\r\n" + std::string(25, 'L') + "\r\n",
       {"short"}},
  };
  LogList list(dir / "pivdorpr.log");
  for (const auto& c : cases) {
    WriteBytes(dir / "big.log", c.bytes);
    const LoadOutcome outcome = LoadLogFile(list, dir / "big.log", c.limits);
    EXPECT_EQ(outcome.result, LoadResult::ListFull) << c.what;
    EXPECT_EQ(ShownLines(list.lines().copies()), ShownLines(c.kept)) << c.what;
    EXPECT_FALSE(list.complete()) << c.what;
    EXPECT_EQ(list.title(), "BIG.LOG") << c.what;
  }
}

TEST(LoadLogFile, ALineTooLongIsHeldCutAndTheLinesAfterItAreRead) {
  const struct {
    const char* what;
    std::string bytes;
    Lines lines;
    std::vector<CutLine> cut;
  } cases[] = {
      {"one line too long",
       "short\r\n" + std::string(21, 'L') + "\r\nafter\r\n",
       {"short", std::string(17, 'L') + "...", "after"},
       {{1, 7, 21}}},
      {"exactly at the limit is whole", std::string(20, 'L') + "\n", {std::string(20, 'L')}, {}},
      {"the last line, without its line end",
       "a\r" + std::string(1000, '\x01'),
       {"a", std::string(17, '\x01') + "..."},
       {{1, 2, 1000}}},
      {"two of them, bare LF",
       std::string(30, 'x') + "\n\n" + std::string(40, 'y') + "\nz",
       {std::string(17, 'x') + "...", "", std::string(17, 'y') + "...", "z"},
       {{0, 0, 30}, {2, 32, 40}}},
  };
  TempDir dir;
  LogList list(dir / "pivdorpr.log");
  for (const auto& c : cases) {
    WriteBytes(dir / "long.log", c.bytes);
    EXPECT_EQ(LoadLogFile(list, dir / "long.log", LogReadLimits{100, 1000, 20}).result,
              LoadResult::Loaded)
        << c.what;
    EXPECT_EQ(ShownLines(list.lines().copies()), ShownLines(c.lines)) << c.what;
    EXPECT_TRUE(list.complete()) << c.what;
    ASSERT_EQ(list.lines().cutLines().size(), c.cut.size()) << c.what;
    for (std::size_t i = 0; i < c.cut.size(); ++i) {
      const CutLine& cut = list.lines().cutLines()[i];
      EXPECT_EQ(cut.line, c.cut[i].line) << c.what;
      EXPECT_EQ(cut.offset, c.cut[i].offset) << c.what;
      EXPECT_EQ(cut.length, c.cut[i].length) << c.what;
    }
  }
}

TEST(LoadLogFile, ALineLongerThanAReadIsCutOnceAtItsWholeLength) {
  // The reader takes 1 MiB at a time: the line runs over three reads.
  TempDir dir;
  const std::string huge(3 * 1024 * 1024, 'h');
  WriteBytes(dir / "pivdorpr.log", "first\r\n" + huge + "\r\nlast\r\n");
  LogList list(dir / "pivdorpr.log");
  ASSERT_EQ(LoadDefaultLog(list).result, LoadResult::Loaded);
  ASSERT_EQ(list.size(), 3u);
  EXPECT_EQ(list.line(1).size(), LogReadLimits{}.maxLineBytes);
  EXPECT_TRUE(list.line(1).ends_with("h..."));
  EXPECT_EQ(list.line(2), "last");
  ASSERT_TRUE(list.lines().cut(1));
  EXPECT_EQ(list.lines().cut(1)->length, huge.size());
  EXPECT_FALSE(list.lines().cut(2));
}

TEST(ReloadDefaultLog, ALoggedLineAfterAndWithinALineTooLongIsTaken) {
  TempDir dir;
  // The last line has no line end yet and is already too long.
  WriteBytes(dir / "pivdorpr.log", "a\r\n" + std::string(30, 'x'));
  LogList list(dir / "pivdorpr.log");
  const LogReadLimits limits{100, 1000, 20};
  LoadLogFile(list, dir / "pivdorpr.log", limits);
  std::ofstream(dir / "pivdorpr.log", std::ios::binary | std::ios::app)
      << std::string(10, 'x') << "\r\nz\r\n";
  ReloadKind kind = ReloadKind::Reloaded;
  EXPECT_EQ(ReloadDefaultLog(list, &kind, limits).result, LoadResult::Loaded);
  EXPECT_EQ(kind, ReloadKind::Appended);
  EXPECT_EQ(ShownLines(list.lines().copies()),
            ShownLines({"a", std::string(17, 'x') + "...", "z"}));
  ASSERT_TRUE(list.lines().cut(1));
  EXPECT_EQ(list.lines().cut(1)->length, 40u);
  EXPECT_EQ(list.lines().cut(1)->offset, 3u);
}

// The line count is checked only when a further line starts, and the byte counts may equal their
// limits: 2 lines, 40 bytes in total and 20 in each line all just fit.
TEST(LoadLogFile, ExactlyAtTheLimitsIsStillComplete) {
  TempDir dir;
  WriteBytes(dir / "edge.log", std::string(20, 'a') + "\r\n" + std::string(20, 'b'));
  LogList list(dir / "pivdorpr.log");
  EXPECT_EQ(LoadLogFile(list, dir / "edge.log", LogReadLimits{2, 40, 20}).result,
            LoadResult::Loaded);
  EXPECT_EQ(list.lines().size(), 2u);
}

TEST(LoadLogFile, BinaryGarbageLoadsWithEveryByteAccountedFor) {
  TempDir dir;
  std::mt19937 random(1997);
  std::string bytes(1 << 20, '\0');
  for (char& c : bytes) c = static_cast<char>(random());
  WriteBytes(dir / "garbage.log", bytes);

  LogList list(dir / "pivdorpr.log");
  ASSERT_EQ(LoadLogFile(list, dir / "garbage.log").result, LoadResult::Loaded);
  std::size_t kept = 0;
  for (const std::string& line : list.lines().copies()) {
    EXPECT_EQ(line.find_first_of("\r\n"), std::string::npos);
    kept += line.size();
  }
  // CR and LF are counted singly here, so a CR LF pair adds 2 although it ends one line. Kept
  // bytes and line end bytes must then add up to the file's size.
  std::size_t lineEnds = 0;
  for (char c : bytes) lineEnds += c == '\r' || c == '\n';
  EXPECT_EQ(kept + lineEnds, bytes.size());
}

TEST(LoadLogFile, AMissingFileIsCreatedEmpty) {
  TempDir dir;
  LogList list(dir / "pivdorpr.log");
  // Fills the list first, so that its being empty later proves the load replaced it.
  WriteBytes(dir / "old.log", "stale\r\n");
  LoadLogFile(list, dir / "old.log");

  const LoadOutcome outcome = LoadLogFile(list, dir / "new.log");
  EXPECT_EQ(outcome.result, LoadResult::Created);
  EXPECT_TRUE(std::filesystem::is_regular_file(dir / "new.log"));
  EXPECT_EQ(ReadBytes(dir / "new.log"), "");
  EXPECT_TRUE(list.lines().empty()) << "the previous file's lines are gone";
  EXPECT_EQ(list.title(), "NEW.LOG");
  EXPECT_TRUE(list.complete());
}

TEST(LoadLogFile, AFileThatCannotBeReadOrCreatedFailsWithAnEmptyList) {
  TempDir dir;
  std::filesystem::create_directory(dir / "folder.log");
  LogList list(dir / "pivdorpr.log");
  // Two ways to fail: a directory can be opened but is not a regular file, and x.log can't be
  // created because its parent directory is missing.
  for (const std::filesystem::path& file : {dir / "folder.log", dir / "gone" / "x.log"}) {
    WriteBytes(dir / "old.log", "stale\r\n");
    LoadLogFile(list, dir / "old.log");
    const LoadOutcome outcome = LoadLogFile(list, file);
    EXPECT_EQ(outcome.result, LoadResult::Failed) << file;
    EXPECT_TRUE(outcome.error) << file;
    EXPECT_TRUE(list.lines().empty()) << file;
    EXPECT_FALSE(list.complete()) << file;
    EXPECT_EQ(list.title(), file.filename().string() == "x.log" ? "X.LOG" : "FOLDER.LOG");
  }
  EXPECT_FALSE(std::filesystem::exists(dir / "gone"));
}

TEST(LoadLogFile, TitlesWithTheDefaultLogOnlyWhenTheMarkerIsSet) {
  TempDir dir;
  WriteBytes(dir / "pivdorpr.log", "entry\r\n");
  WriteBytes(dir / "Caf\xC3\xA9-saved.log", "saved\r\n");
  LogList list(dir / "pivdorpr.log");

  LoadDefaultLog(list);
  EXPECT_EQ(list.title(), "PIVDORPR.LOG");
  EXPECT_TRUE(list.showsDefaultLog());
  EXPECT_EQ(list.lines().copies(), Lines{"entry"});

  // The marker was used up: an opened file is titled by its own name.
  LoadLogFile(list, dir / "Caf\xC3\xA9-saved.log");
  // Capitals reach beyond ASCII: the small e with acute, C3 A9 in UTF-8, becomes C3 89.
  EXPECT_EQ(list.title(), "CAF\xC3\x89-SAVED.LOG");
  EXPECT_FALSE(list.showsDefaultLog());

  list.setDefaultLogMarker();
  LoadLogFile(list, dir / "pivdorpr.log");
  EXPECT_EQ(list.title(), "PIVDORPR.LOG");
}

TEST(LoadLogFile, ALogNamedLikeTheDefaultLogIsNotTheDefaultLog) {
  TempDir dir;
  std::filesystem::create_directory(dir / "archive");
  WriteBytes(dir / "pivdorpr.log", "current\r\n");
  WriteBytes(dir / "archive" / "pivdorpr.log", "old\r\n");
  // Differs from the default log only in case, so this test needs a file system that tells case
  // apart.
  WriteBytes(dir / "PIVDORPR.LOG", "other\r\n");
  LogList list(dir / "pivdorpr.log");

  for (const std::filesystem::path& other :
       {dir / "archive" / "pivdorpr.log", dir / "PIVDORPR.LOG"}) {
    LoadLogFile(list, other);
    EXPECT_EQ(list.title(), "PIVDORPR.LOG") << "the title cannot tell them apart";
    EXPECT_FALSE(list.showsDefaultLog()) << other;
  }

  // The reverse of the cases above: a detour through ".." and a symbolic link are different paths
  // that lead to the default log's own file.
  std::filesystem::create_symlink(dir / "pivdorpr.log", dir / "link.log");
  for (const std::filesystem::path& same :
       {dir / "archive" / ".." / "pivdorpr.log", dir / "link.log"}) {
    LoadLogFile(list, same);
    EXPECT_TRUE(list.showsDefaultLog()) << same;
  }
}

// Some cases end in mid-line or after a lone CR. The read position remembers both states between
// reads, so the bytes added later continue the open line, and an LF that comes first belongs to
// the CR already read. The result must equal a fresh read of the whole file.
TEST(ReloadDefaultLog, TakesOnlyTheLoggedLineWhenTheListHoldsTheWholeLog) {
  const struct {
    const char* what;
    std::string before;
  } cases[] = {
      {"CR LF lines", "one\r\ntwo\r\n"},
      {"empty file", ""},
      {"last line without its line end", "one\r\ntwo"},
      {"ends in a lone CR", "one\r"},
      {"LF only", "one\ntwo\n"},
  };
  for (const auto& c : cases) {
    TempDir dir;
    WriteBytes(dir / "pivdorpr.log", c.before);
    LogList list(dir / "pivdorpr.log");
    LoadDefaultLog(list);
    for (const char* entry : {"Mar 04 1997 Tu  02:41:07 PM  00:12:05  5550142         A", "B"}) {
      ASSERT_FALSE(AppendLine(dir / "pivdorpr.log", entry));
      // Starts as the opposite of the expected value, so a call that never sets it fails the test.
      ReloadKind kind = ReloadKind::Reloaded;
      EXPECT_EQ(ReloadDefaultLog(list, &kind).result, LoadResult::Loaded) << c.what;
      EXPECT_EQ(kind, ReloadKind::Appended) << c.what;
      EXPECT_EQ(list.title(), "PIVDORPR.LOG");
      EXPECT_EQ(ShownLines(list.lines().copies()),
                ShownLines(ReadLogLines(dir / "pivdorpr.log").lines.copies()))
          << c.what;
      EXPECT_EQ(list.line(list.size() - 1), entry) << c.what;
    }
  }
}

TEST(ReloadDefaultLog, ReadsTheWholeFileWhenTheListCannotTakeJustTheNewLines) {
  TempDir dir;
  WriteBytes(dir / "pivdorpr.log", "one\r\ntwo\r\n");
  WriteBytes(dir / "saved.log", "saved\r\n");
  LogList list(dir / "pivdorpr.log");
  // Whichever way the reload goes, the list must end up equal to the file. The steps below build
  // on each other: each starts from the list and file the one before left.
  const auto reload = [&] {
    ReloadKind kind = ReloadKind::Appended;
    ReloadDefaultLog(list, &kind);
    EXPECT_EQ(list.lines().copies(), ReadLogLines(dir / "pivdorpr.log").lines.copies());
    EXPECT_TRUE(list.showsDefaultLog());
    return kind;
  };

  LoadLogFile(list, dir / "saved.log");
  EXPECT_EQ(reload(), ReloadKind::Reloaded) << "a saved log was shown";

  // Both files exist until the rename, so the new one has another inode, and the stored position
  // no longer belongs to the file under this name.
  WriteBytes(dir / "new.tmp", "replaced\r\n");
  std::filesystem::rename(dir / "new.tmp", dir / "pivdorpr.log");
  EXPECT_EQ(reload(), ReloadKind::Reloaded) << "another file under the name";

  // The list was read to offset 10 ("replaced" and CR LF), but the file now has 3 bytes.
  WriteBytes(dir / "pivdorpr.log", "x\r\n");
  EXPECT_EQ(reload(), ReloadKind::Reloaded) << "shorter than the list";

  WriteBytes(dir / "pivdorpr.log", "x\r\nz\r\n");
  // A limit of one line keeps "x" and loses "z"; adding just the later "y" would leave that gap in
  // the list.
  LoadLogFile(list, dir / "pivdorpr.log", LogReadLimits{1, 100, 100});
  ASSERT_FALSE(list.complete());
  AppendLine(dir / "pivdorpr.log", "y");
  EXPECT_EQ(reload(), ReloadKind::Reloaded) << "the list lost lines at its load";

  // The edit is only in memory, so the reload brings back the file's own first line.
  list.replaceLine(0, "edited");
  EXPECT_EQ(reload(), ReloadKind::Reloaded) << "an edited list, its file not rewritten";
  // The list matches the file again; that nothing was added since still counts as Appended.
  EXPECT_EQ(reload(), ReloadKind::Appended);

  list.replaceLine(0, "edited again");
  ASSERT_EQ(RewriteDefaultLog(list).result, RewriteResult::Written);
  // Belongs between the write and the next append: it declares list and file equal, which stops
  // being true once another line is in the file.
  list.rewritten();
  AppendLine(dir / "pivdorpr.log", "after the edit");
  EXPECT_EQ(reload(), ReloadKind::Appended) << "the rewritten file is the list";
  EXPECT_EQ(list.line(list.size() - 1), "after the edit");
}

TEST(LogList, ReportsEveryChangeToTheView) {
  TempDir dir;
  WriteBytes(dir / "pivdorpr.log", "a\r\nb\r\n");
  LogList list(dir / "pivdorpr.log");
  std::vector<std::string> seen;
  list.setChangedHandler([&] { seen.push_back(list.title()); });

  // A load reports twice, first with the busy title and then with the final one.
  LoadDefaultLog(list);
  EXPECT_EQ(seen, (Lines{"Setting Up.....", "PIVDORPR.LOG"}));

  seen.clear();
  list.replaceLine(1, "B");
  list.replaceLine(7, "ignored");
  list.setTitle(kTitleSavingChanges);
  list.clear();
  // Three reports for four calls: index 7 is past the two lines, so that call changes nothing and
  // reports nothing.
  EXPECT_EQ(seen.size(), 3u);
  EXPECT_TRUE(list.lines().empty());
  EXPECT_EQ(list.title(), "SAVING CHANGES....");
}

}  // namespace
}  // namespace pivdor
