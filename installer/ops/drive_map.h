#pragma once
// DOS drives over Unix directories, and the process's current drive and
// directories as DOS keeps them (one current directory per drive).
//
// The map comes from PIVDOR_DRIVES ("A=/media/floppy;C=/home/me/pivdor-c")
// over the defaults; C:\WINDOWS and C:\WINDOWS\SYSTEM lie inside C:. A DOS
// path never leads out of its drive's directory: one with a ".." level, a
// "/", a NUL or an empty level ("C:\A\\B") maps to nothing ("." levels are
// passed over).
// Levels are found without regard to case, as DOS would; a level that does
// not exist yet keeps the spelling it was given.
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace pivdor::installer {

inline constexpr const char* kWindowsDirectory = "C:\\WINDOWS";
inline constexpr const char* kSystemDirectory = "C:\\WINDOWS\\SYSTEM";

class DriveMap {
 public:
  // Entries of `drives` replace the defaults of their letters; malformed
  // entries (no letter, a relative directory) are skipped. The current
  // drive is C: when mapped, else the first mapped drive.
  static DriveMap Parse(std::string_view drives,
                        const std::map<char, std::filesystem::path>& defaults);

  void map(char letter, std::filesystem::path root);
  std::optional<std::filesystem::path> root(char letter) const;
  const std::map<char, std::filesystem::path>& drives() const { return roots_; }

  // The Unix path of a DOS path: "C:\A\B", "C:A" (relative to C:'s current
  // directory), "\A" (on the current drive), "A" (relative to the current
  // directory). Nothing when its drive is not mapped or the path is refused
  // (see above). Texts are Windows-1252.
  std::optional<std::filesystem::path> toUnix(std::string_view dosPath) const;

  // The full DOS path ("C:\A\B") of a DOS path as toUnix reads it, "."
  // levels left out; nothing when toUnix gives nothing.
  std::optional<std::string> fullPath(std::string_view dosPath) const;

  // The DOS path of a Unix path inside a mapped drive ("C:\A\B"), nothing
  // when it lies outside every drive.
  std::optional<std::string> toDos(const std::filesystem::path& unixPath) const;

  char currentDrive() const { return current_; }
  // False, and the current drive stays, when the drive is not mapped or its
  // directory is missing.
  bool setCurrentDrive(char letter);
  // "C:\WINDOWS" for the current drive, or for `letter`.
  std::string currentDirectory() const { return currentDirectory(current_); }
  std::string currentDirectory(char letter) const;
  // As DOS's CHDIR: the path's drive gets it as its current directory (the
  // current drive does not change). False when the directory does not exist.
  bool changeDirectory(std::string_view dosPath);

 private:
  std::map<char, std::filesystem::path> roots_;
  std::map<char, std::string> currentDirs_;  // "\WINDOWS", without the drive
  char current_ = 0;
};

}  // namespace pivdor::installer

namespace pivdor::installer {

// The drives without PIVDOR_DRIVES: C: is $XDG_DATA_HOME/pivdor/drive_c
// (~/.local/share/pivdor/drive_c), A: the installer's own directory.
std::map<char, std::filesystem::path> DefaultDrives(const std::filesystem::path& installerDir);

// The map of this process: PIVDOR_DRIVES over the defaults.
DriveMap DriveMapOfProcess(const std::filesystem::path& installerDir);

}  // namespace pivdor::installer
