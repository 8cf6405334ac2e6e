/*
 * Carries out the setup's file operations on DOS paths. Each path given goes through the drive map
 * first, and one that it cannot map ends the call with false, no value or an empty list. The only
 * state is the reference to that map, which must outlive the object.
 */
#include "installer/app/program/posix_setup_files.h"

#include <sys/stat.h>

#include <fstream>
#include <iterator>

#include "core/atomic_file.h"
#include "core/own_file.h"
#include "installer/ops/installer_leftovers.h"

namespace pivdor::installer {
namespace fs = std::filesystem;
namespace {

// No value means there is no regular file to open; an empty file gives an empty string, so the two
// stay distinct.
std::optional<std::string> Slurp(const fs::path& file) {
  std::error_code ec;
  if (!fs::is_regular_file(file, ec)) return std::nullopt;
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace

bool PosixSetupFiles::rename(const std::string& from, const std::string& to) {
  const auto source = drives_.toUnix(from);
  const auto target = drives_.toUnix(to);
  if (!source || !target) return false;
  std::error_code ec;
  struct stat st {};
  if (!fs::is_regular_file(*source, ec)) return false;
  // As for any write: never onto a link, another user's file, or (root) in
  // a folder another user can change.
  if (ExistingOwnFile(*target, st, ec); ec) return false;
  // An existing target is replaced, as POSIX rename does.
  fs::rename(*source, *target, ec);  // fails across file systems, as across drives
  return !ec;
}

std::optional<std::string> PosixSetupFiles::read(const std::string& file) {
  const auto path = drives_.toUnix(file);
  return path ? Slurp(*path) : std::nullopt;
}

std::optional<std::string> PosixSetupFiles::readStart(const std::string& file, std::size_t bytes) {
  const auto path = drives_.toUnix(file);
  std::error_code ec;
  if (!path || !fs::is_regular_file(*path, ec)) return std::nullopt;
  std::ifstream in(*path, std::ios::binary);
  if (!in) return std::nullopt;
  std::string start(bytes, '\0');
  in.read(start.data(), static_cast<std::streamsize>(bytes));
  // Cuts the buffer to what was read: 64 bytes asked of a 10-byte file give 10. The short read
  // sets the stream's fail bit, which is no error here.
  start.resize(static_cast<std::size_t>(in.gcount()));
  return start;
}

std::vector<std::string> PosixSetupFiles::list(const std::string& directory) {
  std::vector<std::string> names;
  const auto dir = drives_.toUnix(directory);
  if (!dir) return names;
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(*dir, ec)) {
    // The link test is needed as well, because is_regular_file follows links and would accept a
    // link to a file.
    if (entry.is_symlink(ec) || !entry.is_regular_file(ec)) continue;
    names.push_back(entry.path().filename().string());
  }
  return names;
}

bool PosixSetupFiles::remove(const std::string& file) {
  const auto path = drives_.toUnix(file);
  std::error_code ec;
  // symlink_status looks at the link itself, so a link to a directory can be removed while a real
  // directory is refused; fs::remove alone would delete an empty one.
  if (!path || fs::is_directory(fs::symlink_status(*path, ec))) return false;
  return fs::remove(*path, ec);
}

bool PosixSetupFiles::placeSelf(const std::string& file) {
  const auto target = drives_.toUnix(file);
  std::error_code ec;
  const fs::path self = fs::read_symlink("/proc/self/exe", ec);
  if (!target || ec) return false;
  // A target that does not exist yet compares as false, and the copy goes ahead.
  if (fs::equivalent(self, *target, ec)) return true;  // run from its own copy
  const auto bytes = Slurp(self);
  RemoveInstallerLeftovers(target->parent_path());
  return bytes && WriteFileAtomically(*target, *bytes, FileMode::Program) == WriteOutcome::Written;
}

}  // namespace pivdor::installer
