/*
 * Opens files for saving only after checking what stands at the path, and reports a refusal as a
 * std::error_code beside ordinary system errors. CheckFolderForSave comes first on both opening
 * paths; appending then looks at the name with lstat, opens it without following a link and
 * compares the descriptor with what was seen, while creating leaves the name check to O_EXCL. A
 * returned descriptor is the caller's to close.
 */
#include "core/own_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include "core/trusted_path.h"

namespace pivdor {
namespace {

class SaveRefusalCategoryImpl : public std::error_category {
 public:
  const char* name() const noexcept override { return "save refusal"; }
  std::string message(int value) const override {
    switch (static_cast<SaveRefusal>(value)) {
      case SaveRefusal::TargetIsLink:
        return "the file is a symbolic link";
      case SaveRefusal::NotOwnFile:
        return "the file belongs to another user";
      case SaveRefusal::NotRegularFile:
        return "it is not a regular file";
      case SaveRefusal::UnsafeFolder:
        return "its folder can be changed by another user";
    }
    return "refused";
  }
};

}  // namespace

const std::error_category& SaveRefusalCategory() {
  // One shared instance, since error categories are compared by address.
  static const SaveRefusalCategoryImpl category;
  return category;
}

std::error_code make_error_code(SaveRefusal refusal) {
  return {static_cast<int>(refusal), SaveRefusalCategory()};
}

bool IsOwnRegularFile(const struct stat& st) {
  return S_ISREG(st.st_mode) && st.st_uid == ::geteuid();
}

std::error_code CheckFolderForSave(const std::filesystem::path& file) {
  if (::geteuid() != 0 || CheckTrustedFolderOf(file).trusted()) return {};
  return SaveRefusal::UnsafeFolder;
}

bool ExistingOwnFile(const std::filesystem::path& path, struct stat& st, std::error_code& error) {
  error = CheckFolderForSave(path);
  if (error) return false;
  if (::lstat(path.c_str(), &st) != 0) {
    // A missing file is no failure: false with a clear error tells OpenOwnFileToAppend that it may
    // create the name.
    if (errno != ENOENT) error = std::error_code(errno, std::generic_category());
    return false;
  }
  if (S_ISLNK(st.st_mode)) {
    error = SaveRefusal::TargetIsLink;
  } else if (!S_ISREG(st.st_mode)) {
    error = SaveRefusal::NotRegularFile;
  } else if (st.st_uid != ::geteuid()) {
    error = SaveRefusal::NotOwnFile;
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
      // %o reads octal, so "0022" becomes 18 decimal; a line without the key leaves found false
      // and the search goes on.
      found = std::sscanf(line, "Umask: %o", &mask) == 1;
    }
    std::fclose(status);
    if (found) return static_cast<mode_t>(mask & 0777);
  }
  // The fallback has to set the umask to learn it. 077 is the stricter side: a file another thread
  // creates in the gap loses group and other access rather than gaining it.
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
      fd = ::open(path.c_str(), flags | O_NOFOLLOW);
    } else if (!error) {
      // O_EXCL never follows a link; a file that appeared meanwhile is
      // looked at again.
      fd = ::open(path.c_str(), flags | O_CREAT | O_EXCL | O_NOFOLLOW, 0600);
      // The name was taken between the look and the open; three such rounds end in file_exists.
      if (fd < 0 && errno == EEXIST) continue;
    } else {
      return -1;
    }
    if (fd < 0) {
      error = errno == ELOOP ? make_error_code(SaveRefusal::TargetIsLink)
                             : std::error_code(errno, std::generic_category());
      return -1;
    }
    // The file opened is the one looked at, not one swapped in meanwhile.
    struct stat opened {};
    // For a newly created file st is still zeroed, so the inode comparison is skipped. Inode
    // numbers repeat across file systems, hence the device too.
    if (::fstat(fd, &opened) != 0 || !IsOwnRegularFile(opened) ||
        (st.st_ino != 0 && (opened.st_ino != st.st_ino || opened.st_dev != st.st_dev))) {
      ::close(fd);
      error = SaveRefusal::NotOwnFile;
      return -1;
    }
    const mode_t mode = opened.st_mode & 07777;
    // Mode 0644 under umask 077 becomes 0600; under 022 it stays and fchmod is not called.
    if (WithinUmask(mode) != mode) ::fchmod(fd, WithinUmask(mode));
    return fd;
  }
  error = std::make_error_code(std::errc::file_exists);
  return -1;
}

int CreateOwnFile(const std::filesystem::path& path, std::error_code& error) {
  error = CheckFolderForSave(path);
  if (error) return -1;
  const int fd =
      ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK, 0600);
  if (fd < 0) error = std::error_code(errno, std::generic_category());
  return fd;
}

}  // namespace pivdor
