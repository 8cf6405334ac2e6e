/*
 * Turns command-line arguments into one request, and requests into wire lines and back. Numbers
 * pass through OneLine when taken from an argument, encoded or decoded, so a line break cannot
 * split a request. Decoding matches case exactly and yields nothing for other text.
 */
#include "core/hand_over.h"

#include "core/command_line.h"

namespace pivdor {
namespace {

std::string OneLine(std::string text) {
  for (char& c : text) {
    if (c == '\r' || c == '\n') c = ' ';
  }
  return text;
}

}  // namespace

HandOver HandOverFromArguments(const std::vector<std::string>& positional) {
  for (const std::string& arg : positional) {
    const std::optional<std::string> link = NumberFromArgument(arg);
    // A malformed link ends the search, even when a usable number follows it.
    if (!link) return {HandOver::Kind::NumberNotValid, ""};
    std::string number = OneLine(*link);
    // Also true for an empty text, so a bare "tel:" is passed over and the next argument tried.
    if (number.find_first_not_of(' ') == std::string::npos) continue;
    return {HandOver::Kind::Dial, number};
  }
  return {};
}

std::string EncodeHandOver(const HandOver& request) {
  if (request.kind == HandOver::Kind::Activate) return "activate";
  if (request.kind == HandOver::Kind::NumberNotValid) return "invalid";
  if (request.kind == HandOver::Kind::DialSelection) return "capture";
  return "dial " + OneLine(request.number);
}

std::optional<HandOver> DecodeHandOver(std::string_view line) {
  while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.remove_suffix(1);
  if (line == "activate") return HandOver{};
  if (line == "invalid") return HandOver{HandOver::Kind::NumberNotValid, ""};
  if (line == "capture") return HandOver{HandOver::Kind::DialSelection, ""};
  // The blank is part of the match, so "dial5551234" is refused.
  if (line.substr(0, 5) == "dial ") {
    return HandOver{HandOver::Kind::Dial, OneLine(std::string(line.substr(5)))};
  }
  return std::nullopt;
}

}  // namespace pivdor
