#pragma once
// The folders the installer writes the desktop menu into: $XDG_DATA_HOME and
// $XDG_CONFIG_HOME, or their defaults under the home directory. Running as
// root with another user's environment (sudo -E keeps it), a folder named by
// a variable that is not in root's own hands is passed over for root's
// default: root never writes into another user's menus.
#include <filesystem>
#include <string>

namespace pivdor::installer {

// `variable` ("XDG_DATA_HOME") when it names an absolute folder (for root:
// one no other user can change), else `fallback` (".local/share") under the
// home directory ($HOME; for root, when that fails the same check, root's
// own from the user database).
std::filesystem::path UserFolder(const char* variable, const char* fallback);

}  // namespace pivdor::installer
