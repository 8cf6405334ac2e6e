/*
 * Drives the loader and its ELF check against folders built for each case: stub bytes, copies of a
 * real system library, shortened copies and altered permissions. The helpers fill a folder with
 * every expected file name, after which a test damages or opens up one thing and compares the
 * error text. A copied system library serves as the well-formed but foreign file: reaching the
 * "not a Pivdor Pro control library" message shows that the earlier checks on permissions and
 * length have passed. The last test covers how the folder itself is chosen.
 */
#include "platform/controls/control_loader.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <link.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cmath>

#include <gtest/gtest.h>

#include "core/file_descriptor.h"
#include "platform/controls/elf_segments.h"
#include "tests/support/temp_dir_fixture.h"

namespace pivdor {
namespace {

namespace fs = std::filesystem;
using testing::TempDir;
using testing::WriteBytes;

// All files get the same contents, so which one an error names depends on the order in which the
// loader looks at them.
void WriteLibraries(const fs::path& dir, const std::string& bytes) {
  for (const auto& library : kControlLibraries) WriteBytes(dir / library.file, bytes);
}

TEST(ControlLibraries, AMissingLibraryIsNamed) {
  TempDir temp;
  // One byte is no ELF file. PIVDOR3D.VBX is therefore refused for its contents, and the error
  // names it although PIVDORCM.VBX is the one missing.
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

// A real shared library of the system, not one of ours.
fs::path SystemLibrary() {
  // Asks the dynamic linker which file holds the cosine function, so no path is written into the
  // test. An empty path means the lookup failed, and callers assert on that first.
  Dl_info info{};
  // std::cos is overloaded; the inner cast picks the double version, without which its address
  // would be ambiguous.
  if (::dladdr(reinterpret_cast<void*>(static_cast<double (*)(double)>(&std::cos)), &info) == 0)
    return {};
  return info.dli_fname;
}

// Comparing this count before and after a refused load shows whether anything was mapped.
int LoadedObjects() {
  int count = 0;
  ::dl_iterate_phdr([](dl_phdr_info*, size_t, void* n) { return ++*static_cast<int*>(n), 0; },
                    &count);
  return count;
}

// Passing the source's full size leaves the copies whole; a smaller length cuts off their end.
// Overwriting lets a test reuse a folder it has already filled.
void CopyAsLibraries(const fs::path& from, const fs::path& dir, std::uintmax_t length) {
  for (const auto& library : kControlLibraries) {
    fs::copy_file(from, dir / library.file, fs::copy_options::overwrite_existing);
    fs::resize_file(dir / library.file, length);
  }
}

TEST(ControlLibraries, ADamagedOrForeignLibraryIsNamed) {
  TempDir temp;
  // The literal is split because \x7FE would be read as one hex escape. The magic number is right
  // but the class byte after it is 0, so the file gets past the first ELF test and fails the next.
  WriteLibraries(temp.path(), std::string("\x7F"
                                          "ELF",
                                          4) +
                                  std::string(300, '\0'));
  ControlLibraries damaged;
  EXPECT_FALSE(damaged.load(temp.path()));
  // rfind with position 0 can match only at the start, which makes this a prefix test.
  EXPECT_EQ(damaged.error().rfind("The control library PIVDOR3D.VBX (", 0), 0u);
  EXPECT_NE(damaged.error().find("is damaged and could not be loaded"), std::string::npos);

  const fs::path system = SystemLibrary();
  ASSERT_FALSE(system.empty());
  CopyAsLibraries(system, temp.path(), fs::file_size(system));
  ControlLibraries foreign;
  EXPECT_FALSE(foreign.load(temp.path()));
  EXPECT_NE(foreign.error().find("PIVDOR3D.VBX"), std::string::npos);
  EXPECT_NE(foreign.error().find("is not a Pivdor Pro control library"), std::string::npos);
}

// Mapped without regard to its length, a library cut short would load and
// die of SIGBUS at its first touched page past the end.
TEST(ControlLibraries, ALibraryCutShortIsNamedBeforeItIsLoaded) {
  const fs::path system = SystemLibrary();
  ASSERT_FALSE(system.empty());
  const std::uintmax_t whole = fs::file_size(system);
  // One page, five pages, and a file lacking only its last byte. The expected message gives the
  // full size as the bytes needed, so the header of the chosen library must account for the file
  // to its very end.
  for (const std::uintmax_t length : {std::uintmax_t{4096}, std::uintmax_t{20480}, whole - 1}) {
    TempDir temp;
    CopyAsLibraries(system, temp.path(), length);
    ControlLibraries libraries;
    EXPECT_FALSE(libraries.load(temp.path())) << length;
    EXPECT_EQ(libraries.error(), "The control library PIVDOR3D.VBX (" +
                                     (temp / "PIVDOR3D.VBX").string() +
                                     ") is damaged and could not be loaded: it is cut short (" +
                                     std::to_string(length) + " of the " + std::to_string(whole) +
                                     " bytes its header names). Please re-run Setup.")
        << length;
  }
}

TEST(ElfSegments, AWholeLibraryPassesAndDamagedHeadersAreNamed) {
  const fs::path system = SystemLibrary();
  ASSERT_FALSE(system.empty());
  {
    FileDescriptor fd(::open(system.c_str(), O_RDONLY | O_CLOEXEC));
    EXPECT_EQ(ElfSegmentsProblem(fd.get()), std::nullopt);
  }
  TempDir temp;
  const std::string whole = testing::ReadBytes(system);
  // A 64-bit ELF header takes 64 bytes, so 63 is one too few. In it, bytes 32 to 39 hold the
  // program header table's offset; with all bits set, adding the table's length wraps past zero,
  // which is reported as damage and not as a short file.
  const struct {
    std::string bytes;
    const char* problem;
  } cases[] = {
      {"", "it is not a shared library"},
      {"#!/bin/sh\n" + std::string(100, ' '), "it is not a shared library"},
      {whole.substr(0, 63), "it is not a shared library"},
      // The program header table moved past the end.
      {whole.substr(0, 32) + std::string(8, '\xff') + whole.substr(40), "its header is damaged"},
  };
  for (const auto& c : cases) {
    WriteBytes(temp / "lib", c.bytes);
    FileDescriptor fd(::open((temp / "lib").c_str(), O_RDONLY | O_CLOEXEC));
    // value_or turns "no problem" into text that can be compared and printed; the byte count tells
    // which case failed.
    EXPECT_EQ(ElfSegmentsProblem(fd.get()).value_or("none"), c.problem) << c.bytes.size();
  }
}

// Code is loaded only from where no other user could have put it: as ssh
// checks its keys, every folder of the real path and the file itself.
TEST(ControlLibraries, ALibraryAnotherUserCouldHaveChangedIsRefusedByName) {
  const fs::path system = SystemLibrary();
  ASSERT_FALSE(system.empty());
  TempDir temp;
  // The libraries sit one level below the temporary folder, so their own folder and its parent can
  // be opened up separately.
  const fs::path dir = temp / "system";
  fs::create_directories(dir);
  CopyAsLibraries(system, dir, fs::file_size(system));
  const auto refusal = [&](const fs::path& where, const char* why) {
    return "The control library PIVDOR3D.VBX (" + (dir / "PIVDOR3D.VBX").string() +
           ") was not loaded: " + where.string() + " " + why +
           ", who could have put code in it. Please re-run Setup.";
  };
  // A new loader each time keeps one attempt's state out of the next. EXPECT is used because
  // ASSERT would not compile in a lambda that returns a value.
  const auto loadError = [&] {
    ControlLibraries libraries;
    EXPECT_FALSE(libraries.load(dir));
    return libraries.error();
  };
  // Trusted, it gets as far as looking inside: a foreign library.
  EXPECT_NE(loadError().find("is not a Pivdor Pro control library"), std::string::npos);

  const int loaded = LoadedObjects();
  // Write permission for the group alone is enough to be refused, and the sticky bit does not
  // excuse the library's own folder as it does a parent.
  for (const mode_t mode : {0777, 01777, 0770, 0720}) {
    ::chmod(dir.c_str(), mode);
    EXPECT_EQ(loadError(), refusal(dir, "can be written by other users")) << std::oct << mode;
  }
  EXPECT_EQ(LoadedObjects(), loaded) << "a refused library's constructors never run";
  ::chmod(dir.c_str(), 0755);
  ::chmod((dir / "PIVDOR3D.VBX").c_str(), 0666);
  // The folder is back at 0755, so the file's own mode is the only thing left to object to.
  EXPECT_EQ(loadError(), refusal(dir / "PIVDOR3D.VBX", "can be written by other users"));
  ::chmod((dir / "PIVDOR3D.VBX").c_str(), 0644);
  // A folder higher up open to all, as /tmp: passed only when sticky (no one
  // else can rename or replace our folder in it), as a build below /tmp/mine.
  ::chmod(temp.path().c_str(), 0777);
  EXPECT_EQ(loadError(), refusal(temp.path(), "can be written by other users"));
  ::chmod(temp.path().c_str(), 01777);
  EXPECT_NE(loadError().find("is not a Pivdor Pro control library"), std::string::npos);
  ::chmod(temp.path().c_str(), 0700);

  // Through a link the real path is checked, and the folder the link lies
  // in: there anyone could have pointed it anywhere.
  const fs::path shared = temp / "shared";
  fs::create_directories(shared);
  fs::create_symlink(dir / "PIVDOR3D.VBX", shared / "PIVDOR3D.VBX");
  // Each folder is opened in turn and closed again before the next, so the error can name only the
  // one at fault. The link's folder holds a single library, which is enough since PIVDOR3D.VBX is
  // refused before the others are looked for.
  for (const auto& [open, mode] : {std::pair{dir, 0777}, std::pair{shared, 0777}}) {
    ::chmod(open.c_str(), static_cast<mode_t>(mode));
    ControlLibraries linked;
    EXPECT_FALSE(linked.load(shared));
    EXPECT_NE(linked.error().find("was not loaded: " + open.string() + " can be written"),
              std::string::npos)
        << linked.error();
    ::chmod(open.c_str(), 0755);
  }

  // Kept last, so the permission cases above run for every user.
  if (::geteuid() != 0) GTEST_SKIP() << "giving a folder to another user needs root";
  // The mode is still 0755, leaving the owner as the only reason to refuse.
  ASSERT_EQ(::chown(dir.c_str(), 65534, 65534), 0);
  EXPECT_EQ(loadError(), refusal(dir, "belongs to another user"));
}

TEST(ControlLibraries, TheInstallersDirectoryComesFirst) {
  TempDir temp;
  fs::create_directories(temp / "package");
  fs::create_directories(temp / "build");
  // Found despite its lower-case name. The package folder comes earlier in the list but holds no
  // library, so it is passed over.
  WriteBytes(temp / "build" / "pivdor3d.vbx", "");
  const std::vector<fs::path> candidates{temp / "package", temp / "build"};
  EXPECT_EQ(ControlLibraryDirectory(temp / "none.ini", candidates), temp / "build");
  // Now both folders qualify and the earlier one wins.
  WriteBytes(temp / "package" / "PIVDOR3D.VBX", "");
  EXPECT_EQ(ControlLibraryDirectory(temp / "none.ini", candidates), temp / "package");
  // The setup file's folder beats both candidates and is returned as written, without the line's
  // carriage return.
  WriteBytes(temp / "pivdorpr.ini", "[Setup]\r\nSystemDirectory=/c/WINDOWS/SYSTEM\r\n");
  EXPECT_EQ(ControlLibraryDirectory(temp / "pivdorpr.ini", candidates),
            fs::path("/c/WINDOWS/SYSTEM"));
  // With no library anywhere, the last candidate is the answer.
  EXPECT_EQ(ControlLibraryDirectory(temp / "none.ini", {temp / "a", temp / "b"}), temp / "b");
}

}  // namespace
}  // namespace pivdor
