/*
 * Runs the check on a temporary C: drive in three states: as created, with its top directory
 * opened to mode 0777, and with WINDOWS given to another owner.
 */
#include "installer/app/unsafe_folder.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "tests/support/temp_dir_fixture.h"

namespace pivdor::installer {
namespace {

namespace fs = std::filesystem;
using pivdor::testing::TempDir;

TEST(UnsafeInstallFolder, RootRefusesADriveAnotherUserCanChangeByName) {
  TempDir temp;
  fs::create_directories(temp / "c" / "WINDOWS" / "SYSTEM");
  const DriveMap drives = DriveMap::Parse("", {{'C', temp / "c"}});
  const std::vector<std::string> folders{"C:\\PIVDORPR\\", kWindowsDirectory, kSystemDirectory};
  EXPECT_EQ(UnsafeInstallFolder(drives, folders), std::nullopt);

  ::chmod((temp / "c").c_str(), 0777);
  const auto refused = UnsafeInstallFolder(drives, folders);
  // Without root the answer is nothing in either mode, and the chown further down needs root, so
  // the test ends here.
  if (::geteuid() != 0) {
    EXPECT_EQ(refused, std::nullopt) << "only root's writes are held back";
    return;
  }
  EXPECT_EQ(refused, "Cannot install into C:\\PIVDORPR\\ as root: " + (temp / "c").string() +
                         " can be written by other users.");
  ::chmod((temp / "c").c_str(), 0755);

  // A folder the destination lies in, made by another user: a link planted
  // there would lead anywhere.
  ASSERT_EQ(::chown((temp / "c" / "WINDOWS").c_str(), 65534, 65534), 0);
  EXPECT_EQ(UnsafeInstallFolder(drives, folders),
            "Cannot install into C:\\WINDOWS as root: " + (temp / "c" / "WINDOWS").string() +
                " belongs to another user.");
}

}  // namespace
}  // namespace pivdor::installer
