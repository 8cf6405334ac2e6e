#pragma once
// The running Linux system's facts: the kernel's name and release from
// uname, MemAvailable of /proc/meminfo, and this process's free share of its
// open-file limit (the descriptors in /proc/self/fd against the soft
// RLIMIT_NOFILE): a desktop program that runs out of descriptors can open no
// file, socket or window connection any more. (The system-wide
// /proc/sys/fs/file-nr has no real maximum and would always show 100 %.)
//
// The display mode is the toolkit's to know: its side passes a source.
// Nothing here blocks: a path that is not a regular file is not read.
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "core/system_facts.h"

namespace pivdor {

struct SystemFactSources {
  std::filesystem::path meminfo = "/proc/meminfo";
  // The display mode, e.g. DisplayModeOfPlatform of the toolkit's platform
  // name; without one the mode is unknown.
  std::function<std::optional<std::string>()> displayMode;
};

class PosixSystemFactsReader : public SystemFactsReader {
 public:
  explicit PosixSystemFactsReader(SystemFactSources sources = {});
  SystemFacts read() override;

  // True when this program was built with CMAKE_BUILD_TYPE=Debug.
  static bool DebugBuild();

 private:
  SystemFactSources sources_;
};

// Each fact on its own, for callers that need only one (the installer's
// version check) and for tests.
struct KernelIdentity {
  std::optional<std::string> name;
  SystemVersion version;
};
KernelIdentity ReadKernelIdentity();
std::optional<std::uint64_t> ReadFreeMemory(const std::filesystem::path& meminfo);
// This process's open descriptors against its soft open-file limit; absent
// when either cannot be read or the limit is unlimited.
std::optional<int> ReadFreeOpenFilePercent();

}  // namespace pivdor
