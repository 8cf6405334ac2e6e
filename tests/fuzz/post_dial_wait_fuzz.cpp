// The post-dial wait of any dial command line (the dial string comes from
// the user's text and hand-edited settings): never shorter than the short
// numbers' wait, never longer than the slowest thing each character can
// stand for, and never shorter for a longer line.
#include <algorithm>
#include <string>

#include "core/post_dial_wait.h"
#include "tests/fuzz/fuzz_input.h"

using namespace pivdor;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string command(reinterpret_cast<const char*>(data), size);
  const Millis wait = PostDialWait(command);
  FUZZ_CHECK(wait >= kPostDialWait);
  // A pulse 0 (1.75 s) is the slowest digit; a comma or W pauses 2 s.
  const Millis slowest = std::max({kCommaPause, kDialToneWait, kPulse * 10 + kBetweenPulseDigits});
  FUZZ_CHECK(wait <= kDialToneWait + slowest * static_cast<long>(size) + kPostDialMargin);
  FUZZ_CHECK(PostDialWait(command + "0") >= wait);
  return 0;
}
