#include "core/trusted_path.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "tests/support/temp_dir_fixture.h"

namespace pivdor {
namespace {

namespace fs = std::filesystem;
using testing::TempDir;
using testing::WriteBytes;

TEST(TrustedPath, EveryFolderOfTheRealPathIsLookedAt) {
  TempDir temp;
  const fs::path dir = temp / "a" / "b";
  fs::create_directories(dir);
  WriteBytes(dir / "lib", "");
  EXPECT_TRUE(CheckTrustedPath(dir / "lib").trusted());
  EXPECT_EQ(CheckTrustedPath(dir / "lib").where, dir / "lib");

  using V = PathTrust::Verdict;
  const struct {
    fs::path changed;
    mode_t mode;
    V verdict;
  } cases[] = {
      {dir / "lib", 0666, V::WritableByOthers},
      {dir / "lib", 0620, V::WritableByOthers},
      {dir, 0777, V::WritableByOthers},
      {dir, 01777, V::WritableByOthers},  // sticky, as /tmp: anyone may add names
      {temp / "a", 0773, V::WritableByOthers},
      {temp / "a", 0755, V::Trusted},
      {dir / "lib", 0755, V::Trusted},
  };
  for (const auto& c : cases) {
    struct stat st {};
    ::stat(c.changed.c_str(), &st);
    ::chmod(c.changed.c_str(), c.mode);
    const PathTrust trust = CheckTrustedPath(dir / "lib");
    EXPECT_EQ(trust.verdict, c.verdict) << c.changed << " " << std::oct << c.mode;
    if (c.verdict != V::Trusted) {
      EXPECT_EQ(trust.where, c.changed);
    }
    ::chmod(c.changed.c_str(), st.st_mode & 07777);
  }
  EXPECT_EQ(CheckTrustedPath(dir / "none").verdict, V::Missing);

  // A sticky folder open to all is passed on the way to a folder of ours in
  // it (a build below /tmp/mine), never when it holds the file or a link.
  ::chmod((temp / "a").c_str(), 01777);
  EXPECT_TRUE(CheckTrustedPath(dir / "lib").trusted());
  EXPECT_TRUE(CheckTrustedFolderOf(dir / "new").trusted());
  EXPECT_EQ(CheckTrustedFolderOf(temp / "a" / "new").verdict, V::WritableByOthers);
  WriteBytes(temp / "a" / "lib", "");
  EXPECT_EQ(CheckTrustedPath(temp / "a" / "lib").verdict, V::WritableByOthers);
  fs::create_symlink("b", temp / "a" / "to-b");
  EXPECT_EQ(CheckTrustedPath(temp / "a" / "to-b" / "lib").verdict, V::WritableByOthers);
  ::chmod((temp / "a").c_str(), 0755);

  // A link is followed to where it leads, and counts only in a safe folder:
  // in another, anyone could have pointed it anywhere (say, at a root-owned
  // folder that passes).
  const fs::path open = temp / "open";
  fs::create_directory(open);
  fs::create_symlink(dir / "lib", open / "lib");
  fs::create_symlink("../a/./b", open / "relative");
  EXPECT_EQ(CheckTrustedPath(open / "lib").where, dir / "lib");
  EXPECT_EQ(CheckTrustedPath(open / "relative" / "lib").where, dir / "lib");
  ::chmod(open.c_str(), 0777);
  for (const fs::path& through : {open / "lib", open / "relative" / "lib"}) {
    EXPECT_EQ(CheckTrustedPath(through).verdict, V::WritableByOthers) << through;
    EXPECT_EQ(CheckTrustedPath(through).where, open) << through;
  }
  ::chmod(open.c_str(), 0755);
  ::chmod(dir.c_str(), 0777);
  EXPECT_EQ(CheckTrustedPath(open / "lib").where, dir) << "and so is where it leads";
  ::chmod(dir.c_str(), 0755);
  EXPECT_TRUE(CheckTrustedFolderOf(dir / "not yet").trusted());
  fs::create_symlink("loop", open / "loop");
  EXPECT_EQ(CheckTrustedPath(open / "loop").verdict, V::Missing);

  if (::geteuid() != 0) GTEST_SKIP() << "giving a folder to another user needs root";
  ASSERT_EQ(::chown(dir.c_str(), 65534, 65534), 0);
  EXPECT_EQ(CheckTrustedPath(dir / "lib").verdict, V::ForeignOwner);
  EXPECT_EQ(CheckTrustedPath(dir / "lib").reason(), dir.string() + " belongs to another user");
}

}  // namespace
}  // namespace pivdor
