/*
 * Names the installer's temporary files after the process that makes them and clears a folder of
 * those whose process has ended. The sweep reads the id back from each name, so the template and
 * its parser must change together.
 */
#include "installer/ops/installer_leftovers.h"

#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <set>
#include <string_view>

#include "core/atomic_file.h"
#include "core/own_file.h"

namespace pivdor::installer {
namespace fs = std::filesystem;
namespace {

constexpr std::string_view kPrefix = "~PVD";

// The process id of "~PVD<pid>-XXXXXX", 0 when the name is not one.
pid_t OwnerOf(std::string_view name) {
  if (!name.starts_with(kPrefix)) return 0;
  name.remove_prefix(kPrefix.size());
  const auto dash = name.find('-');
  // At most nine digits, so the id fits in an int, then a dash and exactly six characters: dash +
  // 7 in all.
  if (dash == 0 || dash == std::string_view::npos || dash > 9 || name.size() != dash + 7) return 0;
  pid_t pid = 0;
  for (const char c : name.substr(0, dash)) {
    if (c < '0' || c > '9') return 0;
    pid = pid * 10 + (c - '0');
  }
  return pid;
}

// Signal 0 only tests for existence. EPERM means another user's running process, so only ESRCH
// counts as gone.
bool Gone(pid_t pid) { return pid != ::getpid() && ::kill(pid, 0) != 0 && errno == ESRCH; }

}  // namespace

std::string InstallerTemporaryTemplate(const fs::path& dir) {
  return (dir / (std::string(kPrefix) + std::to_string(::getpid()) + "-XXXXXX")).string();
}

void RemoveInstallerLeftovers(const fs::path& dir) {
  static std::set<fs::path> swept;
  if (!swept.insert(dir.lexically_normal()).second) return;
  std::error_code ec;
  for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
    const pid_t owner = OwnerOf(it->path().filename().string());
    struct stat st {};
    if (owner > 0 && Gone(owner) && ::lstat(it->path().c_str(), &st) == 0 && IsOwnRegularFile(st)) {
      ::unlink(it->path().c_str());
    }
  }
  RemoveLeftoverTemporariesIn(dir);
}

}  // namespace pivdor::installer
