// The settings file: any bytes load; a save reads back as it was written; a
// written key reads back as written and leaves every other key as it was.
#include <optional>
#include <string>
#include <vector>

#include "core/profile_file.h"
#include "core/text_codec.h"
#include "tests/fuzz/fuzz_input.h"

using namespace pivdor;
using pivdor::fuzz::FuzzInput;

namespace {

std::string_view Trim(std::string_view s) {
  const auto first = s.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  return s.substr(first, s.find_last_not_of(" \t") - first + 1);
}

// The value a reader gets back for a value written as given.
std::string ReadBack(std::string_view written) {
  std::string_view v = Trim(written.substr(0, written.find_first_of("\r\n")));
  if (v.size() >= 2 && v.front() == v.back() && (v.front() == '"' || v.front() == '\'')) {
    v = v.substr(1, v.size() - 2);
  }
  return std::string(v);
}

bool SameName(std::string_view a, std::string_view b) { return EqualNoCase1252(Trim(a), Trim(b)); }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzInput in(data, size);
  ProfileFile file = ProfileFile::Parse(in.text());
  const std::string saved = file.text();
  FUZZ_CHECK(ProfileFile::Parse(saved).text() == saved);

  // Every write below, done at once as a save does it, leaves the same bytes.
  std::vector<ProfileEntry> entries;
  ProfileFile atOnce = file;

  while (!in.empty()) {
    const std::string section = in.text();
    const std::string key = in.text();
    const std::string value = in.text();
    // Another key, looked at before and after the write.
    const std::string otherSection = in.text();
    const std::string otherKey = in.text();
    const std::optional<std::string> other = file.find(otherSection, otherKey);

    entries.push_back({section, key, value});
    const std::string before = file.text();
    if (!file.set(section, key, value)) {
      FUZZ_CHECK(file.text() == before);
      continue;
    }
    const ProfileFile reread = ProfileFile::Parse(file.text());
    FUZZ_CHECK(reread.text() == file.text());
    FUZZ_CHECK(file.find(section, key) == ReadBack(value));
    FUZZ_CHECK(reread.find(section, key) == ReadBack(value));
    if (!(SameName(section, otherSection) && SameName(key, otherKey))) {
      FUZZ_CHECK(file.find(otherSection, otherKey) == other);
      FUZZ_CHECK(reread.find(otherSection, otherKey) == other);
    }
  }
  atOnce.setAll(entries);
  FUZZ_CHECK(atOnce.text() == file.text());
  return 0;
}
