#include "ui/common/field_text.h"

#include <algorithm>

namespace pivdor {

std::string WithoutControls(std::string_view text) {
  std::string out;
  for (char c : text) {
    const auto u = static_cast<unsigned char>(c);
    if (u >= 0x20 && u != 0x7F) out += c;
  }
  return out;
}

std::string LimitEdit(std::string_view before, std::string_view after, int maxLength, int& caret) {
  std::size_t prefix = 0;
  const std::size_t shorter = std::min(before.size(), after.size());
  while (prefix < shorter && before[prefix] == after[prefix]) ++prefix;
  std::size_t suffix = 0;
  while (suffix < shorter - prefix &&
         before[before.size() - 1 - suffix] == after[after.size() - 1 - suffix]) {
    ++suffix;
  }
  std::string inserted = WithoutControls(after.substr(prefix, after.size() - prefix - suffix));
  const std::size_t kept = prefix + suffix;  // what the edit left of `before`
  if (maxLength > 0) {
    const std::size_t room = kept >= static_cast<std::size_t>(maxLength)
                                 ? 0
                                 : static_cast<std::size_t>(maxLength) - kept;
    if (inserted.size() > room) inserted.resize(room);
  }
  caret = static_cast<int>(prefix + inserted.size());
  std::string result(before.substr(0, prefix));
  result += inserted;
  result += before.substr(before.size() - suffix);
  return result;
}

}  // namespace pivdor
