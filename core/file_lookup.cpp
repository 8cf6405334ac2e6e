#include "core/file_lookup.h"

#include <string>
#include <system_error>

namespace pivdor {
namespace {

namespace fs = std::filesystem;

// ASCII letters only: names on disk are UTF-8, where folding single bytes
// above 0x7F would match unrelated characters.
bool EqualNoCaseAscii(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    auto fold = [](char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 0x20) : c; };
    if (fold(a[i]) != fold(b[i])) return false;
  }
  return true;
}

}  // namespace

fs::path FindFileNoCase(const fs::path& dir, std::string_view name) {
  fs::path exact = dir / fs::path(name);
  std::error_code ec;
  if (fs::exists(fs::symlink_status(exact, ec))) return exact;

  std::string best;
  for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string candidate = it->path().filename().string();
    if (EqualNoCaseAscii(candidate, name) && (best.empty() || candidate < best)) best = candidate;
  }
  return best.empty() ? exact : dir / best;
}

}  // namespace pivdor
