/*
 * Completes and splits DOS path text without touching the disk; "." and ".." are not resolved here
 * and come out as ordinary levels.
 */
#include "installer/ops/dos_path.h"

namespace pivdor::installer {

std::string WithBackslash(std::string_view path) {
  std::string out(path);
  if (!out.empty() && out.back() != '\\') out += '\\';
  return out;
}

char DriveLetterOf(std::string_view path) {
  if (path.size() < 2 || path[1] != ':') return 0;
  const char c = path[0];
  if (c >= 'a' && c <= 'z') return static_cast<char>(c - 'a' + 'A');
  if (c >= 'A' && c <= 'Z') return c;
  return 0;
}

std::vector<std::string> PathLevels(std::string_view path) {
  std::vector<std::string> levels;
  std::size_t start = 0;
  while (start <= path.size()) {
    // Without a further backslash find gives npos, and min cuts it to the size so the last level
    // is still taken.
    const std::size_t end = std::min(path.find('\\', start), path.size());
    if (end > start) levels.emplace_back(path.substr(start, end - start));
    start = end + 1;
  }
  return levels;
}

}  // namespace pivdor::installer
