/*
 * Feeds DesktopMenu the bracketed commands of a program-manager conversation and checks the files
 * that come out of it. The first tests pin down the two text layers, Exec quoting and command
 * parsing, on their own; the later ones use both to build commands and expected values. Each menu
 * test gets its own temporary folder, in which drive C: is a directory with a deliberately awkward
 * name, so that every path runs through the quoting. The tests call a shell, desktop-file-validate
 * and gio, which the machine must provide.
 */
#include "installer/app/desktop_menu.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>

#include "installer/app/desktop_entry.h"
#include "installer/app/install_plan.h"
#include "installer/app/main_sequence.h"
#include "tests/support/temp_dir_fixture.h"

namespace pivdor::installer {
namespace {

namespace fs = std::filesystem;
using pivdor::testing::ReadBytes;
using pivdor::testing::TempDir;
using pivdor::testing::WriteBytes;
using ::testing::HasSubstr;

// A drive C: whose Unix directory has every character that needs care.
constexpr const char* kAwkwardRoot = "drive c \"q\" 'a' (1);%20,$HOME`id`\\x&|*?#~<>=";

// The order of the members matters: `temp` has to exist before the three paths are built from it,
// and it is destroyed after them.
struct Desktop {
  TempDir temp;
  fs::path root = temp / kAwkwardRoot;
  fs::path data = temp / "data";
  fs::path config = temp / "config";

