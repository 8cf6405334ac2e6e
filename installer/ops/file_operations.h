#pragma once
// The installer's file operations: checking a typed path, creating a
// directory path, asking for a distribution disk, measuring free space and
// the small file queries, and installing one file with its version check.
//
// Paths are DOS paths in Windows-1252 ("C:\PIVDORPR\"), mapped to Unix
// directories by the drive map; the operations keep its current drive and
// directories as DOS programs expect. Messages go through the installer's
// windows and the message boxes; nothing here knows a toolkit.
//
// An existing settings file is never replaced: it holds the user's
// settings, and the distribution's holds only defaults.
#include <cstdint>
#include <string>
#include <string_view>

#include "core/message_box.h"
#include "installer/ops/drive_map.h"
#include "installer/ops/ops_services.h"

namespace pivdor::installer {

struct OperationsServices {
  DriveMap& drives;
  MessageBoxes& boxes;
  OperationsUi& ui;
  FreeSpace& freeSpace;
  FileInUse& fileInUse;
};

class FileOperations {
 public:
  explicit FileOperations(OperationsServices services) : s_(services) {}

  // True when the file is installed or may be left as it is; every failure
  // has been reported to the user.
  bool InstallFile(std::string_view sourceDir, std::string_view destinationDir,
                   std::string_view sourceName, std::string_view destinationName);

  // True when `path` is a valid directory path; it is rewritten in place
  // ("c:pivdor" becomes "c:\pivdor\"). `defaultDrive` is a letter and ":".
  bool IsValidPath(std::string& path, std::string_view defaultDrive);

  // True when every level of the directory path exists afterwards; the
  // failure has been reported.
  bool MakeDirectories(std::string_view path);

  // True when `file` is there, at once or after the user inserted the disk;
  // false when the user cancels.
  bool PromptForDisk(int disk, std::string_view file);

  // Free bytes of the drive (a letter, or a path starting with one), which
  // becomes the current drive; a drive that cannot be made current leaves
  // the previous one current and measures that. 0 when it cannot be measured.
  std::int64_t GetDriveFreeSpace(std::string_view drive);

  // Length in bytes; 0 for a file that cannot be read.
  std::int64_t GetFileSize(std::string_view path);
  // The length the file has once installed: what its SZDD header gives, or
  // its own length when it is not compressed; 0 when it cannot be read.
  std::int64_t GetExpandedSize(std::string_view path);
  // True when the file can be opened for reading (a directory cannot).
  bool FileExists(std::string_view path);
  // True when the name is there and no directory, whether it can be read
  // or not (another user's file of mode 0600, a FIFO).
  bool FileIsPresent(std::string_view path);
  // "FileVersion" of the file's US English table, when that table names its
  // company; otherwise the empty text.
  std::string GetFileVersion(std::string_view path);

 private:
  bool InstallOneFile(std::string_view sourceDir, std::string_view destinationDir,
                      std::string_view sourceName, std::string_view destinationName);
  // The installed dialer finds its control libraries without the drive map:
  // the settings file names their directory.
  void RecordSystemDirectory(const std::string& settingsFile);

  OperationsServices s_;
  std::string libraryDir_;  // where the control libraries went
};

}  // namespace pivdor::installer
