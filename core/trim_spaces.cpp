/*
 * Trims by finding the first and last characters to keep and returning a view into the caller's
 * text, which must outlive the result.
 */
#include "core/trim_spaces.h"

namespace pivdor {

std::string_view TrimSpaces(std::string_view text) { return TrimAny(text, " \t\r\n\v\f"); }

std::string_view TrimAny(std::string_view text, std::string_view blanks) {
  const auto first = text.find_first_not_of(blanks);
  if (first == std::string_view::npos) return {};
  // A kept character exists here, so the second search succeeds: " ab " gives positions 1 and 2,
  // length 2.
  return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

}  // namespace pivdor
