#include "core/post_dial_wait.h"

#include <algorithm>
#include <cctype>

namespace pivdor {
namespace {

bool IsToneDigit(char c) {
  return std::isdigit(static_cast<unsigned char>(c)) || c == '*' || c == '#' ||
         (c >= 'A' && c <= 'D');
}

}  // namespace

Millis PostDialWait(const std::string& dialCommand) {
  std::string_view rest = dialCommand;
  if (rest.size() >= 2 && (rest.substr(0, 2) == "AT" || rest.substr(0, 2) == "at")) {
    rest.remove_prefix(2);
  }
  if (!rest.empty() && (rest.front() == 'D' || rest.front() == 'd')) rest.remove_prefix(1);

  Millis dialling = kDialToneWait;
  bool pulse = false;
  for (const char raw : rest) {
    const char c = static_cast<char>(std::toupper(static_cast<unsigned char>(raw)));
    if (c == 'T') {
      pulse = false;
    } else if (c == 'P') {
      pulse = true;
    } else if (c == ',') {
      dialling += kCommaPause;
    } else if (c == 'W') {
      dialling += kDialToneWait;  // a second dial tone, waited for as the first
    } else if (pulse && std::isdigit(static_cast<unsigned char>(c))) {
      const int pulses = c == '0' ? 10 : c - '0';
      dialling += kPulse * pulses + kBetweenPulseDigits;
    } else if (!pulse && IsToneDigit(c)) {
      dialling += kToneDigit;
    }
    // Anything else (blanks, ';', '^' of a carrier code the rules kept) takes
    // no time of its own; a pulse modem skips '*' and '#'.
  }
  return std::max(kPostDialWait, dialling + kPostDialMargin);
}

}  // namespace pivdor
