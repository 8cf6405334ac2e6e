/*
 * Both functions change a copy byte by byte, and a capital takes as many bytes as its small
 * letter, so the length stays the same.
 */
#include "log/upper_case.h"

namespace pivdor {
namespace {

unsigned char UpperByte1252(unsigned char c) {
  if (c >= 'a' && c <= 'z') return static_cast<unsigned char>(c - 0x20);
  if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return static_cast<unsigned char>(c - 0x20);
  switch (c) {
    case 0x9A:  // š
    case 0x9C:  // œ
    case 0x9E:  // ž
      return static_cast<unsigned char>(c - 0x10);
    // Subtracting 0x20 as above would give 0xDF, which is ß.
    case 0xFF:  // ÿ
      return 0x9F;
    default:
      return c;
  }
}

}  // namespace

std::string UpperCp1252(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = static_cast<char>(UpperByte1252(static_cast<unsigned char>(c)));
  return out;
}

std::string UpperUtf8Latin(std::string_view text) {
  std::string out(text);
  for (std::size_t i = 0; i < out.size(); ++i) {
    const auto c = static_cast<unsigned char>(out[i]);
    if (c >= 'a' && c <= 'z') {
      out[i] = static_cast<char>(c - 0x20);
    } else if (c == 0xC3 && i + 1 < out.size()) {
      // U+00E0..U+00FE are C3 A0..C3 BE; their capitals are C3 80..C3 9E.
      const auto next = static_cast<unsigned char>(out[i + 1]);
      if (next >= 0xA0 && next <= 0xBE && next != 0xB7) out[i + 1] = static_cast<char>(next - 0x20);
      // The byte after C3 is passed over even when it was not changed: in the malformed pair C3 61
      // the "a" stays small.
      ++i;
    }
  }
  return out;
}

}  // namespace pivdor
