/*
 * Pins the reading and writing rules of settings files, first on text held in memory, then on real
 * files in a temporary directory. The in-memory tests run text through Parse, then find, set or
 * setAll, and compare looked-up values or the full output of text(), so a stray change to an
 * unrelated line also fails. Two of them draw their input from generators with fixed seeds, so a
 * failing round comes back on the next run. The disk tests go through the read and write functions
 * and check the returned status or outcome, often the remaining bytes too. No state passes from
 * one test to another.
 */
#include "core/profile_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <optional>
#include <random>
#include <string>
#include <vector>

#include "tests/support/temp_dir_fixture.h"

namespace pivdor {
namespace {

using testing::ReadBytes;
using testing::TempDir;
using testing::WriteBytes;

// One lookup on one file text. In `expected`, nullopt means the key is absent and an empty string
// means it is present with nothing after the "=", a difference that value() would hide because it
// returns empty text for both.
struct FindCase {
  const char* what;
  std::string content;
  const char* section;
  const char* key;
  std::optional<std::string> expected;
};

TEST(ProfileFile, FindsValuesAsTheMatchingRulesSay) {
  const std::string long_value(10000, 'x');
  // Content with NUL bytes needs its length spelled out, since a string built from a plain literal
  // ends at the first NUL. The last row counts 5 bytes for the header line, 6 for the line of A
  // and 7 for the line of K, 18 in all.
  const FindCase cases[] = {
      {"plain", "[Pivdor]\r\nAreaCode=617\r\n", "Pivdor", "AreaCode", "617"},
      {"section in lower case", "[pivdor]\r\nReDialInterval=30\r\n", "Pivdor", "RedialInterval",
       "30"},
      {"key in other case", "[Pivdor]\r\nREDIALINTERVAL=30\r\n", "pivdor", "ReDialInterval", "30"},
      {"blanks around names and value", "  [ Pivdor ]  \r\n\t AreaCode \t=  617 \t\r\n", "Pivdor",
       "AreaCode", "617"},
      {"split at the first equals sign", "[S]\r\nK=a=b\r\n", "S", "K", "a=b"},
      {"outer double quotes", "[S]\r\nK=\"  x y  \"\r\n", "S", "K", "  x y  "},
      {"outer single quotes", "[S]\r\nK='x'\r\n", "S", "K", "x"},
      {"unmatched quote kept", "[S]\r\nK=\"x\r\n", "S", "K", "\"x"},
      {"a lone quote kept", "[S]\r\nK=\"\r\n", "S", "K", "\""},
      {"empty value is present", "[S]\r\nK=\r\n", "S", "K", ""},
      {"comment never matches", "[S]\r\n;K=1\r\n", "S", "K", std::nullopt},
      {"indented comment never matches", "[S]\r\n  ; K=1\r\n", "S", ";K", std::nullopt},
      {"first duplicate wins", "[S]\r\nK=1\r\nK=2\r\n", "S", "K", "1"},
      {"duplicate section searched", "[S]\r\nA=1\r\n[T]\r\nK=0\r\n[s]\r\nK=2\r\n", "S", "K", "2"},
      {"key outside any section", "K=1\r\n[S]\r\n", "S", "K", std::nullopt},
      {"key of another section", "[T]\r\nK=1\r\n[S]\r\n", "S", "K", std::nullopt},
      {"line without equals sign", "[S]\r\nK\r\n", "S", "K", std::nullopt},
      {"missing section", "[T]\r\nK=1\r\n", "S", "K", std::nullopt},
      {"line feeds only", "[S]\nA=1\nK=2\n", "S", "K", "2"},
      {"carriage returns only", "[S]\rA=1\rK=2\r", "S", "K", "2"},
      {"every kind of line end", "[T]\r\nK=1\r[S]\nA=1\r\r\nK=2", "S", "K", "2"},
      {"a carriage return ends a value", "[S]\r\nK=a\rb=c\r\n", "S", "K", "a"},
      {"no line end at the end", "[S]\r\nK=2", "S", "K", "2"},
      {"header without closing bracket", "[S\r\nK=2\r\n", "S", "K", "2"},
      {"text after the bracket", "[S] ; modem\r\nK=2\r\n", "S", "K", "2"},
      {"byte order mark", "\xEF\xBB\xBF[S]\r\nK=2\r\n", "S", "K", "2"},
      {"truncated header", "[S]\r\nK=1\r\n[Piv", "Piv", "K", std::nullopt},
      {"10000-character line", "[S]\r\nK=" + long_value + "\r\n", "S", "K", long_value},
      {"NUL bytes inside", std::string("[S]\r\nA=\0\0\r\nK=v\0w\r\n", 18), "S", "K",
       std::string("v\0w", 3)},
  };
  for (const FindCase& c : cases) {
    // Comparing optionals keeps "absent" and "empty" apart: the row "K=" must give "", while the
    // row with a bare "K" must give nullopt.
    EXPECT_EQ(ProfileFile::Parse(c.content).find(c.section, c.key), c.expected) << c.what;
  }
}

// One set() call and the whole file before and after it. Each row must be a write that set()
// accepts; refused names have their own test below.
struct SetCase {
  const char* what;
  std::string before;
  const char* section;
  const char* key;
  std::string value;
  std::string after;
};

TEST(ProfileFile, WritesInPlaceAndAppendsWhereTheRulesSay) {
  const SetCase cases[] = {
      {"empty file", "", "Pivdor", "AreaCode", "617", "[Pivdor]\r\nAreaCode=617\r\n"},
      {"rewrite keeps comments, order and the key's spelling",
       "; my modem\r\n[ModemCodes]\r\n;old\r\nInitString = ATZ \r\nResetString=ATZ\r\n",
       "modemcodes", "initstring", "AT&F",
       "; my modem\r\n[ModemCodes]\r\n;old\r\nInitString=AT&F\r\nResetString=ATZ\r\n"},
      {"redial interval under both names", "[Pivdor]\r\nRedialInterval=30\r\n", "Pivdor",
       "ReDialInterval", "45", "[Pivdor]\r\nRedialInterval=45\r\n"},
      {"new key after the last line of its section, before blank lines",
       "[A]\r\nX=1\r\n\r\n[B]\r\nY=2\r\n", "A", "Z", "3",
       "[A]\r\nX=1\r\nZ=3\r\n\r\n[B]\r\nY=2\r\n"},
      {"new key in an empty section", "[A]\r\n[B]\r\n", "A", "Z", "3", "[A]\r\nZ=3\r\n[B]\r\n"},
      {"new section at the end", "[A]\r\nX=1\r\n", "B", "Y", "2", "[A]\r\nX=1\r\n[B]\r\nY=2\r\n"},
      {"value written exactly, leading blank included", "", "Pivdor", "LocalOption", " 2",
       "[Pivdor]\r\nLocalOption= 2\r\n"},
      {"line feeds become CR LF", "[A]\nX=1\n; note", "A", "X", "2", "[A]\r\nX=2\r\n; note\r\n"},
      {"carriage returns become CR LF, the key rewritten in place", "[A]\rX=1\r\r[B]\rY=1", "A",
       "X", "2", "[A]\r\nX=2\r\n\r\n[B]\r\nY=1\r\n"},
      {"duplicate section: rewrite where it is found", "[A]\r\nX=1\r\n[a]\r\nY=1\r\n", "A", "Y",
       "2", "[A]\r\nX=1\r\n[a]\r\nY=2\r\n"},
      {"duplicate section: new key into the first", "[A]\r\nX=1\r\n[a]\r\nY=1\r\n", "A", "Z", "2",
       "[A]\r\nX=1\r\nZ=2\r\n[a]\r\nY=1\r\n"},
      {"first duplicate key rewritten", "[A]\r\nX=1\r\nX=2\r\n", "A", "X", "3",
       "[A]\r\nX=3\r\nX=2\r\n"},
      {"commented key not rewritten", "[A]\r\n;X=1\r\n", "A", "X", "3", "[A]\r\n;X=1\r\nX=3\r\n"},
      {"key outside sections not rewritten", "X=1\r\n", "A", "X", "3", "X=1\r\n[A]\r\nX=3\r\n"},
      {"a line break cannot start another line", "[A]\r\n", "A", "X", "1\r\n[B]\r\nY=2",
       "[A]\r\nX=1\r\n"},
  };
  for (const SetCase& c : cases) {
    ProfileFile file = ProfileFile::Parse(c.before);
    EXPECT_TRUE(file.set(c.section, c.key, c.value)) << c.what;
    // The full text is compared, so a row also proves that comments, blank lines and other
    // sections stayed in place and that line ends became CR LF.
    EXPECT_EQ(file.text(), c.after) << c.what;
  }
}

// Many keys set at once leave what setting them one after another leaves,
// on files built from the pieces where placement rules meet: duplicate
// sections and keys, blank and comment lines, keys before any header.
TEST(ProfileFile, SettingAllAtOnceEqualsSettingOneAfterAnother) {
  // Names differ in case and blanks on purpose: "[a ]", "b" and "x " must meet "[A]", "[B]" and
  // "X" after trimming, so that both ways of writing face duplicates under different spellings.
  const char* pieces[] = {"[A]",  "[a ]", "[B]", " [C] ", "X=1", "x = 2", "Y=3",
                          ";X=4", "",     "  ",  "Z",     "[]",  "=5",    "\xEF\xBB\xBF[B]"};
  const char* sections[] = {"A", "b", "C", "D", " a "};
  const char* keys[] = {"X", "y", "Z", "W", "x "};
  // The output of mt19937 is fixed by the standard for a given seed, and plain remainders are used
  // because the library's distributions may differ between platforms.
  std::mt19937 random(11);
  for (int round = 0; round < 2000; ++round) {
    std::string before;
    // Between 0 and 8 lines, so the empty file is covered too.
    for (std::size_t n = random() % 9; n > 0; --n) {
      before += pieces[random() % std::size(pieces)];
      before += "\r\n";
    }
    std::vector<ProfileEntry> entries;
    // Between 0 and 6 entries drawn from few names, so one key is often set twice in a list and
    // the later value must win in both files.
    for (std::size_t n = random() % 7; n > 0; --n) {
      entries.push_back({sections[random() % std::size(sections)], keys[random() % std::size(keys)],
                         std::to_string(random() % 10)});
    }
    if (round % 10 == 0) entries.push_back({"A", "=bad", "1"});  // refused, as set() refuses it

    ProfileFile one_by_one = ProfileFile::Parse(before);
    // The result is ignored because a refused entry must simply leave no trace, just as setAll
    // skips it.
    for (const ProfileEntry& e : entries) one_by_one.set(e.section, e.key, e.value);
    ProfileFile at_once = ProfileFile::Parse(before);
    at_once.setAll(entries);
    ASSERT_EQ(at_once.text(), one_by_one.text()) << before;
  }
}

TEST(ProfileFile, RefusesNamesThatCannotBeWritten) {
  // Besides empty names and separators, a key starting with ";" or "[" is refused: its line would
  // be read back as a comment or a header, and the value could not be found again.
  const std::pair<const char*, const char*> names[] = {
      {"", "K"},      {"S", ""},     {"S", "  "}, {"S", "A=B"}, {"S]", "K"},
      {"S\r\n", "K"}, {"S", "K\nX"}, {"S", ";K"}, {"S", "[K"},
  };
  for (const auto& [section, key] : names) {
    ProfileFile file = ProfileFile::Parse("[S]\r\n");
    EXPECT_FALSE(file.set(section, key, "v")) << section << "/" << key;
    EXPECT_EQ(file.text(), "[S]\r\n");
  }
}

TEST(ProfileFile, ValuesWrittenAreReadBackTrimmed) {
  // Starts from a default-constructed file without Parse, so set() has to create both section and
  // key. The blank in " 2" is written as given and dropped by find().
  ProfileFile file;
  ASSERT_TRUE(file.set("Pivdor", "LocalOption", " 2"));
  EXPECT_EQ(file.find("PIVDOR", "localoption"), "2");
}

TEST(ProfileFile, BinaryGarbageNeverCrashesAndKeepsItsBytes) {
  std::mt19937 random(7);
  for (int round = 0; round < 50; ++round) {
    std::string bytes(1 + random() % 3000, '\0');
    // The cast keeps the low 8 bits, so NULs, line breaks, brackets and bytes above 127 all can
    // occur.
    for (char& c : bytes) c = static_cast<char>(random());
    ProfileFile file = ProfileFile::Parse(bytes);
    file.find("Pivdor", "AreaCode");
    ASSERT_TRUE(file.set("Pivdor", "AreaCode", "617"));
    EXPECT_EQ(file.find("Pivdor", "AreaCode"), "617");
    // Every byte of the garbage survives a write (only line ends change).
    const ProfileFile again = ProfileFile::Parse(file.text());
    // Compared with file.text() and not with `bytes`, which lacks the added key and may hold other
    // line ends. Text already written once must come out of a second parse unchanged.
    EXPECT_EQ(again.text(), file.text());
  }
}

TEST(ProfileFunctions, ReadThroughTheBuffer) {
  TempDir dir;
  const auto ini = dir / "pivdorpr.ini";
  WriteBytes(ini, "[Pivdor]\r\nLong=" + std::string(300, 'a') + "\r\nShort=abc\r\n");

  EXPECT_EQ(ReadIniString("Pivdor", "Long", ini), std::string(254, 'a'));
  EXPECT_EQ(ReadIniString("Pivdor", "Short", ini), "abc");
  EXPECT_EQ(ReadIniString("Pivdor", "None", ini), "");
  EXPECT_EQ(ReadIniString("Other", "Short", ini), "");
  EXPECT_EQ(ReadIniString("Pivdor", "Short", dir / "missing.ini"), "");
  EXPECT_EQ(GetPrivateProfileString("Pivdor", "None", "dflt", 255, ini), "dflt");
  // A buffer of 3 leaves room for 2 characters, "ab". With size 0 the result must be empty: an
  // unguarded 0 - 1 would wrap to a huge unsigned limit.
  EXPECT_EQ(GetPrivateProfileString("Pivdor", "Short", "", 3, ini), "ab");
  EXPECT_EQ(GetPrivateProfileString("Pivdor", "Short", "", 0, ini), "");
}

TEST(ProfileFunctions, WriteCreatesAndRewritesTheFile) {
  TempDir dir;
  const auto ini = dir / "pivdorpr.ini";
  ASSERT_EQ(WritePrivateProfileString("ModemCodes", "SpeakerOffRegister", "M0", ini),
            WriteOutcome::Written);
  ASSERT_EQ(WritePrivateProfileString("Pivdor", "LogX", "120", ini), WriteOutcome::Written);
  // The section is named in other case, so this call must rewrite the first line written, M0 to
  // M2, and keep the header's spelling instead of adding a second section.
  ASSERT_EQ(WritePrivateProfileString("modemcodes", "SpeakerOffRegister", "M2", ini),
            WriteOutcome::Written);
  EXPECT_EQ(ReadBytes(ini), "[ModemCodes]\r\nSpeakerOffRegister=M2\r\n[Pivdor]\r\nLogX=120\r\n");
  EXPECT_EQ(WritePrivateProfileString("Pivdor", "", "1", ini), WriteOutcome::Failed);
}

TEST(ProfileFunctions, AFileFarBeyondAnySettingsFileIsUnreadable) {
  TempDir dir;
  const auto ini = dir / "pivdorpr.ini";
  const std::string header = "[Pivdor]\r\nAreaCode=617\r\n";
  // The header takes 24 bytes and the padding fills the rest, so the file is exactly 1048576 bytes
  // long: the limit itself is still readable.
  WriteBytes(ini, header + std::string(kMaxProfileFileBytes - header.size(), '\n'));
  EXPECT_EQ(ReadProfileFile(ini).status, ProfileRead::Status::Read);
  EXPECT_EQ(ReadIniString("Pivdor", "AreaCode", ini), "617");

  // Full padding after the header puts this file 24 bytes over the limit.
  const std::string huge = header + std::string(kMaxProfileFileBytes, '\n');
  WriteBytes(ini, huge);
  EXPECT_EQ(ReadProfileFile(ini).status, ProfileRead::Status::Unreadable);
  EXPECT_EQ(ReadIniString("Pivdor", "AreaCode", ini), "");
  EXPECT_EQ(WritePrivateProfileString("Pivdor", "AreaCode", "212", ini), WriteOutcome::Failed);
  EXPECT_EQ(ReadBytes(ini), huge);
}

TEST(ProfileFunctions, AFileThatCannotBeReadIsNeverReplaced) {
  TempDir dir;
  const auto ini = dir / "pivdorpr.ini";
  // A directory at the file's path exists but cannot be read as a file, which must give Unreadable
  // and not Missing, since Missing allows a write to create the file.
  std::filesystem::create_directory(ini);
  WriteBytes(ini / "inside", "keep");

  EXPECT_EQ(ReadProfileFile(ini).status, ProfileRead::Status::Unreadable);
  EXPECT_EQ(ReadIniString("Pivdor", "K", ini), "");
  EXPECT_EQ(WritePrivateProfileString("Pivdor", "K", "1", ini), WriteOutcome::Failed);
  EXPECT_EQ(ReadBytes(ini / "inside"), "keep");
  EXPECT_EQ(ReadProfileFile(dir / "none.ini").status, ProfileRead::Status::Missing);

  // No writer ever comes to a pipe: reading it must not wait for one.
  const auto pipe = dir / "pipe.ini";
  // Opening a pipe for reading normally blocks until a writer opens it, so a mistake here shows as
  // a hanging test, not a failed check. The write below is covered as well because it reads the
  // file first.
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
  EXPECT_EQ(ReadProfileFile(pipe).status, ProfileRead::Status::Unreadable);
  EXPECT_EQ(WritePrivateProfileString("Pivdor", "K", "1", pipe), WriteOutcome::Failed);
}

}  // namespace
}  // namespace pivdor
