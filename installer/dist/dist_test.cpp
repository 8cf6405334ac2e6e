// The distribution folder as the build made it.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "installer/app/setup_file_cleanup.h"
#include "installer/ops/szdd.h"
#include "installer/ops/version_library.h"
#include "tests/support/temp_dir_fixture.h"

namespace pivdor::installer {
namespace {

namespace fs = std::filesystem;
using pivdor::testing::ReadBytes;
using pivdor::testing::TempDir;
using pivdor::testing::WriteBytes;

const fs::path kDist = PIVDOR_DIST_DIR;
const fs::path kMade = PIVDOR_DIST_FILES_DIR;

struct DistFile {
  const char* compressed;
  const char* installed;
  bool versioned;  // our programs and libraries carry a version block
};
const DistFile kManifest[] = {
    {"PIVDORPR.EX_", "PIVDORPR.EXE", true},  {"PIVDOR3D.VB_", "PIVDOR3D.VBX", true},
    {"PIVDORCM.VB_", "PIVDORCM.VBX", true},  {"PIVDORDL.VB_", "PIVDORDL.VBX", true},
    {"PIVDORPR.IN_", "PIVDORPR.INI", false}, {"PIVDOR.LG_", "PIVDOR.LGO", false},
    {"PIVDORPR.HL_", "PIVDORPR.HLP", false}, {"FILE_ID.DI_", "FILE_ID.DIZ", false},
    {"README.TX_", "README.TXT", false},
};

TEST(Distribution, EveryFileExpandsToWhatTheBuildMade) {
  for (const auto& file : kManifest) {
    const std::string made = ReadBytes(kMade / file.installed);
    ASSERT_FALSE(made.empty()) << file.installed;
    const SzddResult expanded = SzddExpand(ReadBytes(kDist / file.compressed));
    ASSERT_EQ(expanded.status, SzddStatus::Expanded) << file.compressed;
    EXPECT_TRUE(expanded.bytes == made) << file.compressed;
    EXPECT_EQ(expanded.missingChar, std::string(file.installed).back());

    const auto block = GetFileVersionInfo(kDist / file.compressed);
    EXPECT_EQ(block.has_value(), file.versioned) << file.compressed;
    if (block) {
      EXPECT_EQ(VerQueryValue(*block, "\\StringFileInfo\\040904E4\\FileVersion"),
                std::string(PIVDOR_PROJECT_VERSION));
      EXPECT_EQ(VerQueryValue(*block, "\\StringFileInfo\\040904E4\\OriginalFilename"),
                std::string(file.installed));
      EXPECT_TRUE(VerQueryValue(*block, "\\StringFileInfo\\040904E4\\CompanyName"));
    }
  }
}

// The installer's clean-up takes only plain names ending in "_" (and the
// list itself), and never deletes an installed file: every line must be one
// it takes and name a file of this distribution, so that a distribution
// copied into the destination leaves nothing of itself behind.
TEST(Distribution, TheSetupListNamesTheDistributionsOwnFiles) {
  const std::string list = ReadBytes(kDist / "setup.lst");
  ASSERT_FALSE(list.empty());
  std::size_t start = 0;
  int lines = 0;
  while (start < list.size()) {
    const std::size_t end = list.find("\r\n", start);
    ASSERT_NE(end, std::string::npos) << "lines end in CR LF";
    const std::string line = list.substr(start, end - start);
    start = end + 2;
    ++lines;
    EXPECT_TRUE(IsSetupFileLine(line)) << line;
    EXPECT_TRUE(std::filesystem::is_regular_file(kDist / line)) << line;
  }
  EXPECT_EQ(lines, 10);
}

TEST(Distribution, TheTextsAreWindowsText) {
  for (const char* name : {"README.TXT", "FILE_ID.DIZ"}) {
    const std::string text = ReadBytes(kMade / name);
    EXPECT_NE(text.find("Pivdor Pro"), std::string::npos) << name;
    for (std::size_t at = text.find('\n'); at != std::string::npos; at = text.find('\n', at + 1)) {
      ASSERT_TRUE(at > 0 && text[at - 1] == '\r') << name << " line ends in CR LF";
    }
  }
  const std::string settings = ReadBytes(kMade / "PIVDORPR.INI");
  EXPECT_NE(settings.find("[ModemCodes]\r\n"), std::string::npos);
  EXPECT_NE(settings.find("[Pivdor]\r\n"), std::string::npos);
}

// The programs go out stripped: no symbol table and no debugging
// information, in what the distribution expands to or in its installer.
TEST(Distribution, ProgramsAreStripped) {
  std::vector<fs::path> programs;
  if (fs::exists(kDist / "pivsetup")) programs.push_back(kDist / "pivsetup");
  for (const auto& file : kManifest)
    if (file.versioned) programs.push_back(kMade / file.installed);
  for (const fs::path& program : programs) {
    ASSERT_TRUE(fs::is_regular_file(program)) << program;
    const std::string command =
        "readelf -SW '" + program.string() + "' | grep -qE '\\.(symtab|debug_info) '";
    EXPECT_NE(std::system(command.c_str()), 0) << program << " is not stripped";
  }
}

// A distribution is copied and installed by other users: what the build
// tool writes has the mode the umask gives, not the 0600 of the program's
// own new files, whichever way it runs.
TEST(Distribution, TheCompressorsOutputFollowsTheUmask) {
  TempDir temp;
  WriteBytes(temp / "README.TXT", "Pivdor Pro\r\n");
  struct Case {
    mode_t umask;
    unsigned mode;
  };
  for (const Case c : {Case{022, 0644}, Case{027, 0640}, Case{002, 0664}}) {
    for (const char* how : {"compress", "expand"}) {
      const fs::path in =
          std::string(how) == "compress" ? temp / "README.TXT" : temp / "README.TX_";
      const fs::path out = std::string(how) == "compress" ? temp / "README.TX_" : temp / "OUT.TXT";
      const mode_t before = ::umask(c.umask);
      const std::string command = std::string(PIVDOR_SZDD_TOOL) + " " + how + " '" + in.string() +
                                  "' '" + out.string() + "'";
      const int status = std::system(command.c_str());
      ::umask(before);
      ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << command;
      struct stat info {};
      ASSERT_EQ(::stat(out.c_str(), &info), 0);
      EXPECT_EQ(info.st_mode & 07777, c.mode) << how << " under umask 0" << std::oct << c.umask;
    }
  }
}

}  // namespace
}  // namespace pivdor::installer
