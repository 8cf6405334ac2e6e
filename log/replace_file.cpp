#include "log/replace_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "core/file_descriptor.h"
#include "core/own_file.h"

namespace pivdor {
namespace {

namespace fs = std::filesystem;

// Makes a finished rename durable; a failure here loses nothing already
// written, so it is not reported.
void SyncDirectory(const fs::path& dir) {
  FileDescriptor fd(::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (fd.valid()) ::fsync(fd.get());
}

std::error_code WriteNewFile(const fs::path& temp, std::string_view bytes, const mode_t* mode) {
  FileDescriptor fd(::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600));
  if (!fd.valid()) return LastError();
  if (mode != nullptr && ::fchmod(fd.get(), *mode) != 0) return LastError();
  if (std::error_code error = WriteAll(fd.get(), bytes)) return error;
  if (::fsync(fd.get()) != 0) return LastError();
  return fd.close();
}

}  // namespace

fs::path TemporaryPathFor(const fs::path& file) {
  fs::path temp = file;
  temp += ".tmp";
  return temp;
}

std::error_code ReplaceFileContents(const fs::path& file, std::string_view bytes) {
  fs::path target = file;
  std::error_code ignored;
  if (fs::is_symlink(file, ignored)) {
    const fs::path resolved = fs::weakly_canonical(file, ignored);
    if (!ignored) target = resolved;
  }

  // Only a regular file of this user; a new one is private.
  struct stat st {};
  std::error_code refused;
  const bool exists = ExistingOwnFile(file, st, refused);
  if (refused) return refused;
  const mode_t mode = exists ? WithinUmask(st.st_mode & 07777) : 0600;

  const fs::path temp = TemporaryPathFor(target);
  // A stale temporary file from an earlier crash goes first; O_EXCL then
  // makes sure nothing (a link planted there) is written through.
  if (::unlink(temp.c_str()) != 0 && errno != ENOENT) return LastError();
  if (std::error_code error = WriteNewFile(temp, bytes, &mode)) {
    ::unlink(temp.c_str());
    return error;
  }
  if (::rename(temp.c_str(), target.c_str()) != 0) {
    const std::error_code error = LastError();
    ::unlink(temp.c_str());
    return error;
  }
  SyncDirectory(target.parent_path());
  return {};
}

}  // namespace pivdor
