/*
 * Chooses a folder from an environment variable, or else a default under the home directory.
 * Relative paths are ignored, and for root the variable's folder and HOME must also pass the
 * trusted-folder check. When HOME is turned down, the user database is asked.
 */
#include "installer/ops/xdg_folders.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>

#include "core/trusted_path.h"

namespace pivdor::installer {
namespace fs = std::filesystem;
namespace {

// Not yet made is fine where the folder it would be made in is safe.
bool RootMayWrite(const fs::path& folder) {
  return ::geteuid() != 0 || CheckTrustedFolderFor(folder).trusted();
}

fs::path Home() {
  const char* home = std::getenv("HOME");
  if (home != nullptr && *home == '/' && RootMayWrite(home)) return home;
  // Looked up by effective user, so under sudo this is root's entry, not the caller's.
  const passwd* entry = ::getpwuid(::geteuid());
  if (entry != nullptr && entry->pw_dir != nullptr && *entry->pw_dir == '/') return entry->pw_dir;
  return home != nullptr && *home == '/' && ::geteuid() != 0 ? fs::path(home) : fs::path("/root");
}

}  // namespace

fs::path UserFolder(const char* variable, const char* fallback) {
  const char* set = std::getenv(variable);
  if (set != nullptr && *set == '/' && RootMayWrite(set)) return set;
  return Home() / fallback;
}

}  // namespace pivdor::installer
