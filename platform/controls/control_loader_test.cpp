/*
 * Checks the loader's messages and its choice of directory with files made up for each case. The
 * three ways to fail are a file that is absent, one that cannot be loaded, and a real library
 * without the expected entry point. load() stops at the first bad library, so the messages name
 * PIVDOR3D.VBX, the first in the table.
 */
#include "platform/controls/control_loader.h"

#include <dlfcn.h>

#include <cmath>

#include <gtest/gtest.h>

#include "tests/support/temp_dir_fixture.h"

namespace pivdor {
namespace {

namespace fs = std::filesystem;
using testing::TempDir;
using testing::WriteBytes;

void WriteLibraries(const fs::path& dir, const std::string& bytes) {
  for (const auto& library : kControlLibraries) WriteBytes(dir / library.file, bytes);
}

TEST(ControlLibraries, AMissingLibraryIsNamed) {
  TempDir temp;
  // A one-byte file passes the existence check but cannot be loaded, so PIVDOR3D.VBX fails before
  // the absent PIVDORCM.VBX is reached.
  WriteLibraries(temp.path(), "x");
  fs::remove(temp / "PIVDORCM.VBX");
  ControlLibraries libraries;
  EXPECT_FALSE(libraries.load(temp.path()));
  EXPECT_NE(libraries.error().find("PIVDOR3D.VBX"), std::string::npos) << "damaged first";

  TempDir empty;
  ControlLibraries none;
  EXPECT_FALSE(none.load(empty.path()));
  EXPECT_EQ(none.error(), "The control library PIVDOR3D.VBX (" + (empty / "PIVDOR3D.VBX").string() +
                              ") is missing. Please re-run Setup.");
}

TEST(ControlLibraries, ADamagedOrForeignLibraryIsNamed) {
  TempDir temp;
  // The file begins with the ELF signature, but the rest is zeros. The literal is split because
  // the E would be read as part of the hex escape.
  WriteLibraries(temp.path(), std::string("\x7F"
                                          "ELF",
                                          4) +
                                  std::string(300, '\0'));
  ControlLibraries damaged;
  EXPECT_FALSE(damaged.load(temp.path()));
  // An rfind from position 0 can match only there, which makes this a test of the prefix.
  EXPECT_EQ(damaged.error().rfind("The control library PIVDOR3D.VBX (", 0), 0u);
  EXPECT_NE(damaged.error().find("is damaged and could not be loaded"), std::string::npos);

  // A real shared library, but not one of ours.
  Dl_info info{};
  // The address of cos leads to the file of the library that holds it; the cast picks the double
  // overload.
  ASSERT_NE(::dladdr(reinterpret_cast<void*>(static_cast<double (*)(double)>(&std::cos)), &info),
            0);
  for (const auto& library : kControlLibraries)
    fs::copy_file(info.dli_fname, temp / library.file, fs::copy_options::overwrite_existing);
  ControlLibraries foreign;
  EXPECT_FALSE(foreign.load(temp.path()));
  EXPECT_NE(foreign.error().find("PIVDOR3D.VBX"), std::string::npos);
  EXPECT_NE(foreign.error().find("is not a Pivdor Pro control library"), std::string::npos);
}

TEST(ControlLibraries, TheInstallersDirectoryComesFirst) {
  TempDir temp;
  fs::create_directories(temp / "package");
  fs::create_directories(temp / "build");
  // Lower case on purpose, since the name is matched without regard to case. Being empty does not
  // matter, as choosing a directory loads nothing.
  WriteBytes(temp / "build" / "pivdor3d.vbx", "");
  const std::vector<fs::path> candidates{temp / "package", temp / "build"};
  EXPECT_EQ(ControlLibraryDirectory(temp / "none.ini", candidates), temp / "build");
  WriteBytes(temp / "package" / "PIVDOR3D.VBX", "");
  EXPECT_EQ(ControlLibraryDirectory(temp / "none.ini", candidates), temp / "package");
  WriteBytes(temp / "pivdorpr.ini", "[Setup]\r\nSystemDirectory=/c/WINDOWS/SYSTEM\r\n");
  // The recorded directory wins over both candidates and is returned without a check that it holds
  // the libraries.
  EXPECT_EQ(ControlLibraryDirectory(temp / "pivdorpr.ini", candidates),
            fs::path("/c/WINDOWS/SYSTEM"));
  // Neither candidate holds a library, so the last one is returned.
  EXPECT_EQ(ControlLibraryDirectory(temp / "none.ini", {temp / "a", temp / "b"}), temp / "b");
}

}  // namespace
}  // namespace pivdor
