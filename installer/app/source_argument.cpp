#include "installer/app/source_argument.h"

#include "installer/app/typed_unix_path.h"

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
  return DriveOfFolder(drives, absolute).value_or(argument);
}

}  // namespace pivdor::installer
