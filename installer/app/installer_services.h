#pragma once
// The services the installer's main sequence runs on. Paths are DOS paths
// ("C:\PIVDORPR\"); the real implementations map them to Unix directories,
// the simulated one keeps a small world in memory.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "installer/app/installation_record.h"

namespace pivdor::installer {

// The file operations and system facts.
class InstallerPlatform {
 public:
  virtual ~InstallerPlatform() = default;
  // As the system reports them; the sequence upper-cases them and adds "\".
  virtual std::string windowsDirectory() = 0;
  virtual std::string systemDirectory() = 0;
  // The running system's version as the low word of GetVersion: major in the
  // low byte, minor in the high byte (3.10 is 0x0A03).
  virtual std::uint16_t windowsVersion() = 0;
  virtual bool loadSetupPicture(const std::string& file) = 0;
  // The length a distribution file has once installed (what its SZDD header
  // gives); 0 when it cannot be read.
  virtual std::int64_t expandedSize(const std::string& file) = 0;
  // The length of the installer's own copy that placeInstallerCopy writes.
  virtual std::int64_t installerCopySize() = 0;
  // Free bytes; makes the drive the current drive.
  virtual std::int64_t driveFreeSpace(char drive) = 0;
  // Each reports its own failure to the user.
  virtual bool makeDirectories(const std::string& directory) = 0;
  virtual bool promptForDisk(int disk, const std::string& file) = 0;
  virtual bool installFile(const std::string& sourceDir, const std::string& destinationDir,
                           const std::string& sourceName, const std::string& destinationName) = 0;
  // The directory's entries and the path check used by the path prompt.
  virtual bool isValidPath(std::string& path, const std::string& defaultDrive) = 0;
  // True when `path` lies strictly below `directory` on the disk (whatever
  // drives name them): the directory itself is not below itself.
  virtual bool liesBelow(const std::string& path, const std::string& directory) = 0;
  // Makes the drive of `directory` and the directory itself current.
  virtual void setCurrentDirectory(const std::string& directory) = 0;
  // The Unix folder a DOS directory stands for (empty when none).
  virtual std::string unixPathOf(const std::string& directory) = 0;
  // Keeps what this installation puts where (DOS paths here; see
  // installation_record.h), for `--remove`. Written before the first file
  // is copied, so that a run that stops half-way can be removed too.
  virtual bool recordInstallation(const InstallationRecord& record) = 0;
  // A copy of the installer itself under `file`, so that its menu item starts it.
  virtual bool placeInstallerCopy(const std::string& file) = 0;
  // The dialer's icon where the desktop's menu finds the one its entry names.
  virtual bool placeMenuIcons() = 0;

  // For the setup-file clean-up: a rename that fails across drives, a whole
  // file's bytes, a directory's plain file names, a delete.
  virtual bool renameFile(const std::string& from, const std::string& to) = 0;
  virtual std::optional<std::string> readFile(const std::string& file) = 0;
  // At most the first `bytes` bytes of a plain file.
  virtual std::optional<std::string> readFileStart(const std::string& file, std::size_t bytes) = 0;
  virtual std::vector<std::string> listFiles(const std::string& directory) = 0;
  virtual bool removeFile(const std::string& file) = 0;
};

struct PathPrompt {
  std::string title;
  std::string prompt;
  std::string fieldCaption;
  std::string defaultPath;
  // A further rule for a path the path check accepted (rewritten as it
  // rewrote it); a path it refuses is "Not a valid path." as well.
  std::function<bool(const std::string& path)> acceptable = {};
};

// The installer's windows, as the sequence drives them.
class InstallerWindows {
 public:
  virtual ~InstallerWindows() = default;
  virtual void showMain(const std::string& title, bool setupPictureLoaded) = 0;
  virtual void hideMain() = 0;
  virtual void setWaitCursor(bool wait) = 0;
  // The checked and rewritten path, or nothing for "Exit Setup".
  virtual std::optional<std::string> askPath(const PathPrompt& prompt) = 0;
  // Modal; an empty caption keeps the dialog's own.
  virtual void showMessage(const std::string& caption, const std::string& text) = 0;
  virtual void showStatus(const std::string& title, const std::string& total) = 0;
  virtual void closeStatus() = 0;
};

// The desktop's program groups, reached by the commands Program Manager took
// over DDE. One call is one conversation; false when a command failed.
class ProgramManager {
 public:
  virtual ~ProgramManager() = default;
  virtual bool execute(const std::vector<std::string>& commands) = 0;
};

}  // namespace pivdor::installer
