// The serial settings text: what is accepted is a framing a UART can run, and
// it reads the same when written back in the plain form.
#include <string>

#include "core/port_settings.h"
#include "tests/fuzz/fuzz_input.h"

using namespace pivdor;

namespace {

std::string Written(const PortSettings& s) {
  const char* parity = "NOEMS";
  const char* stop = s.stopBits == StopBits::One ? "1" : s.stopBits == StopBits::Two ? "2" : "1.5";
  return std::to_string(s.baud) + "," + parity[static_cast<int>(s.parity)] + "," +
         std::to_string(s.dataBits) + "," + stop;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  const auto parsed = ParsePortSettings(text);
  // Trailing blanks never decide.
  FUZZ_CHECK(ParsePortSettings(text + "  ") == parsed);
  if (!parsed) return 0;
  FUZZ_CHECK(parsed->baud > 0);
  FUZZ_CHECK(parsed->dataBits >= 5 && parsed->dataBits <= 8);
  FUZZ_CHECK(parsed->stopBits != StopBits::OneAndHalf || parsed->dataBits == 5);
  FUZZ_CHECK(ParsePortSettings(Written(*parsed)) == parsed);
  return 0;
}
