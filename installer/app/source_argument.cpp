#include "installer/app/source_argument.h"

namespace pivdor::installer {
namespace fs = std::filesystem;
namespace {

// No DOS path holds a "/"; a bare name is a Unix directory when the working
// directory has one of that name (a shell user means that one, not a
// directory of the installer's own drive).
bool IsUnixDirectory(const std::string& argument, const fs::path& workingDirectory) {
  if (argument.find('/') != std::string::npos) return true;
  if (argument.find_first_of(":\\") != std::string::npos) return false;
  std::error_code ec;
  return fs::is_directory(workingDirectory / argument, ec);
}

}  // namespace

std::string SourceArgument(DriveMap& drives, const std::string& argument,
                           const fs::path& workingDirectory) {
  if (argument.empty() || !IsUnixDirectory(argument, workingDirectory)) return argument;
  const fs::path given(argument);
  const fs::path absolute =
      (given.is_absolute() ? given : workingDirectory / given).lexically_normal();
  std::error_code ec;
  const fs::path dir = fs::weakly_canonical(absolute, ec);
  if (ec) return argument;
  // A drive's directory may be named through a link: either spelling is in it.
  for (const fs::path& spelling : {absolute, dir}) {
    // Its DOS path, unless a level's Unix name is no DOS level (two
    // backslashes in a row read as an empty level, which the map refuses).
    if (auto dos = drives.toDos(spelling); dos && drives.toUnix(*dos)) return *dos;
  }
  for (char letter = 'D'; letter <= 'Z'; ++letter) {
    if (drives.root(letter)) continue;
    drives.map(letter, dir);
    return std::string{letter, ':', '\\'};
  }
  return argument;
}

}  // namespace pivdor::installer
