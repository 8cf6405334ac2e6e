/*
 * Checks the case-blind lookup on real files in a temporary directory, for exact, folded and
 * absent names.
 */
#include "core/file_lookup.h"

#include <gtest/gtest.h>

#include "tests/support/temp_dir_fixture.h"

namespace pivdor {
namespace {

using testing::TempDir;
using testing::WriteBytes;

TEST(FileLookup, FindsTheFileWithoutRegardToCase) {
  TempDir dir;
  WriteBytes(dir / "PIVDORPR.INI", "");
  WriteBytes(dir / "pivdorp1.PBK", "");
  // These three names are separate files only where the file system tells case apart.
  WriteBytes(dir / "Pivdor.lgo", "");
  WriteBytes(dir / "pivdor.LGO", "");
  WriteBytes(dir / "pivdor.lgo", "");

  EXPECT_EQ(FindFileNoCase(dir.path(), "pivdorpr.ini"), dir / "PIVDORPR.INI");
  EXPECT_EQ(FindFileNoCase(dir.path(), "PIVDORP1.pbk"), dir / "pivdorp1.PBK");
  EXPECT_EQ(FindFileNoCase(dir.path(), "pivdor.lgo"), dir / "pivdor.lgo") << "exact wins";
  // 'P' (0x50) sorts before 'p' (0x70), so "Pivdor.lgo" comes ahead of both others.
  EXPECT_EQ(FindFileNoCase(dir.path(), "PIVDOR.LGO"), dir / "Pivdor.lgo") << "first in byte order";
  EXPECT_EQ(FindFileNoCase(dir.path(), "pivdorpr.log"), dir / "pivdorpr.log") << "as given";
  EXPECT_EQ(FindFileNoCase(dir / "missing", "a.ini"), dir / "missing" / "a.ini");
}

}  // namespace
}  // namespace pivdor
