/*
 * Turns raw bytes into text that fits on one line, byte by byte.
 */
#include "tools/modem/byte_escape.h"

namespace pivdor::modem {

std::string EscapeBytes(std::string_view bytes) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string shown;
  shown.reserve(bytes.size());
  for (char c : bytes) {
    // Unsigned, because a negative char would make the shift below index outside kHex.
    const auto byte = static_cast<unsigned char>(c);
    if (c == '\r') {
      shown += "<CR>";
    } else if (c == '\n') {
      shown += "<LF>";
    } else if (byte < 0x20 || byte > 0x7E) {
      shown += "\\x";
      shown += kHex[byte >> 4];
      shown += kHex[byte & 0x0F];
    } else {
      shown += c;
    }
  }
  return shown;
}

}  // namespace pivdor::modem
