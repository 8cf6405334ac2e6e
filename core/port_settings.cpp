/*
 * Turns the settings text into a framing by cutting it at its commas and giving each of the four
 * fields to a reader of its own. A reader returns nothing for a text it does not take, and one
 * such field refuses the whole text. The framing is built only after the ranges and the pairing of
 * stop bits with data bits have passed too.
 */
#include "core/port_settings.h"

#include <charconv>
#include <vector>

namespace pivdor {
namespace {

constexpr int kMaxBaud = 4'000'000;

// Empty fields are kept, so "9600,,8,1" gives four fields and "" gives one; the caller can rely on
// the count being the commas plus one.
std::vector<std::string_view> SplitAtCommas(std::string_view text) {
  std::vector<std::string_view> fields;
  for (;;) {
    const auto comma = text.find(',');
    fields.push_back(text.substr(0, comma));
    if (comma == std::string_view::npos) return fields;
    text.remove_prefix(comma + 1);
  }
}

std::optional<int> ReadNumber(std::string_view field) {
  // Nine digits at most, 999999999, always fit in an int.
  if (field.empty() || field.size() > 9) return std::nullopt;
  int value = 0;
  const auto [end, error] = std::from_chars(field.data(), field.data() + field.size(), value);
  // The whole field must be used up: "96OO" stops after 96 and is refused.
  if (error != std::errc() || end != field.data() + field.size()) return std::nullopt;
  return value;
}

std::optional<Parity> ReadParity(std::string_view field) {
  if (field.size() != 1) return std::nullopt;
  switch (field[0]) {
    case 'N':
    case 'n':
      return Parity::None;
    case 'O':
    case 'o':
      return Parity::Odd;
    case 'E':
    case 'e':
      return Parity::Even;
    case 'M':
    case 'm':
      return Parity::Mark;
    case 'S':
    case 's':
      return Parity::Space;
    default:
      return std::nullopt;
  }
}

std::optional<StopBits> ReadStopBits(std::string_view field) {
  // Compared as whole texts, not as numbers, so "1." and "1.50" are refused.
  if (field == "1") return StopBits::One;
  if (field == "1.5") return StopBits::OneAndHalf;
  if (field == "2") return StopBits::Two;
  return std::nullopt;
}

}  // namespace

std::optional<PortSettings> ParsePortSettings(std::string_view text) {
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  const auto fields = SplitAtCommas(text);
  if (fields.size() != 4) return std::nullopt;
  // from_chars takes no sign, but a leading '+' or '-' must not slip through.
  for (const auto field : fields) {
    if (field.empty() || field[0] == '+' || field[0] == '-') return std::nullopt;
  }

  const auto baud = ReadNumber(fields[0]);
  const auto parity = ReadParity(fields[1]);
  const auto dataBits = ReadNumber(fields[2]);
  const auto stopBits = ReadStopBits(fields[3]);
  if (!baud || *baud <= 0 || *baud > kMaxBaud || !parity || !dataBits || *dataBits < 5 ||
      *dataBits > 8 || !stopBits) {
    return std::nullopt;
  }
  if (*stopBits == StopBits::OneAndHalf && *dataBits != 5) return std::nullopt;
  return PortSettings{*baud, *parity, *dataBits, *stopBits};
}

}  // namespace pivdor
