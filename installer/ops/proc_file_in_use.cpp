/*
 * Looks for a file by its device and inode in the numbered directories of proc_ that belong to the
 * effective user. Each such process is checked through its fd entries first and then through its
 * maps file, and the first match ends the search. An entry that cannot be read, as when a process
 * ends midway, counts as no match.
 */
#include "installer/ops/proc_file_in_use.h"

#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <sstream>

namespace pivdor::installer {
namespace {

namespace fs = std::filesystem;

bool IsNumber(const std::string& name) {
  return !name.empty() && name.find_first_not_of("0123456789") == std::string::npos;
}

bool MapsHold(const fs::path& maps, dev_t device, ino_t inode) {
  std::ifstream in(maps);
  std::string line;
  while (std::getline(in, line)) {
    const auto mapped = ParseMapsLine(line);
    if (mapped && mapped->device == device && mapped->inode == inode) return true;
  }
  return false;
}

}  // namespace

std::optional<MappedFile> ParseMapsLine(std::string_view line) {
  std::istringstream fields{std::string(line)};
  std::string range, perms, offset, dev;
  unsigned long long node = 0;
  if (!(fields >> range >> perms >> offset >> dev >> node) || node == 0) return std::nullopt;
  // The device is in hexadecimal: "fd:01" is major 253, minor 1, which makedev joins into the form
  // st_dev has.
  unsigned major = 0;
  unsigned minor = 0;
  if (std::sscanf(dev.c_str(), "%x:%x", &major, &minor) != 2) return std::nullopt;
  return MappedFile{makedev(major, minor), static_cast<ino_t>(node)};
}

bool ProcFileInUse::inUse(const fs::path& file) {
  struct stat target {};
  if (::stat(file.c_str(), &target) != 0) return false;
  const uid_t me = ::geteuid();
  std::error_code ec;
  for (fs::directory_iterator it(proc_, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string pid = it->path().filename();
    if (!IsNumber(pid)) continue;
    struct stat owner {};
    if (::stat(it->path().c_str(), &owner) != 0 || owner.st_uid != me) continue;
    std::error_code fdError;
    for (fs::directory_iterator fd(it->path() / "fd", fdError), fdEnd; !fdError && fd != fdEnd;
         fd.increment(fdError)) {
      struct stat open {};
      // stat follows the link in fd, so these numbers are those of the open file and not of the
      // link.
      if (::stat(fd->path().c_str(), &open) == 0 && open.st_dev == target.st_dev &&
          open.st_ino == target.st_ino) {
        return true;
      }
    }
    if (MapsHold(it->path() / "maps", target.st_dev, target.st_ino)) return true;
  }
  return false;
}

}  // namespace pivdor::installer
