#include "core/full_path.h"

#include <system_error>

namespace pivdor {

namespace fs = std::filesystem;

fs::path FullPath(const fs::path& path) {
  std::error_code error;
  fs::path full = fs::absolute(path, error);
  if (error) full = path;
  full = full.lexically_normal();
  // "dir/" normalises to "dir/" with an empty file name; drop it.
  if (full.has_relative_path() && full.filename().empty()) full = full.parent_path();
  return full;
}

}  // namespace pivdor
