#include "core/own_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace pivdor {

bool IsOwnRegularFile(const struct stat& st) {
  return S_ISREG(st.st_mode) && st.st_uid == ::geteuid();
}

bool ExistingOwnFile(const std::filesystem::path& path, struct stat& st, std::error_code& error) {
  error.clear();
  if (::stat(path.c_str(), &st) != 0) {
    if (errno != ENOENT) {
      error = std::error_code(errno, std::generic_category());
      return false;
    }
    // Missing, or a link to nothing: creating through it would put a file
    // wherever the link points.
    struct stat link {};
    if (::lstat(path.c_str(), &link) == 0)
      error = std::make_error_code(std::errc::invalid_argument);
    return false;
  }
  if (!S_ISREG(st.st_mode)) {
    error = std::make_error_code(std::errc::invalid_argument);
  } else if (st.st_uid != ::geteuid()) {
    error = std::make_error_code(std::errc::operation_not_permitted);
  }
  return !error;
}

mode_t CurrentUmask() {
  // Read where the kernel shows it: setting the umask to learn it would
  // change it for a moment for every thread.
  if (std::FILE* status = std::fopen("/proc/self/status", "re")) {
    char line[256];
    unsigned mask = 0;
    bool found = false;
    while (!found && std::fgets(line, sizeof line, status) != nullptr) {
      found = std::sscanf(line, "Umask: %o", &mask) == 1;
    }
    std::fclose(status);
    if (found) return static_cast<mode_t>(mask & 0777);
  }
  const mode_t mask = ::umask(077);
  ::umask(mask);
  return mask & 0777;
}

mode_t WithinUmask(mode_t mode) { return mode & ~CurrentUmask(); }

int OpenOwnFileToAppend(const std::filesystem::path& path, int access, std::error_code& error) {
  const int flags = access | O_APPEND | O_CLOEXEC | O_NONBLOCK;
  for (int attempt = 0; attempt < 3; ++attempt) {
    struct stat st {};
    int fd = -1;
    if (ExistingOwnFile(path, st, error)) {
      fd = ::open(path.c_str(), flags);
    } else if (!error) {
      // O_EXCL never follows a link; a file that appeared meanwhile is
      // looked at again.
      fd = ::open(path.c_str(), flags | O_CREAT | O_EXCL, 0600);
      if (fd < 0 && errno == EEXIST) continue;
    } else {
      return -1;
    }
    if (fd < 0) {
      error = std::error_code(errno, std::generic_category());
      return -1;
    }
    // The file opened is the one looked at, not one swapped in meanwhile.
    struct stat opened {};
    if (::fstat(fd, &opened) != 0 || !IsOwnRegularFile(opened) ||
        (st.st_ino != 0 && (opened.st_ino != st.st_ino || opened.st_dev != st.st_dev))) {
      ::close(fd);
      error = std::make_error_code(std::errc::operation_not_permitted);
      return -1;
    }
    const mode_t mode = opened.st_mode & 07777;
    if (WithinUmask(mode) != mode) ::fchmod(fd, WithinUmask(mode));
    return fd;
  }
  error = std::make_error_code(std::errc::file_exists);
  return -1;
}

}  // namespace pivdor
