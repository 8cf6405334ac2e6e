// The settings file's [Setup] SystemDirectory, which names the folder the
// dialer loads its control libraries from: whatever it says, the check of
// that folder ends, and a folder it finds safe is an absolute path with no
// "." or ".." level, the real path a library is then opened by.
#include <string>

#include "core/profile_file.h"
#include "core/system_directory.h"
#include "core/trusted_path.h"
#include "tests/fuzz/fuzz_input.h"

using namespace pivdor;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const ProfileFile file =
      ProfileFile::Parse(std::string_view(reinterpret_cast<const char*>(data), size));
  const auto dir = file.find(kSetupSection, kSystemDirectoryKey);
  if (!dir || dir->empty()) return 0;
  const PathTrust trust = CheckTrustedPath(*dir);
  FUZZ_CHECK(!trust.reason().empty());
  if (!trust.trusted()) return 0;
  FUZZ_CHECK(trust.where.is_absolute());
  for (const auto& level : trust.where) FUZZ_CHECK(level != "." && level != "..");
  return 0;
}
