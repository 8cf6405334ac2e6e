#include "log/call_log_entry.h"

#include <cctype>

namespace pivdor {
namespace {

// The leading number of a text, as Basic's Val reads it: blanks skipped, an
// optional sign, digits with an optional decimal point; no number is 0.
double LeadingValue(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
  double sign = 1;
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) sign = text[i++] == '-' ? -1 : 1;
  double value = 0;
  for (; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])); ++i) {
    value = value * 10 + (text[i] - '0');
  }
  if (i < text.size() && text[i] == '.') {
    double scale = 0.1;
    for (++i; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])); ++i) {
      value += (text[i] - '0') * scale;
      scale /= 10;
    }
  }
  return sign * value;
}

}  // namespace

std::string PadCounter(std::string_view text) {
  if (LeadingValue(text) >= 10) return std::string(text);
  std::string padded = "0";
  if (!text.empty()) padded += text.back();
  return padded;
}

std::string PadLogNumber(std::string_view number) {
  std::string padded(number.substr(0, kLogNumberWidth));
  padded.resize(kLogNumberWidth, ' ');
  return padded;
}

std::string CallLogEntry::line() const {
  const std::string date = FormatLongDate(loggedAt);
  std::string text;
  text.reserve(64 + recipient.size());
  text += date.size() >= 11 ? date.substr(date.size() - 11) : date;
  text += ' ';
  text += date.substr(0, 2);
  text += "  ";
  text += FormatClockTime(loggedAt);
  text += "  ";
  text += PadCounter(hours) + ':' + PadCounter(minutes) + ':' + PadCounter(seconds);
  text += "  ";
  text += PadLogNumber(number);
  text += ' ';
  text += recipient;
  // Any field, not just the recipient: a line break anywhere would split
  // the entry and shift every later line's columns.
  for (char& c : text) {
    if (c == '\r' || c == '\n') c = ' ';
  }
  return text;
}

}  // namespace pivdor
