#pragma once
// The version library of the installer: reading a file's version block and
// installing a file with a version check, reporting as Windows' version
// library does (the flag values are that library's).
//
// VerInstallFile writes the new file (expanded when it is SZDD) to a
// temporary file in the destination directory and renames it over the
// installed name, so no half-written file ever carries that name. When the
// installed file is newer, in another language, read-only or in use, the
// temporary file is left for the caller (VIF_TEMPFILE), who may install it
// with VIFF_FORCEINSTALL or delete it.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "installer/ops/drive_map.h"
#include "installer/ops/ops_services.h"

namespace pivdor::installer {

inline constexpr std::uint32_t VIF_TEMPFILE = 0x1;
inline constexpr std::uint32_t VIF_MISMATCH = 0x2;
inline constexpr std::uint32_t VIF_SRCOLD = 0x4;
inline constexpr std::uint32_t VIF_DIFFLANG = 0x8;
inline constexpr std::uint32_t VIF_WRITEPROT = 0x40;
inline constexpr std::uint32_t VIF_FILEINUSE = 0x80;
inline constexpr std::uint32_t VIF_OUTOFSPACE = 0x100;
inline constexpr std::uint32_t VIF_CANNOTCREATE = 0x800;
inline constexpr std::uint32_t VIF_CANNOTDELETE = 0x1000;
inline constexpr std::uint32_t VIF_CANNOTRENAME = 0x2000;
inline constexpr std::uint32_t VIF_CANNOTREADSRC = 0x10000;
inline constexpr std::uint32_t VIFF_FORCEINSTALL = 0x1;

// The bytes of a regular file that opens for reading (a FIFO is not waited
// for); nothing otherwise.
std::optional<std::string> ReadRegularFile(const std::filesystem::path& file);

// The version block of a file, looked for in its expanded bytes when it is
// SZDD. Size 0 and nothing when it has none.
std::uint32_t GetFileVersionInfoSize(const std::filesystem::path& file);
std::optional<std::string> GetFileVersionInfo(const std::filesystem::path& file);
// "\StringFileInfo\040904E4\FileVersion" gives that entry's text;
// "\VarFileInfo\Translation" four bytes per table: language and code page,
// each 16 bits little-endian. Nothing when the block has no such value.
std::optional<std::string> VerQueryValue(std::string_view block, std::string_view subBlock);

// The mode an installed file gets (SZDD keeps none): the program 0755, the
// settings file 0600 (it will hold the scrambled card number), others 0644.
unsigned InstalledFileMode(std::string_view destinationName);

class VersionLibrary {
 public:
  VersionLibrary(DriveMap& drives, FreeSpace& freeSpace, FileInUse& fileInUse)
      : drives_(drives), freeSpace_(freeSpace), fileInUse_(fileInUse) {}

  // Directories are DOS paths ending in "\". `currentDir` receives the
  // directory of an installed copy (the destination's when there is one).
  // With VIFF_FORCEINSTALL and `tempFile` naming the temporary file of an
  // earlier call, that file is installed; otherwise `tempFile` receives
  // the temporary file's name when VIF_TEMPFILE is returned.
  std::uint32_t VerInstallFile(std::uint32_t flags, std::string_view sourceName,
                               std::string_view destinationName, std::string_view sourceDir,
                               std::string_view destinationDir, std::string& currentDir,
                               std::string& tempFile);

 private:
  DriveMap& drives_;
  FreeSpace& freeSpace_;
  FileInUse& fileInUse_;
};

}  // namespace pivdor::installer
