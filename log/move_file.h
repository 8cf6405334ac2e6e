#pragma once
// Moves a file to a new name, also onto another file system.
#include <filesystem>
#include <system_error>

namespace pivdor {

// Afterwards the file is at `to` (replacing a file of that name) and gone
// from `from`. Across file systems it is copied through a temporary file
// beside `to` and only then removed from `from`; when that removal fails,
// both copies stay and the error is reported. A failed move leaves `from`
// as it was.
std::error_code MoveFile(const std::filesystem::path& from, const std::filesystem::path& to);

}  // namespace pivdor
