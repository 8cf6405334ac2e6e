#pragma once
// What one installation put where, so that `pivsetup --remove` takes away
// that and nothing else. One record per destination folder, a text file of
// lines "KIND VALUE" (UTF-8, "\\" and line breaks escaped as "\\\\" and
// "\n"):
//   destination /home/me/.local/share/pivdor/drive_c/PIVDORPR
//   file        a file of this installation alone
//   settings    the user's file, kept unless purged (PIVDORPR.INI)
//   shared      a file installations share (control libraries, the
//               installer's copy, the menu icons): it goes with the last
//   group       a desktop-menu group by its title, likewise
// Paths are Unix paths.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pivdor::installer {

struct InstallationRecord {
  std::string destination;
  std::vector<std::string> files;
  std::vector<std::string> settings;
  std::vector<std::string> shared;
  std::vector<std::string> groups;

  bool operator==(const InstallationRecord&) const = default;
};

std::string FormatInstallationRecord(const InstallationRecord& record);
// Nothing for a text that is not a record (no destination, an unknown kind,
// a bad escape): a record that cannot be read removes nothing.
std::optional<InstallationRecord> ParseInstallationRecord(std::string_view text);

// Where the records live: $XDG_DATA_HOME/pivdor/installations
// (~/.local/share/pivdor/installations).
std::filesystem::path InstallationRecordFolder(const std::filesystem::path& dataHome);
// The record file of a destination folder in `folder`.
std::filesystem::path InstallationRecordFile(const std::filesystem::path& folder,
                                             const std::string& destination);

}  // namespace pivdor::installer
