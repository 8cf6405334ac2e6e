#pragma once
// Adds one line to the end of a text file without ever leaving half of it.
#include <filesystem>
#include <string_view>
#include <system_error>

namespace pivdor {

// Appends `line` and CR LF to `file`, creating the file when it is missing.
// When the file's last line has no line end, one is written first so that the
// new line never runs on from a truncated one. A write that fails part-way is
// taken back: the file then holds exactly what it held before.
std::error_code AppendLine(const std::filesystem::path& file, std::string_view line);

}  // namespace pivdor
