#pragma once
// The process's resident size, as the benchmarks that weigh a load report it.
#include <fstream>
#include <string>

namespace pivdor::bench {

// VmRSS of /proc/self/status in KiB; 0 when it cannot be read.
inline long ResidentKiB() {
  std::ifstream status("/proc/self/status");
  std::string key;
  while (status >> key) {
    long value = 0;
    if (key == "VmRSS:" && status >> value) return value;
  }
  return 0;
}

}  // namespace pivdor::bench
