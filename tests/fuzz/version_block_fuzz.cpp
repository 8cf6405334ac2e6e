// Version blocks found inside any file: parsing never reads past the bytes,
// a block that parses encodes back to the same bytes, and the queries and
// the version comparison take anything.
#include "core/version_block.h"
#include "installer/ops/version_library.h"
#include "tests/fuzz/fuzz_input.h"

using namespace pivdor;
using namespace pivdor::installer;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);

  if (const auto found = FindVersionBlock(bytes)) {
    const auto block = ParseVersionBlock(*found);
    FUZZ_CHECK(block.has_value());
    const auto again = EncodeVersionBlock(*block);
    FUZZ_CHECK(again.has_value() && *again == *found);
    VerQueryValue(*found, "\\VarFileInfo\\Translation");
    VerQueryValue(*found, "\\StringFileInfo\\040904E4\\FileVersion");
  }
  // A block of the fuzzer's own texts comes back as it was written.
  pivdor::fuzz::FuzzInput input(data, size);
  VersionTable table{"040904E4", {}};
  const std::string a = input.text();
  const std::string b = input.text();
  table.entries.emplace_back(a, b);
  if (const auto encoded = EncodeVersionBlock(VersionBlock{{table}})) {
    const auto value = VerQueryValue(*encoded, "\\StringFileInfo\\040904E4\\" + a);
    if (a.find('\\') == std::string::npos) FUZZ_CHECK(value && *value == b);
  }
  // Comparing is a total order: antisymmetric and reflexive.
  const int ab = CompareVersions(a, b);
  FUZZ_CHECK(ab == -CompareVersions(b, a));
  FUZZ_CHECK(CompareVersions(a, a) == 0);
  return 0;
}
