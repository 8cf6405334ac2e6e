#pragma once
// One spelling for a path, so that two names of one place compare equal
// without touching the disk.
#include <filesystem>

namespace pivdor {

// Absolute (from the current directory; as given when that cannot be
// found), lexically normal, without a trailing separator: "a/./b/" and
// "a/b" give the same.
std::filesystem::path FullPath(const std::filesystem::path& path);

}  // namespace pivdor
