// The simulator's command line: any arguments give options or a reason,
// and the values taken are within their bounds.
#include <string>
#include <string_view>
#include <vector>

#include "tests/fuzz/fuzz_input.h"
#include "tools/modem/modem_options.h"

using namespace pivdor::modem;
using pivdor::fuzz::FuzzInput;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzInput in(data, size);
  std::vector<std::string> texts;
  while (!in.empty()) texts.push_back(in.text());
  // The views point into the strings of texts, so texts must be complete before this and stay
  // unchanged while args is used.
  const std::vector<std::string_view> args(texts.begin(), texts.end());

  const ParsedOptions parsed = ParseModemOptions(args);
  // Exactly one outcome holds: options with an empty error, or no options and a reason.
  FUZZ_CHECK(parsed.options.has_value() != !parsed.error.empty());
  if (parsed.options && !parsed.options->help) {
    FUZZ_CHECK(!parsed.options->link.empty());
    FUZZ_CHECK(parsed.options->script.delay >= Millis(0));
    FUZZ_CHECK(parsed.options->script.delay <= Millis(24 * 3600 * 1000));
  }
  for (const std::string& text : texts) {
    // Each text also goes straight to the value parsers, whatever ParseModemOptions made of it.
    // The upper bound is 86400000 ms, one day.
    if (const auto delay = ParseDelay(text)) {
      FUZZ_CHECK(*delay >= Millis(0) && *delay <= Millis(24 * 3600 * 1000));
    }
    static_cast<void>(ParseDialResults(text));
  }
  return 0;
}
