#pragma once
// Whether a running program has a file open or mapped, from /proc: the
// open descriptors and the memory maps of this user's processes (other
// users' are unreadable, and their programs are not ours to replace).
#include <string>

#include "installer/ops/ops_services.h"

namespace pivdor::installer {

class ProcFileInUse : public FileInUse {
 public:
  // `proc` is the proc file system's mount point, "/proc" but in tests.
  explicit ProcFileInUse(std::string proc = "/proc") : proc_(std::move(proc)) {}
  bool inUse(const std::filesystem::path& file) override;

 private:
  std::string proc_;
};

}  // namespace pivdor::installer
