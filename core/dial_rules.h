#pragma once
// Turns the free text of a dial request into the digits and pause characters
// that follow the modem's dial command, by the user's calling rules. Pure: the
// caller hands in the request text, the call mode and the settings, and stores
// the result in its own dial request. It neither dials nor reports a rejection.
#include <optional>
#include <string>
#include <string_view>

#include "core/call_mode.h"
#include "core/settings.h"

namespace pivdor {

// The dial string of a request that was refused as too short.
inline constexpr std::string_view kRejectedNumber = "NV";

// The pause cut in front of the card number; each comma is one modem pause.
inline constexpr std::string_view PauseCommas = ",,,,,,,,,,,,,,,";

// Longer requests are refused like a too-short one: no telephone number is
// longer than 40 dial characters once cleaned, and no modem takes a dial
// command line of much more than 250 (a card call with carrier, access code,
// the longest pause and a card number stays far below).
inline constexpr std::size_t kLongestCleanedNumber = 40;
inline constexpr std::size_t kLongestDialString = 250;

// The text the operator key puts into the request.
inline constexpr std::string_view kOperatorRequest = "OPERATOR";

// Whether the dial command is enabled (it is not while no port is chosen).
enum class DialCommand { Disabled, Enabled };

struct ComposedDial {
  // The new DialNum: the dial string, or kRejectedNumber.
  std::string dial_num;
  // The new LogNumber (the cleaned request before any rule); nullopt when the
  // previous LogNumber stands, as for the operator.
  std::optional<std::string> log_number;

  bool operator==(const ComposedDial&) const = default;
};

// nullopt when the dial command is disabled: nothing changes.
std::optional<ComposedDial> ComposeDialString(std::string_view dial_num, CallMode mode,
                                              const Settings& settings, DialCommand dial_command);

// The request text with only dial characters kept, "*" written as a pause.
std::string CleanDialText(std::string_view text);

// The number of pause commas before the card number for a pause setting in
// seconds; nullopt when the card part is to be left out (a negative pause).
std::optional<int> CardPauseCommas(std::string_view pause_seconds);

}  // namespace pivdor
