/*
 * Builds a modem dial string from free text in three stages: cleaning, calling rules, access code.
 * ComposeDialString drives them on one working string, which each stage rewrites in place, and
 * keeps the cleaned text for the log before a rule touches it. The order matters: the rules test
 * the first characters and the length, so the access code may go in front only after them. Length
 * is checked twice, on the cleaned number and on the finished string, because the settings can add
 * to it.
 */
#include "core/dial_rules.h"

#include <cmath>
#include <initializer_list>

namespace pivdor {

namespace {

// A plain comparison accepts negative char values, such as bytes above 127 where char is signed;
// std::isdigit would be undefined for them.
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The leading numeric part of a setting: blanks, a sign, digits with an
// optional decimal point; text that does not start with a number reads as 0.
double LeadingNumber(std::string_view text) {
  size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
  double sign = 1;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
    if (text[i] == '-') sign = -1;
    ++i;
  }
  double value = 0;
  // Summed as a double, so hundreds of digits end in infinity instead of overflowing. The loop
  // stops at the first other character: "6 s" reads as 6.
  for (; i < text.size() && IsDigit(text[i]); ++i) value = value * 10 + (text[i] - '0');
  if (i < text.size() && text[i] == '.') {
    double scale = 0.1;
    for (++i; i < text.size() && IsDigit(text[i]); ++i, scale /= 10) {
      value += (text[i] - '0') * scale;
    }
  }
  return sign * value;
}

// Nearest whole number, an exact half going to the even neighbour.
double RoundHalfEven(double x) {
  // Rounding down also for negative values keeps diff from 0 up to 1: for -0.5, low is -1 and diff
  // 0.5, and the odd low gives 0.
  double low = std::floor(x);
  double diff = x - low;
  if (diff > 0.5) return low + 1;
  if (diff < 0.5) return low;
  // 2.5 becomes 2 and 3.5 becomes 4.
  return std::fmod(low, 2) == 0 ? low : low + 1;
}

// Needs a non-empty number, as substr(1) throws on an empty one. The result is a view into number
// and must be used before number changes.
std::string_view Rest(std::string_view number) { return number.substr(1); }

// Builds into a string of its own, so callers may assign the result to a string that is also one
// of the parts.
std::string Concat(std::initializer_list<std::string_view> parts) {
  std::string out;
  for (std::string_view part : parts) out += part;
  return out;
}

// The card number after its pause; a negative pause leaves it out.
void AddCardPart(std::string& number, const Settings& settings) {
  if (settings.CardNumber.empty()) return;
  std::optional<int> commas = CardPauseCommas(settings.CreditCardPause);
  if (!commas) return;
  // CardPauseCommas returns at most the length of PauseCommas, so the cut cannot fall short of the
  // count.
  number += PauseCommas.substr(0, *commas);
  number += settings.CardNumber;
}

void AddAccessCode(std::string& number, const Settings& settings) {
  // Without a code the pause option adds no comma either.
  if (settings.OutsideAccessCode.empty()) return;
  number = Concat({settings.OutsideAccessCode, settings.PauseOption ? "," : "", number});
}

// The calling rules on a cleaned number; false when it is too short to dial.
bool ApplyRules(std::string& number, CallMode mode, const Settings& s) {
  const std::string& ldp = s.LongDistancePrefix;
  const std::string& area = s.AreaCode;
  if (!number.empty()) {
    // A leading code returns before the length check and the mode are looked at, so "+12" passes
    // as 130512.
    switch (number.front()) {
      case '+':
        number = Concat({ldp, area, Rest(number)});
        return true;
      case '%':
        number = Concat({ldp, Rest(number)});
        return true;
      case '@':
        number = Concat({area, Rest(number)});
        return true;
      case '^':
        number = Concat({s.LongDistanceCarrier, Rest(number)});
        AddCardPart(number, s);
        return true;
      default:
        break;
    }
  }
  // Goes first so that 1-305-555-1234 and 305-555-1234 meet the same rules. The length check comes
  // after it: 1555123 leaves six digits and is refused.
  if (number.starts_with('1')) number.erase(0, 1);
  if (number.size() < 7) return false;
  // Compares at most three characters of the setting, so an area code shorter than three never
  // matches. It may leave fewer than seven digits: 3051234 becomes 1234.
  if (number.substr(0, 3) == std::string_view(area).substr(0, 3)) number.erase(0, 3);

  bool card_call = false;
  if (number.size() == 7) {
    if (mode == CallMode::CCard) {
      number = Concat({area, number});
      card_call = true;
    } else if (mode == CallMode::Local) {
      switch (s.LocalOption) {
        case 0:
          number = Concat({ldp, number});
          break;
        case 1:
          number = Concat({area, number});
          break;
        case 2:
          number = Concat({ldp, area, number});
          break;
        // Another value, such as kNoChoice, leaves the seven digits as they are.
        default:
          break;
      }
    }
  } else if (number.starts_with("800")) {
    // Tested ahead of the card rules, so an 800 number never becomes a card call here.
    if (s.UsePrefixOn800) number = Concat({ldp, number});
  } else if (std::string_view(number).substr(0, 3) != area && !s.UseCardCodes &&
             mode != CallMode::CCard) {
    // This test uses the whole area setting, unlike the three characters above. With area 305,
    // 30530512345 has become 30512345, matches, and gets no prefix.
    number = Concat({ldp, number});
  } else if (s.UseCardCodes || mode == CallMode::CCard) {
    // The number is longer or shorter than seven digits here, so no area code is added, unlike for
    // a seven-digit card call.
    card_call = true;
  }
  if (card_call) {
    number = Concat({s.LongDistanceCarrier, number});
    AddCardPart(number, s);
  }
  return true;
}

}  // namespace

std::string CleanDialText(std::string_view text) {
  std::string out;
  for (char c : text) {
    if (IsDigit(c)) {
      out += c;
      continue;
    }
    switch (c) {
      case '%':
      case '@':
      case '^':
      case '+':
      case ',':
      case '#':
      case '!':
        out += c;
        break;
      case '*':
        out += ',';
        break;
      default:
        break;
    }
  }
  return out;
}

std::optional<int> CardPauseCommas(std::string_view pause_seconds) {
  // One comma stands for two seconds.
  double half = LeadingNumber(pause_seconds) / 2;
  // Clamped before rounding so that huge and infinite values stay exact.
  if (half >= static_cast<double>(PauseCommas.size())) return static_cast<int>(PauseCommas.size());
  // Below -1 the rounding could leave the range of int. Values from -1 up to just under -0.5 are
  // caught after it, while -0.5 rounds to 0 and keeps the card number.
  if (half < -1) return std::nullopt;
  int n = static_cast<int>(RoundHalfEven(half));
  if (n < 0) return std::nullopt;
  return n;
}

std::optional<ComposedDial> ComposeDialString(std::string_view dial_num, CallMode mode,
                                              const Settings& settings, DialCommand dial_command) {
  if (dial_command == DialCommand::Disabled) return std::nullopt;
  ComposedDial result;
  std::string number;
  // An exact match, capitals included; log_number stays unset on this path.
  if (dial_num == kOperatorRequest) {
    number = "0";
  } else {
    number = CleanDialText(dial_num);
    // Set before the checks, so a refused request still reports its cleaned text.
    result.log_number = number;
    if (number.size() > kLongestCleanedNumber || !ApplyRules(number, mode, settings)) {
      result.dial_num = kRejectedNumber;
      return result;
    }
  }
  AddAccessCode(number, settings);
  result.dial_num = number.size() > kLongestDialString ? std::string(kRejectedNumber) : number;
  return result;
}

}  // namespace pivdor
