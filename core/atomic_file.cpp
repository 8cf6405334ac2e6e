#include "core/atomic_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <system_error>

#include "core/file_descriptor.h"

namespace pivdor {
namespace {

namespace fs = std::filesystem;

fs::path ResolveLink(const fs::path& path) {
  std::error_code ec;
  if (!fs::is_symlink(path, ec)) return path;
  const fs::path target = fs::read_symlink(path, ec);
  if (ec) return path;
  return target.is_absolute() ? target : path.parent_path() / target;
}

// A fresh file beside `target`, created exclusively so that nothing else's
// file is ever truncated.
int CreateTemporary(const fs::path& target, mode_t perms, fs::path& temp) {
  static unsigned counter = 0;
  const fs::path dir = target.has_parent_path() ? target.parent_path() : fs::path(".");
  for (int attempt = 0; attempt < 100; ++attempt) {
    temp = dir / ("." + target.filename().string() + ".tmp" + std::to_string(::getpid()) + "-" +
                  std::to_string(++counter));
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, perms);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  return -1;
}

void SyncDirectory(const fs::path& target) {
  const fs::path dir = target.has_parent_path() ? target.parent_path() : fs::path(".");
  const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

}  // namespace

WriteOutcome WriteFileAtomically(const fs::path& path, std::string_view bytes, FileMode mode) {
  const fs::path target = ResolveLink(path);
  struct stat old {};
  const bool exists = ::stat(target.c_str(), &old) == 0;
  if (exists && !S_ISREG(old.st_mode)) return WriteOutcome::Failed;

  const mode_t create_perms = mode == FileMode::OwnerOnly ? 0600 : 0666;
  fs::path temp;
  const int fd = CreateTemporary(target, create_perms, temp);
  if (fd < 0) return WriteOutcome::Failed;

  bool ok = !WriteAll(fd, bytes);
  if (ok && mode == FileMode::OwnerOnly) ok = ::fchmod(fd, 0600) == 0;
  if (ok && mode == FileMode::Keep && exists) ok = ::fchmod(fd, old.st_mode & 07777) == 0;
  ok = ok && ::fsync(fd) == 0;
  ok = (::close(fd) == 0) && ok;
  ok = ok && ::rename(temp.c_str(), target.c_str()) == 0;
  if (!ok) {
    ::unlink(temp.c_str());
    return WriteOutcome::Failed;
  }
  SyncDirectory(target);
  return WriteOutcome::Written;
}

}  // namespace pivdor
