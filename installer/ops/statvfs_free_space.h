#pragma once
// Free space by statvfs: the blocks an unprivileged user may still fill.
#include "installer/ops/ops_services.h"

namespace pivdor::installer {

class StatvfsFreeSpace : public FreeSpace {
 public:
  std::optional<std::uint64_t> freeBytes(const std::filesystem::path& dir) override;
};

}  // namespace pivdor::installer
