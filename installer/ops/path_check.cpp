// IsValidPath: the path rules of DOS directory names, 8.3 levels of the
// characters DOS accepts.
#include <string_view>

#include "core/text_codec.h"
#include "installer/ops/dos_path.h"
#include "installer/ops/file_operations.h"

namespace pivdor::installer {
namespace {

constexpr std::string_view kValidCharacters =
    "!#$%&'()-0123456789@ABCDEFGHIJKLMNOPQRSTUVWXYZ^_`{}~."
    "\xFC\xE4\xF6\xC4\xD6\xDC\xDF";

// The longest path the directory query takes: the buffers DOS paths are
// read into hold 144 characters and the terminator.
constexpr std::size_t kLongestPath = 144;

bool ValidLevel(std::string_view level) {
  for (const char c : level) {
    if (kValidCharacters.find(UpperCase1252(c)) == std::string_view::npos) return false;
  }
  const std::size_t point = level.find('.');
  if (point == std::string_view::npos) return level.size() <= 8;
  // Position 9 or earlier, counted from 1.
  return point <= 8 && level.size() - point - 1 <= 3 &&
         level.find('.', point + 1) == std::string_view::npos;
}

std::string Trim(std::string_view text) {
  const std::size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return "";
  return std::string(text.substr(first, text.find_last_not_of(' ') - first + 1));
}

}  // namespace

bool FileOperations::IsValidPath(std::string& path, std::string_view defaultDrive) {
  path = Trim(path);
  if (defaultDrive.size() != 2 || defaultDrive[1] != ':') {
    s_.ui.showMessage("", "Bad default drive parameter specified");
    return false;
  }
  if (!path.empty() && path.front() == '\\') path = std::string(defaultDrive) + path;

  // The directory query fails on a drive that is not there and on a path
  // longer than DOS takes.
  const char queried =
      path.size() >= 2 && path[1] == ':' ? DriveLetterOf(path) : s_.drives.currentDrive();
  if (queried == 0 || !s_.drives.root(queried) || path.size() > kLongestPath) return false;

  if (path.find_first_of("*? ") != std::string::npos) return false;
  if (path.size() < 2 || path[1] != ':') return false;
  if (path.size() > 2 && path[2] != '\\') path = path.substr(0, 2) + "\\" + path.substr(2);
  if (!s_.drives.setCurrentDrive(path[0])) return false;

  path = WithBackslash(path);
  if (path.size() == 3) return true;
  if (path.find("\\\\") != std::string::npos) return false;

  for (const auto& level : PathLevels(std::string_view(path).substr(3))) {
    if (!ValidLevel(level)) return false;
  }
  return true;
}

}  // namespace pivdor::installer
