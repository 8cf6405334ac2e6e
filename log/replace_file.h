#pragma once
// Replaces a file's whole contents so that a crash or a failed write never
// leaves it half-written (see core/atomic_file.h: a private temporary file
// beside it, synced and renamed over it).
#include <filesystem>
#include <string_view>
#include <system_error>

namespace pivdor {

// On success `file` holds exactly `bytes` and keeps its permission bits (a
// new file is private). A symbolic link at `file`, another user's file or,
// for root, a folder another user can change is refused (a SaveRefusal).
// On failure `file` is untouched and no temporary file is left behind.
std::error_code ReplaceFileContents(const std::filesystem::path& file, std::string_view bytes);

}  // namespace pivdor
