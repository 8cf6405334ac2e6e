/*
 * Turns the argument list into a ModemOptions, or into a message saying why it cannot. One pass
 * splits each option from its value and hands dial lists and delays to their own parsers; the
 * first fault ends it. The required link is checked only after the pass, so options may come in
 * any order and a request for help can do without it. When an option is repeated, the later value
 * replaces the earlier.
 */
#include "tools/modem/modem_options.h"

#include <cmath>
#include <cstdlib>

#include "core/text_codec.h"
#include "core/trim_spaces.h"

namespace pivdor::modem {

const char kModemUsage[] =
    "Usage: pivdor-modem --link PATH [--log FILE] [--dial-results LIST] [--delay SECONDS]\n"
    "                    [--dialling instant|realistic]\n"
    "\n"
    "A Hayes modem on a pseudo-terminal, linked at PATH for a program to open as\n"
    "its serial port.\n"
    "\n"
    "  --link PATH          symbolic link to create for the terminal (replaces an\n"
    "                       old link, removed again at exit)\n"
    "  --log FILE           write every command line received to FILE, one a line,\n"
    "                       control bytes shown as <CR>, <LF>, \\xNN and a\n"
    "                       backslash as \\\\\n"
    "  --dial-results LIST  answers to successive dials, separated by commas: BUSY,\n"
    "                       NO CARRIER, NO DIALTONE, NO ANSWER, CONNECT or silent (no\n"
    "                       answer at all, as for a voice call); after the last,\n"
    "                       silent (the default)\n"
    "  --delay SECONDS      wait before each dial's answer, after its last digit\n"
    "                       (default 0)\n"
    "  --dialling MODE      instant (the default): the digits take no time;\n"
    "                       realistic: as a modem on a line dials them (the S6\n"
    "                       dial-tone wait, 2 x S11 ms a tone digit, ten pulses a\n"
    "                       second and 0.75 s between pulse digits, S8 seconds a\n"
    "                       comma); a byte received meanwhile cuts the dial short\n"
    "  --help               show this text\n";

namespace {

// False for an unknown name. (An out parameter, not an optional of an
// optional, which g++ 12 at -O2 warns about wrongly.)
bool ParseDialResult(std::string_view item, DialResult& out) {
  constexpr std::pair<std::string_view, ResultCode> kNames[] = {
      {"BUSY", ResultCode::kBusy},
      {"NO CARRIER", ResultCode::kNoCarrier},
      {"NO DIALTONE", ResultCode::kNoDialtone},
      {"NO ANSWER", ResultCode::kNoAnswer},
      {"CONNECT", ResultCode::kConnect}};
  // Only spaces around the item are dropped: " no carrier" is known, "NOCARRIER" is not.
  item = TrimSpaces(item);
  // Kept out of the table because silence has no ResultCode; it is the empty DialResult.
  if (EqualNoCase1252(item, "silent")) {
    out = std::nullopt;
    return true;
  }
  for (auto [name, code] : kNames) {
    if (EqualNoCase1252(item, name)) {
      out = code;
      return true;
    }
  }
  return false;
}

// Leaves `options` empty, which is how a caller tells a refusal from a success.
ParsedOptions Refused(std::string error) {
  ParsedOptions parsed;
  parsed.error = std::move(error);
  return parsed;
}

}  // namespace

std::optional<std::vector<DialResult>> ParseDialResults(std::string_view list) {
  std::vector<DialResult> results;
  // A blank list is valid and means no scripted answers. Without this check the loop would see one
  // empty item and refuse it.
  if (TrimSpaces(list).empty()) return results;
  while (true) {
    const std::size_t comma = list.find(',');
    DialResult result;
    // Without a comma the count is npos and substr takes all that is left. An empty item matches
    // no name, so "BUSY,,CONNECT" and a trailing comma are refused.
    if (!ParseDialResult(list.substr(0, comma), result)) return std::nullopt;
    results.push_back(result);
    // Must come before the prefix is removed: npos + 1 wraps to 0, nothing would be cut off and
    // the loop would never end.
    if (comma == std::string_view::npos) return results;
    list.remove_prefix(comma + 1);
  }
}

std::optional<Millis> ParseDelay(std::string_view seconds) {
  constexpr double kMaxSeconds = 24 * 60 * 60;
  // strtod needs a terminating null, which a string_view does not promise.
  const std::string text(seconds);
  char* end = nullptr;
  const double value = std::strtod(text.c_str(), &end);
  // `end` must reach the end of the text, which refuses "2s". Empty text meets that condition
  // without holding a number, hence its own test. NaN is neither below 0 nor above the maximum, so
  // only isfinite stops it.
  if (text.empty() || end != text.c_str() + text.size() || !std::isfinite(value) || value < 0 ||
      value > kMaxSeconds) {
    return std::nullopt;
  }
  // Rounded to the nearest millisecond: "1.5" gives 1500, "0.0004" gives 0.
  return Millis(std::llround(value * 1000));
}

ParsedOptions ParseModemOptions(const std::vector<std::string_view>& args) {
  ModemOptions options;
  for (std::size_t i = 0; i < args.size(); ++i) {
    std::string_view name = args[i];
    std::optional<std::string_view> value;
    if (const std::size_t eq = name.find('='); name.starts_with("--") && eq != name.npos) {
      // Taken before `name` is shortened, which would cut the value off. The split is at the first
      // '=', so a value may contain more of them, and "--log=" gives an empty value rather than a
      // missing one.
      value = name.substr(eq + 1);
      name = name.substr(0, eq);
    }
    if (name == "--help" || name == "-h") {
      options.help = true;
      continue;
    }
    // Checked before a value is fetched, so that an unknown option in last place is reported as
    // unknown and not as lacking a value.
    if (name != "--link" && name != "--log" && name != "--dial-results" && name != "--delay" &&
        name != "--dialling") {
      return Refused("unknown option " + std::string(args[i]));
    }
    if (!value) {
      if (i + 1 == args.size()) return Refused(std::string(name) + " needs a value");
      // Moves `i` past the value so that it is not read as an option next. It is taken even if it
      // starts with a dash, so "--delay -1" is refused by ParseDelay as a number.
      value = args[++i];
    }
    if (name == "--link") {
      options.link = *value;
    } else if (name == "--log") {
      options.log = *value;
    } else if (name == "--dial-results") {
      std::optional<std::vector<DialResult>> results = ParseDialResults(*value);
      if (!results) {
        return Refused(
            "--dial-results: each item must be BUSY, NO CARRIER, NO DIALTONE, "
            "NO ANSWER, CONNECT or silent, not in \"" +
            std::string(*value) + "\"");
      }
      options.script.results = std::move(*results);
    } else if (name == "--dialling") {
      if (*value == "instant") {
        options.script.dialling = DialScript::Dialling::kInstant;
      } else if (*value == "realistic") {
        options.script.dialling = DialScript::Dialling::kRealistic;
      } else {
        return Refused("--dialling: instant or realistic, not " + std::string(*value));
      }
    } else {
      // The name check above leaves only --delay for this branch.
      const std::optional<Millis> delay = ParseDelay(*value);
      if (!delay) return Refused("--delay: not a number of seconds: " + std::string(*value));
      options.script.delay = *delay;
    }
  }
  // An empty value, as in "--link=", counts as no link.
  if (!options.help && options.link.empty()) return Refused("--link PATH is required");
  ParsedOptions parsed;
  parsed.options = std::move(options);
  return parsed;
}

}  // namespace pivdor::modem
