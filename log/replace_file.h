#pragma once
// Replaces a file's whole contents so that a crash or a failed write never
// leaves it half-written: the bytes go to "<name>.tmp" beside it, which is
// flushed to disk and then renamed over the file.
#include <filesystem>
#include <string_view>
#include <system_error>

namespace pivdor {

// The temporary file ReplaceFileContents writes first.
std::filesystem::path TemporaryPathFor(const std::filesystem::path& file);

// On success `file` holds exactly `bytes`, keeps its permission bits (a new
// file gets the usual ones) and, when it is a symbolic link, the link's
// target is replaced. On failure `file` is untouched and no temporary file is
// left behind.
std::error_code ReplaceFileContents(const std::filesystem::path& file, std::string_view bytes);

}  // namespace pivdor
