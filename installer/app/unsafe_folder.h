#pragma once
// Running as root, an install whose folders another user could change (a
// mapped C: in their home, a destination below a folder everyone can write)
// would write root's files wherever a link they plant leads. It is refused
// once, by name, before anything is copied.
#include <optional>
#include <string>
#include <vector>

#include "installer/ops/drive_map.h"

namespace pivdor::installer {

// The message naming the first of `dosFolders` (made or still to be made)
// that fails the check, and why; nothing when all pass or when not root.
std::optional<std::string> UnsafeInstallFolder(const DriveMap& drives,
                                               const std::vector<std::string>& dosFolders);

}  // namespace pivdor::installer
