#pragma once
// The command line of pivdor-modem.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tools/modem/hayes_modem.h"

namespace pivdor::modem {

struct ModemOptions {
  std::string link;  // where the pseudo-terminal's slave is linked
  std::string log;   // command log file; empty: none
  DialScript script;
  bool help = false;
};

struct ParsedOptions {
  std::optional<ModemOptions> options;
  std::string error;  // why not, when options is empty
};

// `args` without the program name. Options take their value as the next
// argument or after '='.
ParsedOptions ParseModemOptions(const std::vector<std::string_view>& args);

// "BUSY,NO CARRIER,silent": nothing when an item is not a known answer.
std::optional<std::vector<DialResult>> ParseDialResults(std::string_view list);

// Seconds, fractions allowed, at most a day; nothing when not such a number.
std::optional<Millis> ParseDelay(std::string_view seconds);

extern const char kModemUsage[];

}  // namespace pivdor::modem
