#pragma once
// Whether a running program has a file open or mapped, from /proc: the
// open descriptors and the memory maps of this user's processes (other
// users' are unreadable, and their programs are not ours to replace).
#include <sys/types.h>

#include <optional>
#include <string>
#include <string_view>

#include "installer/ops/ops_services.h"

namespace pivdor::installer {

// The file a line of /proc/PID/maps maps ("start-end perms offset
// major:minor inode path"), by device and inode, which survive a rename;
// nothing for an anonymous mapping (inode 0) or a line that is not one.
struct MappedFile {
  dev_t device;
  ino_t inode;
};
std::optional<MappedFile> ParseMapsLine(std::string_view line);

class ProcFileInUse : public FileInUse {
 public:
  // `proc` is the proc file system's mount point, "/proc" but in tests.
  explicit ProcFileInUse(std::string proc = "/proc") : proc_(std::move(proc)) {}
  bool inUse(const std::filesystem::path& file) override;

 private:
  std::string proc_;
};

}  // namespace pivdor::installer
