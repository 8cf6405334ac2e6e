#pragma once
// `pivsetup --remove DEST [--purge]`: an installation taken away by its
// record, and nothing else. Files shared by installations (control
// libraries, the installer's copy, the menu icons) and the menu group go
// only with the last recorded installation that names them. The settings
// file stays, with the pages and the call log, unless purged.
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "installer/app/installation_record.h"

namespace pivdor::installer {

// Writes the record of `record.destination` into `folder` (through a
// temporary file and a rename), replacing that destination's old one.
bool WriteInstallationRecord(const std::filesystem::path& folder, const InstallationRecord& record);

// Every record in `folder` that can be read.
std::vector<std::pair<std::filesystem::path, InstallationRecord>> ReadInstallationRecords(
    const std::filesystem::path& folder);

struct Removal {
  bool recorded = false;             // a record named the destination
  std::vector<std::string> removed;  // files and groups taken away
  std::vector<std::string> failed;   // there, and could not be removed
};

enum class Purge { KeepSettings, Everything };

// `destination` is a Unix path; `removeGroup` takes a menu group away by
// its title.
Removal RemoveInstallation(const std::filesystem::path& folder, const std::string& destination,
                           Purge purge,
                           const std::function<bool(const std::string& group)>& removeGroup);

}  // namespace pivdor::installer
