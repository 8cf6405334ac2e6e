/*
 * Decides which folder holds the program's files, finds files in it and keeps the choice in one
 * process-wide object. The inputs are gathered from the process, resolved in order of preference
 * to an AppDirectory and stored with SetAppDirectory; until then GetAppDirectory answers with the
 * current directory. Resolving neither creates nor stores anything, and it asks about write access
 * only through the test passed in, so it can be run on made-up paths.
 */
#include "core/app_directory.h"

#include <unistd.h>

#include <cstdlib>
#include <system_error>
#include <utility>

#include "core/file_lookup.h"
#include "core/full_path.h"
#include "core/text_codec.h"
#include "core/trusted_path.h"

namespace pivdor {
namespace {

namespace fs = std::filesystem;

std::string Env(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

// Built on first use, so a caller running during static initialisation still gets a constructed
// object. References handed out earlier stay valid after SetAppDirectory and then show the new
// value.
AppDirectory& Global() {
  static AppDirectory dir;
  return dir;
}

}  // namespace

AppDirectory::AppDirectory() : AppDirectory(fs::path(".")) {}

// An empty data path is kept empty, because dataFile() reads that as having no data directory.
AppDirectory::AppDirectory(const fs::path& program, const fs::path& data)
    : program_(FullPath(program)), data_(data.empty() ? data : FullPath(data)) {}

std::string AppDirectory::shown() const {
  std::string text = UpperCaseUtf8(program_.string());
  // The root is already "/" and must not become "//".
  if (text.empty() || text.back() != '/') text += '/';
  return text;
}

fs::path AppDirectory::file(std::string_view name) const { return FindFileNoCase(program_, name); }

fs::path AppDirectory::dataFile(std::string_view name) const {
  fs::path own = file(name);
  std::error_code ec;
  if (fs::exists(own, ec) || data_.empty()) return own;
  const fs::path installed = FindFileNoCase(data_, name);
  return fs::exists(installed, ec) ? installed : own;
}

AppDirectory ResolveAppDirectory(const AppDirectoryInputs& in, const WritableTest& writable) {
  if (in.dirOption && !in.dirOption->empty()) return AppDirectory(*in.dirOption, in.dataDir);
  if (!in.pivdorHome.empty()) return AppDirectory(in.pivdorHome, in.dataDir);
  // An installed executable is ruled out before the writable test is asked, so root's write access
  // to a system folder makes no difference.
  if (!in.executableDir.empty() && !in.installed && writable(in.executableDir)) {
    return AppDirectory(in.executableDir, in.dataDir);
  }
  // Only absolute XDG paths count; a relative one is to be ignored.
  fs::path base = in.xdgDataHome;
  if (base.empty() || base.is_relative()) base = fs::path(in.home) / ".local" / "share";
  return AppDirectory(base / "pivdor", in.dataDir);
}

std::optional<fs::path> InstalledDataDir(const fs::path& executableDir) {
  // For example "/usr/bin" leads to "/usr/share/pivdorpr". A path with a trailing slash has an
  // empty filename and gives nothing.
  if (executableDir.empty() || executableDir.filename() != "bin") return std::nullopt;
  fs::path data = executableDir.parent_path() / "share" / "pivdorpr";
  std::error_code ec;
  if (!fs::is_directory(data, ec)) return std::nullopt;
  return data;
}

AppDirectoryInputs AppDirectoryInputsFromProcess(const std::string& dirOption,
                                                 fs::path buildDataDir) {
  AppDirectoryInputs in;
  std::error_code ec;
  const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  // If the link cannot be read the folder stays empty, which both InstalledDataDir and
  // ResolveAppDirectory take as unknown and pass over.
  if (!ec) in.executableDir = exe.parent_path();
  std::optional<fs::path> installed = InstalledDataDir(in.executableDir);
  in.installed = installed.has_value();
  in.dataDir = installed ? std::move(*installed) : std::move(buildDataDir);
  if (!dirOption.empty()) in.dirOption = fs::path(dirOption);
  in.pivdorHome = Env("PIVDOR_HOME");
  in.xdgDataHome = Env("XDG_DATA_HOME");
  in.home = Env("HOME");
  return in;
}

// Creating a file in a folder needs search permission as well as write permission.
bool IsWritableDirectory(const fs::path& dir) { return ::access(dir.c_str(), W_OK | X_OK) == 0; }

void CreateAppDirectory(const AppDirectory& dir) {
  std::error_code ec;
  if (fs::exists(dir.path(), ec)) return;
  if (::geteuid() == 0 && !CheckTrustedFolderFor(dir.path()).trusted()) return;
  fs::create_directories(dir.path(), ec);
  // Reached only for a folder made here: one that already existed keeps its mode. Parents created
  // on the way keep the mode the umask gave them.
  if (!ec) fs::permissions(dir.path(), fs::perms::owner_all, ec);
}

std::optional<std::string> ReadOnlyDirectoryNotice(const fs::path& dir) {
  if (::geteuid() != 0) return std::nullopt;
  const PathTrust trust = CheckTrustedPath(dir);
  if (trust.trusted()) return std::nullopt;
  return "the program directory " + dir.string() + " is used read-only, as " + trust.reason() +
         ": nothing is saved there";
}

void SetAppDirectory(AppDirectory dir) { Global() = std::move(dir); }

const AppDirectory& GetAppDirectory() { return Global(); }

}  // namespace pivdor
