/*
 * Replaces a file by writing a temporary one beside it, syncing it and renaming it over the
 * target. The temporary's name carries the process id, which lets the start-up clean-up tell an
 * abandoned file from one still being written. Both paths resolve links and build the name prefix
 * with the same helpers, so they agree on where temporaries lie. The count of replacements is
 * process-wide and has no locking.
 */
#include "core/atomic_file.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <system_error>

#include "core/file_descriptor.h"
#include "core/own_file.h"

namespace pivdor {
namespace {

namespace fs = std::filesystem;

std::uint64_t g_replacements = 0;

// Follows links by hand because rename would replace the link itself. A relative target is taken
// from the link's own directory, and 40 steps bound a loop of links.
fs::path ResolveLink(const fs::path& path) {
  fs::path resolved = path;
  std::error_code ec;
  for (int depth = 0; depth < 40 && fs::is_symlink(resolved, ec); ++depth) {
    const fs::path target = fs::read_symlink(resolved, ec);
    if (ec) break;
    resolved = target.is_absolute() ? target : resolved.parent_path() / target;
  }
  return resolved;
}

std::string TemporaryPrefix(const fs::path& target) {
  return "." + target.filename().string() + ".tmp";
}

// The process id of a temporary name "<prefix>PID-N", 0 when the name is
// not one.
pid_t TemporaryOwner(std::string_view name, std::string_view prefix) {
  if (!name.starts_with(prefix)) return 0;
  name.remove_prefix(prefix.size());
  const auto dash = name.find('-');
  // At most nine digits are accepted, so the conversion below cannot overflow. The part after the
  // dash is only checked, never converted, and may be longer.
  if (dash == 0 || dash == std::string_view::npos || dash + 1 == name.size() || dash > 9) return 0;
  const auto digits = [](std::string_view s) {
    return s.find_first_not_of("0123456789") == std::string_view::npos;
  };
  if (!digits(name.substr(0, dash)) || !digits(name.substr(dash + 1))) return 0;
  return static_cast<pid_t>(std::stol(std::string(name.substr(0, dash))));
}

// A fresh file beside `target`, created exclusively so that nothing else's
// file is ever truncated.
int CreateTemporary(const fs::path& target, mode_t perms, fs::path& temp) {
  static unsigned counter = 0;
  const fs::path dir = target.has_parent_path() ? target.parent_path() : fs::path(".");
  for (int attempt = 0; attempt < 100; ++attempt) {
    temp = dir /
           (TemporaryPrefix(target) + std::to_string(::getpid()) + "-" + std::to_string(++counter));
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, perms);
    // Only a name already taken is worth another try with the next counter value; other errors
    // would repeat.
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
  std::error_code refused;
  const bool exists = ExistingOwnFile(path, old, refused);
  if (refused) return WriteOutcome::Failed;

  fs::path temp;
  // Starts private, so the contents are not exposed before the final mode is set.
  const int fd = CreateTemporary(target, 0600, temp);
  if (fd < 0) return WriteOutcome::Failed;

  bool ok = !WriteAll(fd, bytes);
  if (ok && mode == FileMode::OwnerOnly) ok = ::fchmod(fd, 0600) == 0;
  if (ok && mode == FileMode::Keep && exists) {
    ok = ::fchmod(fd, WithinUmask(old.st_mode & 07777)) == 0;
  }
  ok = ok && ::fsync(fd) == 0;
  // close stands first so that it runs even after an earlier failure; its own error also counts.
  ok = (::close(fd) == 0) && ok;
  ok = ok && ::rename(temp.c_str(), target.c_str()) == 0;
  ++g_replacements;  // even a failed rename may have happened
  if (!ok) {
    ::unlink(temp.c_str());
    return WriteOutcome::Failed;
  }
  SyncDirectory(target);
  return WriteOutcome::Written;
}

std::uint64_t FileReplacements() { return g_replacements; }

void RemoveLeftoverTemporaries(const fs::path& path) {
  const fs::path target = ResolveLink(path);
  const fs::path dir = target.has_parent_path() ? target.parent_path() : fs::path(".");
  const std::string prefix = TemporaryPrefix(target);
  std::error_code ec;
  for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    const pid_t owner = TemporaryOwner(name, prefix);
    // Zero must not reach kill, where it would mean the caller's whole process group.
    if (owner <= 0) continue;
    // Signal 0 only probes. ESRCH alone proves the process gone; EPERM means it runs under another
    // user. Probing our own id would always succeed, so the replacement count decides there.
    const bool gone =
        owner == ::getpid() ? g_replacements == 0 : ::kill(owner, 0) != 0 && errno == ESRCH;
    struct stat st {};
    // lstat, so that a link bearing such a name is judged as a link and not by what it points to.
    if (gone && ::lstat(it->path().c_str(), &st) == 0 && IsOwnRegularFile(st)) {
      ::unlink(it->path().c_str());
    }
  }
}

}  // namespace pivdor
