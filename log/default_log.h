#pragma once
// Where the default log lives and how another log's name is told from it.
#include <filesystem>
#include <string_view>

namespace pivdor {

// The name under which the default log is created.
inline constexpr std::string_view kDefaultLogName = "pivdorpr.log";

// The default log in the program directory: an existing regular file whose
// name is "pivdorpr.log" in any case ("PIVDORPR.LOG", say),
// the exact spelling first; otherwise "pivdorpr.log" there.
std::filesystem::path DefaultLogPath(const std::filesystem::path& programDir);

// True when `file` names the default log for Save As: the two full names
// are equal in capital letters (after making them absolute and normal), or
// both name the same existing file (through a link, say). This errs towards
// yes: it decides what the default log must not be moved onto.
bool IsDefaultLog(const std::filesystem::path& file, const std::filesystem::path& defaultLog);

// True when both name the same file: the same existing file, or (when
// neither exists) the same absolute, normal path, case counting. This errs
// towards no: it decides what may be written as the default log, and on
// Linux "PIVDORPR.LOG" beside "pivdorpr.log" is another file.
bool IsSameFile(const std::filesystem::path& a, const std::filesystem::path& b);

}  // namespace pivdor