  ItemTargets targets() const {
    ItemTargets t;
    // The root is captured by value, so the targets do not depend on the Desktop that made them.
    // The first three characters are dropped and the rest is hung under the root:
    // C:\PIVDORPR\README.TXT becomes PIVDORPR/README.TXT there. Another drive letter, or fewer
    // than three characters, has no Unix path.
    t.unixPath = [root = root](const std::string& dos) -> std::optional<std::string> {
      if (dos.size() < 3 || (dos[0] != 'C' && dos[0] != 'c')) return std::nullopt;
      std::string rest = dos.substr(3);
      for (char& c : rest)
        if (c == '\\') c = '/';
      return (root / rest).string();
    };
    t.programs["NOTEPAD.EXE"] = {"xdg-open"};
    t.documents["HLP"] = {"PIVDORPR.EXE", "--show-help"};  // the one beside the help file
    return t;
  }
};

// The key is searched for with the line break before it and the equals sign after it, so Name does
// not match inside a longer key; a key on the very first line is therefore not found. On a last
// line without a line break the huge count makes substr stop at the end of the text.
std::string ValueOf(const std::string& text, const std::string& key) {
  const auto at = text.find("\n" + key + "=");
  if (at == std::string::npos) return "<none>";
  const auto start = at + key.size() + 2;
  return text.substr(start, text.find('\n', start) - start);
}

// Sorted because a directory iterator promises no order. A folder that does not exist throws,
// which fails the test.
std::vector<fs::path> FilesUnder(const fs::path& dir) {
  std::vector<fs::path> files;
  for (const auto& e : fs::recursive_directory_iterator(dir))
    if (e.is_regular_file()) files.push_back(e.path());
  std::sort(files.begin(), files.end());
  return files;
}

// Between single quotes the shell takes everything literally except the single quote itself, which
// has to close the string, stand escaped, and open it again: a'b becomes 'a'\''b'.
std::string Shell(const std::string& word) {
  std::string quoted = "'";
  for (char c : word) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

// A command that did not exit normally gives -1, so it can never pass for the success that the
// callers compare with 0.
int Sh(const std::string& command) {
  const int status = std::system(command.c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// desktop-file-validate accepts every entry under `data`, without a word.
void ExpectAllValid(const TempDir& temp, const fs::path& data) {
  for (const fs::path& file : FilesUnder(data)) {
    // The report lies outside `data`, so it is never taken for an entry, and each round overwrites
    // it.
    const fs::path report = temp / "validate.txt";
    EXPECT_EQ(Sh("desktop-file-validate " + Shell(file.string()) + " > " + Shell(report.string()) +
                 " 2>&1"),
              0)
        << ReadBytes(report);
    // The validator can print a warning and still exit with 0, so the output has to be empty as
    // well.
    EXPECT_EQ(ReadBytes(report), "") << file;
  }
}

TEST(ExecQuoting, ReservedCharactersAreQuotedAndPercentDoubled) {
  struct Case {
    std::vector<std::string> argv;
    const char* exec;
  };
  // Two layers add up here: quoting puts a backslash before a reserved character, then the rule
  // for string values doubles each backslash. A quote thus ends up behind two backslashes, and a
  // single backslash turns into four. A percent sign in an argument is only doubled, but in the
  // program's own path it also sends the command through sh, which receives the path as $0.
  const Case cases[] = {
      {{"/opt/pivdor/PIVDORPR.EXE"}, "/opt/pivdor/PIVDORPR.EXE"},
      {{"/a b/x", "--show-help"}, "\"/a b/x\" --show-help"},
      {{"/100%/x"}, "sh -c \"exec \\\\\"\\\\$0\\\\\" \\\\\"\\\\$@\\\\\"\" /100%%/x"},
      {{"/x", "100%"}, "/x 100%%"},
      {{"/q\"/x"}, "\"/q\\\\\"/x\""},
      {{"/back\\slash"}, "\"/back\\\\\\\\slash\""},
      {{"/$HOME/`id`"}, "\"/\\\\$HOME/\\\\`id\\\\`\""},
      {{"/a;b(c),d"}, "\"/a;b(c),d\""},
      {{"/x", ""}, "/x \"\""},
      {{"/new\nline"}, "\"/new\\nline\""},
  };
  for (const Case& c : cases) EXPECT_EQ(ExecValue(c.argv), c.exec) << c.argv.front();
  EXPECT_EQ(ExecValue({}), std::nullopt);
  // The byte 0xff never occurs in UTF-8 and 0x01 is a control character; either one refuses the
  // whole value, unlike the line break above, which has an escape.
  EXPECT_EQ(ExecValue({"/bad\xff"}), std::nullopt);
  EXPECT_EQ(ExecValue({"/nul\x01"}), std::nullopt);
}

// Empty arguments are kept and the blank after a comma is dropped. Inside quotes, commas, brackets
// and parentheses are plain text and a doubled quote stands for one. A single fault refuses the
// whole text, as in the last bad case, where a good command is followed by junk.
TEST(DdeCommands, ParsesTheCommandsAndRefusesMalformedOnes) {
  using Commands = std::vector<DdeCommand>;
  EXPECT_EQ(ParseDdeCommands("[CreateGroup(PIVDOR PRO,PIVDORPR.GRP)]"),
            (Commands{{"CreateGroup", {"PIVDOR PRO", "PIVDORPR.GRP"}}}));
  EXPECT_EQ(ParseDdeCommands("[AddItem(C:\\X.EXE,T,,)][ShowGroup(G, 1)]"),
            (Commands{{"AddItem", {"C:\\X.EXE", "T", "", ""}}, {"ShowGroup", {"G", "1"}}}));
  EXPECT_EQ(ParseDdeCommands("[AddItem(\"C:\\A(1)\\X.EXE\",\"say \"\"hi\"\", [me]\",,)]"),
            (Commands{{"AddItem", {"C:\\A(1)\\X.EXE", "say \"hi\", [me]", "", ""}}}));
  EXPECT_EQ(ParseDdeCommands("[ExitProgman]"), (Commands{{"ExitProgman", {}}}));
  for (const char* bad : {"", "CreateGroup(G)", "[CreateGroup(G)", "[CreateGroup(G]", "[(G)]",
                          "[AddItem(\"open,T)]", "[AddItem(a(b),T)]", "[A(x)] junk"})
    EXPECT_EQ(ParseDdeCommands(bad), std::nullopt) << bad;
  // What the sequence quotes comes back as it was.
  for (const char* text : {"plain", "a,b", "a(b)", "say \"hi\"", "[x]"})
    EXPECT_EQ(ParseDdeCommands("[ReplaceItem(" + DdeArgument(text) + ")]"),
              (Commands{{"ReplaceItem", {text}}}));
}

TEST(DesktopMenu, CommandsBecomeMenuFiles) {
  Desktop d;
  DesktopMenu menu(d.data, d.config, d.targets());
  const std::string dialer = (d.root / "PIVDORPR" / "PIVDORPR.EXE").string();

  struct Step {
    const char* command;
    bool ok;
  };
  // The steps share one menu, so their order counts: the first fails because no group has been
  // created yet, while the same kind of command succeeds three lines later. Replacing a title that
  // is not there is no error.
  const Step steps[] = {
      {"[AddItem(C:\\PIVDORPR\\PIVDORPR.EXE,Too soon,,)]", false},
      {"[CreateGroup(PIVDOR PRO,PIVDORPR.GRP)]", true},
      {"[ReplaceItem(PIVDOR PRO)]", true},
      {"[AddItem(C:\\PIVDORPR\\PIVDORPR.EXE,PIVDOR PRO,,)]", true},
      {"[AddItem(C:\\PIVDORPR\\PIVDORPR.HLP,Help File: PIVDORPR.HLP,,)]", true},
      {"[AddItem(NOTEPAD.EXE C:\\PIVDORPR\\README.TXT,Readme File,,)]", true},
      {"[ShowGroup(PIVDOR PRO, 1)]", true},
      {"[AddItem(Q:\\UNMAPPED.EXE,Nowhere,,)]", false},
      {"[AddItem(RELATIVE.EXE,Nowhere,,)]", false},
      {"[ShowGroup(NO SUCH GROUP, 1)]", false},
      {"[DeleteGroup(PIVDOR PRO)]", false},
      {"[AddItem(C:\\PIVDORPR\\PIVDORPR.EXE", false},
  };
  for (const Step& s : steps) EXPECT_EQ(menu.execute({s.command}), s.ok) << s.command;

  const std::string group = "PIVDOR PRO";
  const fs::path items = menu.itemFolder(group);
  // Only the three accepted AddItem commands left a file; the refused ones left nothing behind.
  ASSERT_EQ(FilesUnder(items).size(), 3u);
  const std::string main = ReadBytes(items / (MenuId("PIVDOR PRO") + ".desktop"));
  EXPECT_EQ(ValueOf(main, "Name"), "PIVDOR PRO");
  EXPECT_EQ(ValueOf(main, "Exec"), *ExecValue({dialer}));
  // Path is a plain string value, escaped but not quoted like Exec; the backslash in the root
  // shows the difference.
  EXPECT_EQ(ValueOf(main, "Path"), EscapeStringValue((d.root / "PIVDORPR").string()));
  const std::string help = ReadBytes(items / (MenuId("Help File: PIVDORPR.HLP") + ".desktop"));
  // The bare helper name was resolved in the help file's folder, so the command begins with the
  // dialer's full path, followed by the fixed argument and the document.
  EXPECT_EQ(ValueOf(help, "Exec"),
            *ExecValue({dialer, "--show-help", (d.root / "PIVDORPR" / "PIVDORPR.HLP").string()}));
  const std::string readme = ReadBytes(items / (MenuId("Readme File") + ".desktop"));
  EXPECT_EQ(ValueOf(readme, "Exec"),
            *ExecValue({"xdg-open", (d.root / "PIVDORPR" / "README.TXT").string()}));

  EXPECT_THAT(ReadBytes(menu.directoryFile(group)), HasSubstr("\nName=PIVDOR PRO\n"));
  ExpectAllValid(d.temp, d.data);
  const std::string menuText = ReadBytes(menu.menuFile(group));
  EXPECT_THAT(menuText, HasSubstr("<Name>PIVDOR PRO</Name>"));
  EXPECT_THAT(menuText, HasSubstr("<Directory>" + menu.directoryFile(group).filename().string()));
  // The menu names an item by its desktop-file id, in which the folders become a prefix joined
  // with dashes, and not by its bare file name on disk.
  EXPECT_THAT(menuText, HasSubstr("<Filename>pivdor-" + MenuId(group) + "-" +
                                  MenuId("Readme File") + ".desktop</Filename>"));
}

TEST(DesktopMenu, ReplaceItemKeepsOneItemWhereAddAloneDoublesIt) {
  Desktop d;
  DesktopMenu menu(d.data, d.config, d.targets());
  const std::string add = "[AddItem(C:\\PIVDORPR\\PIVDORPR.EXE,PIVDOR PRO,,)]";
  const std::string other = "[AddItem(C:\\PIVDORPR\\OTHER.EXE,PIVDOR PRO 2,,)]";
  ASSERT_TRUE(menu.execute({"[CreateGroup(PIVDOR PRO,PIVDORPR.GRP)]", add, other}));
  // As on the older system: no ReplaceItem, a second item of that title.
  ASSERT_TRUE(menu.execute({"[CreateGroup(PIVDOR PRO,PIVDORPR.GRP)]", add}));
  // Two items from the first run and one more of the same title from the second.
  EXPECT_EQ(FilesUnder(menu.itemFolder("PIVDOR PRO")).size(), 3u);
  // A re-installation replaces every item of the title, and no other.
  ASSERT_TRUE(
      menu.execute({"[CreateGroup(PIVDOR PRO,PIVDORPR.GRP)]", "[ReplaceItem(PIVDOR PRO)]", add}));
  EXPECT_EQ(FilesUnder(menu.itemFolder("PIVDOR PRO")).size(), 2u);
  const std::string menuText = ReadBytes(menu.menuFile("PIVDOR PRO"));
  // This search also passes over the entry of PIVDOR PRO 2, so the id of that title must not end
  // in -2 either.
  EXPECT_EQ(menuText.find("-2.desktop"), std::string::npos);
}

// Names that break a careless writer: every file still validates, and the
// Exec line starts exactly the file it names with exactly its arguments.
TEST(DesktopMenu, AwkwardNamesAndPathsValidateAndLaunchExactly) {
  Desktop d;
  const char* kGroup = " Group \"one\"; (two), 100% & <three>";
  const char* kTitle = "Item; \"x\" (y), 50%";
  ItemTargets targets = d.targets();
  const fs::path out = d.temp / "argv.txt";
  const fs::path script = d.root / "BIN" / "RUN.EXE";
  fs::create_directories(script.parent_path());
  // Written whole, then renamed: the test sees all of it or nothing.
  const std::string tmp = Shell(out.string() + ".tmp");
  // The script prints each argument in brackets on its own line, so that a split or joined
  // argument shows, and then its working directory.
  WriteBytes(script, "#!/bin/sh\nfor a in \"$@\"; do printf '[%s]\\n' \"$a\"; done > " + tmp +
                         "\npwd >> " + tmp + "\nmv " + tmp + " " + Shell(out.string()) + "\n");
  fs::permissions(script, fs::perms::owner_all);
  targets.documents["TXT"] = {"C:\\BIN\\RUN.EXE", "--open"};
  DesktopMenu menu(d.data, d.config, targets);
  // The document's folder becomes the working directory of the launched program, so it has to
  // exist; the document itself is only passed as a name.
  fs::create_directories(d.root / "DOCS");

  ASSERT_TRUE(menu.execute({"[CreateGroup(" + DdeArgument(kGroup) + ",G.GRP)]",
                            "[AddItem(C:\\DOCS\\100%.TXT," + DdeArgument(kTitle) + ",,)]",
                            "[ShowGroup(" + DdeArgument(kGroup) + ", 1)]"}));

  // These are the item's entry and the group's directory file, so the validator sees both kinds.
  ASSERT_EQ(FilesUnder(d.data).size(), 2u);
  ExpectAllValid(d.temp, d.data);
  const fs::path entry = menu.itemFolder(kGroup) / (MenuId(kTitle) + ".desktop");
  EXPECT_EQ(ValueOf(ReadBytes(entry), "Name"), kTitle);
  // The group's name begins with a blank, which needs an escape to survive as a value; the title
  // has no such character and is compared as it stands.
  EXPECT_EQ(ValueOf(ReadBytes(menu.directoryFile(kGroup)), "Name"), EscapeStringValue(kGroup));

  // GLib's launcher is an independent reader of the Exec rules.
  ASSERT_EQ(Sh("gio launch " + Shell(entry.string())), 0) << ReadBytes(entry);
  // gio does not wait for the program it starts.
  for (int i = 0; i < 600 && !fs::exists(out); ++i) Sh("sleep 0.05");
  EXPECT_EQ(ReadBytes(out), "[--open]\n[" + (d.root / "DOCS" / "100%.TXT").string() + "]\n" +
                                (d.root / "DOCS").string() + "\n");
}

// Links planted at the menu files (a shared or sudo -E environment) were
// followed into their targets: a save never goes through a link.
TEST(DesktopMenu, AMenuFileThatIsALinkIsNeverWrittenThrough) {
  Desktop d;
  DesktopMenu menu(d.data, d.config, d.targets());
  const fs::path target = d.temp / "passwd";
  WriteBytes(target, "root:x:0:0\n");
  const fs::path files[] = {menu.menuFile("PIVDOR PRO"), menu.directoryFile("PIVDOR PRO")};
  for (const fs::path& file : files) {
    // A refused round may already have written the other file, so both are removed and each round
    // starts with nothing but its own link.
    for (const fs::path& other : files) fs::remove(other);
    fs::create_directories(file.parent_path());
    fs::create_symlink(target, file);
    EXPECT_FALSE(menu.execute({"[CreateGroup(PIVDOR PRO,PIVDORPR.GRP)]"})) << file;
    EXPECT_TRUE(fs::is_symlink(file));
    EXPECT_EQ(ReadBytes(target), "root:x:0:0\n") << file;
    fs::remove(file);
  }
  // Once the link is gone the same object succeeds: an earlier refusal does not stay with the
  // menu.
  EXPECT_TRUE(menu.execute({"[CreateGroup(PIVDOR PRO,PIVDORPR.GRP)]"}));
}

}  // namespace
}  // namespace pivdor::installer
