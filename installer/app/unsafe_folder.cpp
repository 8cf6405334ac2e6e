/*
 * Maps each DOS folder to its Unix path, puts that to the trust check, and turns the first failure
 * into a message. Without root it returns before any folder is looked at.
 */
#include "installer/app/unsafe_folder.h"

#include <unistd.h>

#include "core/trusted_path.h"

namespace pivdor::installer {

std::optional<std::string> UnsafeInstallFolder(const DriveMap& drives,
                                               const std::vector<std::string>& dosFolders) {
  if (::geteuid() != 0) return std::nullopt;
  for (const std::string& folder : dosFolders) {
    const auto unix = drives.toUnix(folder);
    if (!unix) continue;  // the path checks report it
    const PathTrust trust = CheckTrustedFolderFor(*unix);
    if (!trust.trusted()) {
      return "Cannot install into " + folder + " as root: " + trust.reason() + ".";
    }
  }
  return std::nullopt;
}

}  // namespace pivdor::installer
