#pragma once
// What a second start asks of the running copy: bring its keypad window
// forward, or also dial a number given on the command line
// ("pivdorpr 555-1234", "pivdorpr tel:+1-555-1234"), or dial what is
// highlighted in the window the user is in ("pivdorpr --dial-selection").
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pivdor {

struct HandOver {
  // NumberNotValid: a malformed tel: link; the running copy says so and
  // dials nothing. DialSelection: capture now, from the window that is
  // active, and dial that; nothing of the running copy's is raised first.
  enum class Kind { Activate, Dial, NumberNotValid, DialSelection };
  Kind kind = Kind::Activate;
  std::string number;  // Windows-1252; only for Dial

  bool operator==(const HandOver&) const = default;
};

// From the positional arguments (options already taken out): the first
// non-empty one is the number, a "tel:" scheme (any case, "//" after it too),
// its ";" parameters and %XX escapes removed. Nothing left to dial means Activate.
// A malformed link (see NumberFromArgument) is NumberNotValid.
HandOver HandOverFromArguments(const std::vector<std::string>& positional);

// One line on the wire: "activate", "dial NUMBER", "invalid" or "capture".
// Line breaks in the number would end the line early, so they become blanks.
std::string EncodeHandOver(const HandOver& request);
std::optional<HandOver> DecodeHandOver(std::string_view line);

inline constexpr std::string_view kHandOverAck = "ok";

}  // namespace pivdor
