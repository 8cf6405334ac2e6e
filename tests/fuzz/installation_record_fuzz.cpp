// The installation record: whatever the file holds, it is read or refused,
// and what is read writes back to a record that reads the same.
#include <string>

#include "installer/app/installation_record.h"
#include "tests/fuzz/fuzz_input.h"

using namespace pivdor::installer;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  const auto record = ParseInstallationRecord(text);
  if (record) FUZZ_CHECK(ParseInstallationRecord(FormatInstallationRecord(*record)) == record);
  return 0;
}
