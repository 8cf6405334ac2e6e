#include "core/atomic_file.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "core/file_descriptor.h"
#include "core/own_file.h"

namespace pivdor {
namespace {

namespace fs = std::filesystem;

std::uint64_t g_replacements = 0;

constexpr std::string_view kTemporaryMark = ".tmp";

fs::path FolderOf(const fs::path& target) {
  return target.has_parent_path() ? target.parent_path() : fs::path(".");
}

std::string TemporaryPrefix(const fs::path& target) {
  return "." + target.filename().string() + std::string(kTemporaryMark);
}

bool Digits(std::string_view s) {
  return !s.empty() && s.size() <= 9 && s.find_first_not_of("0123456789") == std::string_view::npos;
}

// The process id of a temporary name "<prefix>PID-N", 0 when the name is
// not one.
pid_t TemporaryOwner(std::string_view name, std::string_view prefix) {
  if (!name.starts_with(prefix)) return 0;
  name.remove_prefix(prefix.size());
  const auto dash = name.find('-');
  if (dash == std::string_view::npos || !Digits(name.substr(0, dash)) ||
      !Digits(name.substr(dash + 1))) {
    return 0;
  }
  return static_cast<pid_t>(std::stol(std::string(name.substr(0, dash))));
}

// The prefix of a temporary name of any file: ".NAME.tmp" for the last
// ".tmp" of a name starting with a dot; empty when there is none.
std::string AnyTemporaryPrefix(std::string_view name) {
  const auto mark = name.rfind(kTemporaryMark);
  if (!name.starts_with('.') || mark == std::string_view::npos || mark < 2) return {};
  return std::string(name.substr(0, mark + kTemporaryMark.size()));
}

fs::path NextTemporaryName(const fs::path& target) {
  static unsigned counter = 0;
  return FolderOf(target) /
         (TemporaryPrefix(target) + std::to_string(::getpid()) + "-" + std::to_string(++counter));
}

// A fresh private file that will become `target`: unnamed while written
// where the file system allows (a kill then leaves nothing), else created
// exclusively under a temporary name so that nothing else's file is ever
// truncated.
class Temporary {
 public:
  explicit Temporary(const fs::path& target) : target_(target) {
    fd_ = FileDescriptor(::open(FolderOf(target).c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600));
    if (fd_.valid()) return;
    for (int attempt = 0; attempt < 100; ++attempt) {
      name_ = NextTemporaryName(target);
      fd_ = FileDescriptor(
          ::open(name_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600));
      if (fd_.valid() || errno != EEXIST) break;
    }
    if (!fd_.valid()) {
      error_ = LastError();
      name_.clear();
    }
  }
  ~Temporary() {
    if (!name_.empty()) ::unlink(name_.c_str());
  }
  Temporary(const Temporary&) = delete;
  Temporary& operator=(const Temporary&) = delete;

  int fd() const { return fd_.get(); }
  std::error_code error() const { return error_; }

  // Synced, closed, named (when it was not) and renamed over the target.
  // An unnamed file meant for a name not taken yet is linked in at that
  // name at once, with no temporary name at all.
  std::error_code replaceTarget(bool targetExists) {
    if (::fsync(fd_.get()) != 0) return LastError();
    if (name_.empty()) {
      const std::string self = "/proc/self/fd/" + std::to_string(fd_.get());
      if (!targetExists &&
          ::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, target_.c_str(), AT_SYMLINK_FOLLOW) == 0) {
        ++g_replacements;
        return fd_.close();
      }
      for (int attempt = 0; attempt < 100 && name_.empty(); ++attempt) {
        const fs::path name = NextTemporaryName(target_);
        if (::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW) == 0) {
          name_ = name;
        } else if (errno != EEXIST) {
          return LastError();
        }
      }
      if (name_.empty()) return std::make_error_code(std::errc::file_exists);
    }
    if (std::error_code error = fd_.close()) return error;
    ++g_replacements;  // even a failed rename may have happened
    if (::rename(name_.c_str(), target_.c_str()) != 0) return LastError();
    name_.clear();
    return {};
  }

 private:
  fs::path target_;
  fs::path name_;  // empty while unnamed
  FileDescriptor fd_;
  std::error_code error_;
};

void SyncDirectory(const fs::path& target) {
  FileDescriptor fd(::open(FolderOf(target).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (fd.valid()) ::fsync(fd.get());
}

bool WriterIsGone(pid_t owner) {
  return owner == ::getpid() ? g_replacements == 0 : ::kill(owner, 0) != 0 && errno == ESRCH;
}

void RemoveIfLeftover(const fs::path& file, pid_t owner) {
  struct stat st {};
  if (owner > 0 && WriterIsGone(owner) && ::lstat(file.c_str(), &st) == 0 && IsOwnRegularFile(st)) {
    ::unlink(file.c_str());
  }
}

}  // namespace

std::error_code ReplaceFile(const fs::path& path, std::string_view bytes, FileMode mode) {
  struct stat old {};
  std::error_code refused;
  const bool exists = ExistingOwnFile(path, old, refused);
  if (refused) return refused;

  Temporary temp(path);
  if (temp.fd() < 0) return temp.error();
  if (std::error_code error = WriteAll(temp.fd(), bytes)) return error;
  mode_t perms = mode == FileMode::Keep && exists ? WithinUmask(old.st_mode & 07777) : 0600;
  if (mode == FileMode::Program) perms = 0755;
  if (::fchmod(temp.fd(), perms) != 0) return LastError();
  if (std::error_code error = temp.replaceTarget(exists)) return error;
  SyncDirectory(path);
  return {};
}

WriteOutcome WriteFileAtomically(const fs::path& path, std::string_view bytes, FileMode mode) {
  return ReplaceFile(path, bytes, mode) ? WriteOutcome::Failed : WriteOutcome::Written;
}

std::uint64_t FileReplacements() { return g_replacements; }

void RemoveLeftoverTemporaries(const fs::path& path) {
  const std::string prefix = TemporaryPrefix(path);
  std::error_code ec;
  for (fs::directory_iterator it(FolderOf(path), ec), end; !ec && it != end; it.increment(ec)) {
    RemoveIfLeftover(it->path(), TemporaryOwner(it->path().filename().string(), prefix));
  }
}

void RemoveLeftoverTemporariesIn(const fs::path& dir) {
  std::error_code ec;
  for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    const std::string prefix = AnyTemporaryPrefix(name);
    if (!prefix.empty()) RemoveIfLeftover(it->path(), TemporaryOwner(name, prefix));
  }
}

}  // namespace pivdor
