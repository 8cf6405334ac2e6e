// MakeDirectories: a directory path created level by level from the root of
// its drive, as DOS's MKDIR and CHDIR would.
#include <sys/stat.h>

#include <cerrno>

#include "installer/ops/dos_path.h"
#include "installer/ops/file_operations.h"

namespace pivdor::installer {
namespace {

bool MakeLevels(DriveMap& drives, std::string_view path) {
  const char drive = DriveLetterOf(path);
  if (drive == 0 || !drives.setCurrentDrive(drive)) return false;
  if (!drives.changeDirectory(std::string{drive, ':', '\\'})) return false;
  for (const auto& level : PathLevels(path.substr(2))) {
    const auto unix = drives.toUnix(level);
    if (!unix) return false;
    // An existing entry is accepted here; if it is no directory, changing
    // into it fails.
    if (::mkdir(unix->c_str(), 0755) != 0 && errno != EEXIST) return false;
    if (!drives.changeDirectory(level)) return false;
  }
  return true;
}

}  // namespace

bool FileOperations::MakeDirectories(std::string_view path) {
  s_.ui.setWaitPointer(true);
  const bool made = MakeLevels(s_.drives, WithBackslash(path));
  if (!made) {
    s_.ui.showMessage("Setup Error...",
                      "Error While Attempting to Create\nDirectories on Destination Drive.");
  }
  s_.ui.setWaitPointer(false);
  return made;
}

}  // namespace pivdor::installer
