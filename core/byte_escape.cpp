/*
 * Renders bytes as readable text in one pass, so escapes already written are not escaped again.
 */
#include "core/byte_escape.h"

namespace pivdor {

std::string EscapeBytes(std::string_view bytes) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string shown;
  shown.reserve(bytes.size());
  for (const char c : bytes) {
    // Unsigned, since a negative char would index kHex wrongly: 0xE9 gives 14 and 9, "E9".
    const auto byte = static_cast<unsigned char>(c);
    if (byte == '\r') {
      shown += "<CR>";
    } else if (byte == '\n') {
      shown += "<LF>";
    } else if (byte == '\\') {
      shown += "\\\\";
    } else if (byte >= 0x20 && byte < 0x7F) {
      shown += c;
    } else {
      shown += "\\x";
      shown += kHex[byte >> 4];
      shown += kHex[byte & 0xF];
    }
  }
  return shown;
}

}  // namespace pivdor
