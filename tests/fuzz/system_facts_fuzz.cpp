// What the running system reports: a kernel release and a meminfo text of
// any bytes parse without fault, and what comes back is consistent.
#include <string>

#include "core/system_facts.h"
#include "tests/fuzz/fuzz_input.h"

using namespace pivdor;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::FuzzInput input(data, size);
  const std::string release = input.text();
  const SystemVersion version = ParseKernelRelease(release);
  FUZZ_CHECK(!version.minor || version.major);
  FUZZ_CHECK(!version.major || *version.major >= 0);
  if (version.major) {
    FUZZ_CHECK(release.rfind(std::to_string(*version.major), 0) == 0 || release[0] == '0');
  }

  const std::string meminfo = input.rest();
  if (const auto bytes = ParseMemAvailable(meminfo)) {
    FUZZ_CHECK(*bytes % 1024 == 0);
    FUZZ_CHECK(meminfo.find("MemAvailable:") != std::string::npos);
  }
  const auto mode = DisplayModeOfPlatform(release);
  FUZZ_CHECK(mode.has_value() == !release.empty());
  return 0;
}
