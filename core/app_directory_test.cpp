/*
 * Checks how the program directory is chosen, shown, searched and created. The choice is tested
 * with a table of made-up inputs and a fake writable test, while lookup and creation work on real
 * temporary folders. The last test depends on the user running it: root and other users are
 * expected to get different results from the same calls.
 */
#include "core/app_directory.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <set>

#include "tests/support/temp_dir_fixture.h"

namespace pivdor {
namespace {

namespace fs = std::filesystem;
using testing::TempDir;
using testing::WriteBytes;

// One row of the table: `writable` lists the folders the fake test will call writable, and `what`
// is printed when the row fails.
struct ResolveCase {
  const char* what;
  AppDirectoryInputs inputs;
  std::set<fs::path> writable;
  fs::path expected;
};

// Leaves `dataDir` empty and `installed` false, so a row is an uninstalled program unless it is
// wrapped in Installed().
AppDirectoryInputs Inputs(fs::path exe, std::optional<fs::path> dir, std::string pivdor_home,
                          std::string xdg, std::string home) {
  AppDirectoryInputs in;
  in.executableDir = std::move(exe);
  in.dirOption = std::move(dir);
  in.pivdorHome = std::move(pivdor_home);
  in.xdgDataHome = std::move(xdg);
  in.home = std::move(home);
  return in;
}

AppDirectoryInputs Installed(AppDirectoryInputs in) {
  in.installed = true;
  return in;
}

// Rows differ from one another in few inputs, so that a failure points at one rule. In the first
// three the executable's folder is writable throughout, which shows that --dir and then
// PIVDOR_HOME win over a folder that would otherwise do.
TEST(AppDirectory, ResolvesTheProgramDirectory) {
  const ResolveCase cases[] = {
      {"executable's directory",
       Inputs("/opt/pivdor/bin", {}, "", "", "/home/me"),
       {"/opt/pivdor/bin"},
       "/opt/pivdor/bin"},
      {"--dir first",
       Inputs("/opt/pivdor/bin", "/srv/dial", "/env/home", "", "/home/me"),
       {"/opt/pivdor/bin"},
       "/srv/dial"},
      {"PIVDOR_HOME next",
       Inputs("/opt/pivdor/bin", {}, "/env/home", "", "/home/me"),
       {"/opt/pivdor/bin"},
       "/env/home"},
      {"read-only install: XDG data home",
       Inputs("/usr/bin", {}, "", "/data", "/home/me"),
       {},
       "/data/pivdor"},
      {"XDG data home unset",
       Inputs("/usr/bin", {}, "", "", "/home/me"),
       {},
       "/home/me/.local/share/pivdor"},
      {"relative XDG data home ignored",
       Inputs("/usr/bin", {}, "", "rel", "/home/me"),
       {},
       "/home/me/.local/share/pivdor"},
      {"installed tree: never the executable's directory, even writable",
       Installed(Inputs("/usr/bin", {}, "", "", "/root")),
       {"/usr/bin"},
       "/root/.local/share/pivdor"},
      {"trailing separators dropped",
       Inputs("/usr/bin", "/srv/dial//", "", "", ""),
       {},
       "/srv/dial"},
  };
  for (const ResolveCase& c : cases) {
    // Answers from the row's own set, so the result does not depend on the permissions of the
    // machine running the test.
    const auto writable = [&](const fs::path& p) { return c.writable.contains(p); };
    EXPECT_EQ(ResolveAppDirectory(c.inputs, writable).path(), c.expected) << c.what;
  }
}

TEST(AppDirectory, ShowsTheNameInCapitalsWithATrailingSeparator) {
  EXPECT_EQ(AppDirectory("/home/me/Pivdor").shown(), "/HOME/ME/PIVDOR/");
  EXPECT_EQ(AppDirectory("/").shown(), "/");
  EXPECT_EQ(AppDirectory("/home/me/Pivdor").path(), "/home/me/Pivdor") << "real case kept";
}

// Covers the outcomes of a lookup: a name found in another case, a file only the data folder has,
// a file both have (the program's copy wins, though the installed one is spelled in capitals), and
// a file neither has, which comes back as the asked name in the program folder.
TEST(AppDirectory, FindsFilesAndFallsBackToInstalledData) {
  TempDir program;
  TempDir data;
  WriteBytes(program / "PIVDORPR.INI", "");
  WriteBytes(data / "pivdor.lgo", "installed");
  WriteBytes(data / "PIVDORPR.HLP", "installed");
  WriteBytes(program / "pivdorpr.hlp", "own");
  const AppDirectory dir(program.path(), data.path());

  EXPECT_EQ(dir.file("pivdorpr.ini"), program / "PIVDORPR.INI");
  EXPECT_EQ(dir.dataFile("pivdor.lgo"), data / "pivdor.lgo");
  EXPECT_EQ(dir.dataFile("pivdorpr.hlp"), program / "pivdorpr.hlp");
  EXPECT_EQ(dir.dataFile("missing.bmp"), program / "missing.bmp");
}

TEST(AppDirectory, FindsTheInstalledDataDirectoryBesideBin) {
  TempDir prefix;
  fs::create_directories(prefix / "bin");
  fs::create_directories(prefix / "libexec");
  // The same call is made before and after the share folder appears, so its existence alone
  // changes the answer.
  EXPECT_FALSE(InstalledDataDir(prefix / "bin")) << "no share/pivdorpr yet";
  fs::create_directories(prefix / "share" / "pivdorpr");
  EXPECT_EQ(InstalledDataDir(prefix / "bin"), prefix / "share" / "pivdorpr");
  // This folder has the same share folder beside it as bin does, so only its name rules it out.
  EXPECT_FALSE(InstalledDataDir(prefix / "libexec")) << "only an executable in bin/";
  EXPECT_FALSE(InstalledDataDir(""));
}

TEST(AppDirectory, CreatesAMissingDirectoryPrivately) {
  TempDir base;
  // Neither "share" nor "pivdor" exists yet, so creation has to make both levels.
  const AppDirectory dir(base / "share" / "pivdor");
  CreateAppDirectory(dir);
  EXPECT_TRUE(fs::is_directory(dir.path()));
  // Compared as a whole, so any group or other bit fails the test; with a umask of 022 a plain
  // creation would leave 0755.
  EXPECT_EQ(fs::status(dir.path()).permissions(), fs::perms::owner_all);
  EXPECT_TRUE(IsWritableDirectory(dir.path()));
}

// Root's program directory in another user's hands (--dir, $PIVDOR_HOME,
// sudo -E): nothing is made or saved there, and start-up says so once.
TEST(AppDirectory, RootUsesAFolderAnotherUserCanChangeReadOnly) {
  TempDir base;
  const fs::path shared = base / "shared";
  // Opened up by a separate chmod, as the umask could take write bits away from the mode given at
  // creation.
  fs::create_directory(shared);
  ::chmod(shared.c_str(), 0777);
  CreateAppDirectory(AppDirectory(shared / "pivdor"));
  const auto notice = ReadOnlyDirectoryNotice(shared);
  // For an ordinary user the folder is made even though others can write to its parent, and the
  // test ends here. What follows holds for root only.
  if (::geteuid() != 0) {
    EXPECT_TRUE(fs::is_directory(shared / "pivdor"));
    EXPECT_EQ(notice, std::nullopt) << "only root's saves are held back";
    return;
  }
  EXPECT_FALSE(fs::exists(shared / "pivdor"));
  EXPECT_EQ(notice, "the program directory " + shared.string() + " is used read-only, as " +
                        shared.string() + " can be written by other users: nothing is saved there");
  ::chmod(shared.c_str(), 0755);
  // With write access for others gone, the folder that drew the notice draws none, and the
  // creation refused above now succeeds.
  EXPECT_EQ(ReadOnlyDirectoryNotice(shared), std::nullopt);
  CreateAppDirectory(AppDirectory(shared / "pivdor"));
  EXPECT_TRUE(fs::is_directory(shared / "pivdor"));
}

}  // namespace
}  // namespace pivdor
