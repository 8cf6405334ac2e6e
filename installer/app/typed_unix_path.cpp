#include "installer/app/typed_unix_path.h"

#include <vector>

#include "core/text_codec.h"

namespace pivdor::installer {
namespace fs = std::filesystem;

bool IsTypedUnixPath(const std::string& typed) {
  return !typed.empty() && (typed.front() == '/' || typed == "~" || typed.rfind("~/", 0) == 0);
}

std::optional<std::string> DriveOfFolder(DriveMap& drives, const fs::path& folder) {
  std::error_code ec;
  const fs::path real = fs::weakly_canonical(folder, ec);
  // A drive's directory may be named through a link: either spelling is in it.
  for (const fs::path& spelling : {folder.lexically_normal(), ec ? folder : real}) {
    // Its DOS path, unless a level's Unix name is no DOS level (two
    // backslashes in a row read as an empty level, which the map refuses).
    if (auto dos = drives.toDos(spelling); dos && drives.toUnix(*dos)) return dos;
  }
  for (char letter = 'D'; letter <= 'Z'; ++letter) {
    if (drives.root(letter)) continue;
    drives.map(letter, ec ? folder : real);
    return std::string{letter, ':', '\\'};
  }
  return std::nullopt;
}

std::optional<std::string> DosPathOfTypedUnixPath(DriveMap& drives, const std::string& typed,
                                                  const fs::path& home) {
  if (!IsTypedUnixPath(typed)) return std::nullopt;
  const std::string utf8 = Utf8FromWindows1252(typed);
  fs::path path = typed.front() == '~' ? home / utf8.substr(std::min<std::size_t>(2, utf8.size()))
                                       : fs::path(utf8);
  path = path.lexically_normal();
  // Up to the nearest folder that exists; the levels above it are to be made.
  std::vector<std::string> below;
  std::error_code ec;
  while (!fs::is_directory(path, ec) && path.has_relative_path()) {
    if (!path.filename().empty()) below.insert(below.begin(), path.filename().string());
    path = path.parent_path();
  }
  auto dos = DriveOfFolder(drives, path);
  if (!dos) return std::nullopt;
  for (const std::string& level : below) {
    if (dos->back() != '\\') *dos += '\\';
    *dos += Windows1252FromUtf8(level);
  }
  return dos;
}

}  // namespace pivdor::installer
