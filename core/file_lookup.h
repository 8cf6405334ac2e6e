#pragma once
// The program's own files are found in their directory without regard to
// case: an installer may have written "PIVDORPR.INI" where the program asks
// for "pivdorpr.ini".
#include <filesystem>
#include <string_view>

namespace pivdor {

// The entry of `dir` whose name equals `name` without regard to case; an exact
// match wins, and of several others the first in byte order. When there is
// none (or the directory cannot be read), `dir / name`: a new file is created
// under the name as given.
std::filesystem::path FindFileNoCase(const std::filesystem::path& dir, std::string_view name);

}  // namespace pivdor
