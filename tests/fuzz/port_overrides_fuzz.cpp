// PIVDOR_PORTS: any text is read without harm; a value found is one entry's
// trimmed value, and an entry appended for a key no earlier entry names is
// the one found.
#include <string>

#include "core/port_overrides.h"
#include "core/text_codec.h"
#include "tests/fuzz/fuzz_input.h"

using namespace pivdor;
using pivdor::fuzz::FuzzInput;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzInput in(data, size);
  const std::string overrides = in.text();
  const std::string key = in.text();
  const std::string value = in.text();

  const std::string found = FindPortOverride(overrides, key);
  FUZZ_CHECK(found.size() <= overrides.size());
  FUZZ_CHECK(found.empty() || overrides.find(found) != std::string::npos);
  FUZZ_CHECK(found.find(';') == std::string::npos);
  if (!found.empty()) {
    FUZZ_CHECK(found.front() != ' ' && found.back() != ' ');
  }

  // A plain key and value (what the run script writes), after everything
  // else: found, unless an earlier entry names the key with an empty value.
  const bool plain = !key.empty() && key.find_first_of("=; \t\r\n\v\f") == std::string::npos &&
                     !value.empty() && value.find_first_of("; \t\r\n\v\f") == std::string::npos;
  if (plain && FindPortOverride(overrides, key).empty()) {
    const std::string appended = FindPortOverride(overrides + ";" + key + "=" + value, key);
    FUZZ_CHECK(appended == value || appended.empty());
    FUZZ_CHECK(FindPortOverride(overrides + "; " + UpperCase1252(key) + " = " + value + " ", key) ==
               appended);
  }
  return 0;
}
