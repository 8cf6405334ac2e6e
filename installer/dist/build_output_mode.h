#pragma once
// What the build tools write is read by other users (a distribution is
// copied and installed by anyone): their outputs get the mode a new file
// of the build would have, 0666 less the umask, not the 0600 that the
// program's own file writes give a new file.
#include <sys/stat.h>

#include <filesystem>

namespace pivdor::installer {

inline bool GiveBuildOutputMode(const std::filesystem::path& file) {
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return ::chmod(file.c_str(), 0666 & ~mask) == 0;
}

}  // namespace pivdor::installer
