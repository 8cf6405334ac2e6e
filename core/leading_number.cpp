/*
 * Reads integers from text in two ways: one takes the number the text starts with and clamps it,
 * the other accepts the text as a whole or returns nothing. Both add up digits in a long long so
 * that a value too big for int can be noticed.
 */
#include "core/leading_number.h"

#include <climits>

namespace pivdor {
namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

int LeadingNumber(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && IsBlank(text[i])) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
  long long value = 0;
  for (; i < text.size() && IsDigit(text[i]); ++i) {
    value = value * 10 + (text[i] - '0');
    // Stopping one above INT_MAX leaves room for INT_MIN once the sign is applied, and keeps long
    // digit runs from overflowing value.
    if (value > static_cast<long long>(INT_MAX) + 1) value = static_cast<long long>(INT_MAX) + 1;
  }
  if (negative) value = -value;
  if (value > INT_MAX) return INT_MAX;
  if (value < INT_MIN) return INT_MIN;
  return static_cast<int>(value);
}

std::optional<int> WholeNumber(std::string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  if (text.empty()) return std::nullopt;
  long long value = 0;
  for (char c : text) {
    if (!IsDigit(c)) return std::nullopt;
    value = value * 10 + (c - '0');
    // Checked at each digit, so value cannot outgrow long long.
    if (value > INT_MAX) return std::nullopt;
  }
  return static_cast<int>(value);
}

}  // namespace pivdor
