#include "core/hand_over.h"

#include <cctype>

namespace pivdor {
namespace {

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  const char l = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (l >= 'a' && l <= 'f') return l - 'a' + 10;
  return -1;
}

std::string PercentDecoded(std::string_view text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '%' && i + 2 < text.size()) {
      const int hi = HexValue(text[i + 1]);
      const int lo = HexValue(text[i + 2]);
      if (hi >= 0 && lo >= 0) {
        out += static_cast<char>(hi * 16 + lo);
        i += 2;
        continue;
      }
    }
    out += text[i];
  }
  return out;
}

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (std::size_t i = 0; i < prefix.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
  }
  return true;
}

std::string OneLine(std::string text) {
  for (char& c : text) {
    if (c == '\r' || c == '\n') c = ' ';
  }
  return text;
}

}  // namespace

HandOver HandOverFromArguments(const std::vector<std::string>& positional) {
  for (const std::string& arg : positional) {
    std::string_view rest = arg;
    const bool tel = StartsWithNoCase(rest, "tel:");
    if (tel) {
      rest.remove_prefix(4);
      if (rest.substr(0, 2) == "//") rest.remove_prefix(2);
      // Parameters (";ext=12", ";phone-context=...") are not part of the number.
      rest = rest.substr(0, rest.find(';'));
    }
    std::string number = OneLine(tel ? PercentDecoded(rest) : std::string(rest));
    if (number.find_first_not_of(' ') == std::string::npos) continue;
    return {HandOver::Kind::Dial, number};
  }
  return {};
}

std::string EncodeHandOver(const HandOver& request) {
  if (request.kind == HandOver::Kind::Activate) return "activate";
  return "dial " + OneLine(request.number);
}

std::optional<HandOver> DecodeHandOver(std::string_view line) {
  while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.remove_suffix(1);
  if (line == "activate") return HandOver{};
  if (line.substr(0, 5) == "dial ") {
    return HandOver{HandOver::Kind::Dial, OneLine(std::string(line.substr(5)))};
  }
  return std::nullopt;
}

}  // namespace pivdor
