/*
 * Multiplies available blocks by the fragment size in 64 bits; a failed statvfs gives no value,
 * not zero.
 */
#include "installer/ops/statvfs_free_space.h"

#include <sys/statvfs.h>

namespace pivdor::installer {

std::optional<std::uint64_t> StatvfsFreeSpace::freeBytes(const std::filesystem::path& dir) {
  struct statvfs info {};
  if (::statvfs(dir.c_str(), &info) != 0) return std::nullopt;
  return static_cast<std::uint64_t>(info.f_bavail) * info.f_frsize;
}

}  // namespace pivdor::installer
