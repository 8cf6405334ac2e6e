/*
 * Converts between Windows-1252 and UTF-8, and changes case, by way of single code points. Towards
 * UTF-8, a byte passes through CodePointOf and AppendUtf8; on the way back, DecodeOne reads one
 * sequence off the front and ByteOf looks for its byte. UpperByte alone holds the case rules, and
 * the UTF-8 version borrows them by going to a byte and back. Malformed input is stepped over one
 * byte at a time, so each loop always advances.
 */
#include "core/text_codec.h"

#include <array>
#include <cstdint>
#include <optional>

namespace pivdor {
namespace {

// Code points of the bytes 0x80-0x9F.
constexpr std::array<char32_t, 32> kHighControls = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,  // 80-87
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,  // 88-8F
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 90-97
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,  // 98-9F
};

// Outside 0x80-0x9F the byte and its code point are the same number, so only those 32 need the
// table.
char32_t CodePointOf(unsigned char byte) {
  if (byte >= 0x80 && byte < 0xA0) return kHighControls[byte - 0x80];
  return byte;
}

// The inverse of CodePointOf. U+0080 has no byte, because 0x80 stands for U+20AC and the table
// holds no 0x0080; U+0081 is in the table and gives 0x81.
std::optional<unsigned char> ByteOf(char32_t cp) {
  if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF)) return static_cast<unsigned char>(cp);
  for (std::size_t i = 0; i < kHighControls.size(); ++i) {
    if (kHighControls[i] == cp) return static_cast<unsigned char>(0x80 + i);
  }
  return std::nullopt;
}

// The first byte tells the length and each later one carries six bits: U+00E9 becomes 0xC3 0xA9.
// The value is not checked here, so callers must pass a valid code point.
void AppendUtf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

struct Decoded {
  char32_t cp = 0;
  std::size_t length = 0;  // 0: malformed byte at this position
};

// One well-formed UTF-8 sequence at the start of `text` (no overlong forms,
// no surrogates, nothing above U+10FFFF).
Decoded DecodeOne(std::string_view text) {
  // Reads the first byte unchecked, so `text` must not be empty; both callers loop only while some
  // is left.
  const auto b0 = static_cast<unsigned char>(text[0]);
  if (b0 < 0x80) return {b0, 1};
  std::size_t length = 0;
  char32_t cp = 0;
  char32_t min = 0;
  if ((b0 & 0xE0) == 0xC0) {
    length = 2, cp = b0 & 0x1F, min = 0x80;
  } else if ((b0 & 0xF0) == 0xE0) {
    length = 3, cp = b0 & 0x0F, min = 0x800;
  } else if ((b0 & 0xF8) == 0xF0) {
    length = 4, cp = b0 & 0x07, min = 0x10000;
  } else {
    // A continuation byte (0x80-0xBF) or 0xF8 and above cannot start a sequence.
    return {};
  }
  // A sequence cut off by the end of the text is malformed; this also keeps the loop below within
  // bounds.
  if (text.size() < length) return {};
  for (std::size_t i = 1; i < length; ++i) {
    const auto b = static_cast<unsigned char>(text[i]);
    if ((b & 0xC0) != 0x80) return {};
    cp = (cp << 6) | (b & 0x3F);
  }
  // `min` catches overlong forms: 0xC0 0xAF decodes to 0x2F, which is below 0x80 and needs only
  // one byte.
  if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return {};
  return {cp, length};
}

unsigned char UpperByte(unsigned char b) {
  if (b >= 'a' && b <= 'z') return b - 0x20;
  // 0xF7 is the division sign and its partner 0xD7 the multiplication sign, so they are no case
  // pair.
  if (b >= 0xE0 && b <= 0xFE && b != 0xF7) return b - 0x20;
  switch (b) {
    case 0x9A:
      return 0x8A;  // s caron
    case 0x9C:
      return 0x8C;  // oe
    case 0x9E:
      return 0x8E;  // z caron
    case 0xFF:
      return 0x9F;  // y diaeresis
    default:
      return b;
  }
}

}  // namespace

std::string Utf8FromWindows1252(std::string_view text) {
  std::string out;
  // Only a starting size: a byte above 0x7F grows to two or three.
  out.reserve(text.size());
  for (char c : text) AppendUtf8(out, CodePointOf(static_cast<unsigned char>(c)));
  return out;
}

std::string Windows1252FromUtf8(std::string_view text, char replacement) {
  std::string out;
  out.reserve(text.size());
  while (!text.empty()) {
    const Decoded d = DecodeOne(text);
    if (d.length == 0) {
      out += replacement;
      // Drops only the bad byte, so a good character right after it is kept: 0xC3 followed by "a"
      // gives "?a".
      text.remove_prefix(1);
      continue;
    }
    const auto byte = ByteOf(d.cp);
    out += byte ? static_cast<char>(*byte) : replacement;
    text.remove_prefix(d.length);
  }
  return out;
}

char UpperCase1252(char c) { return static_cast<char>(UpperByte(static_cast<unsigned char>(c))); }

std::string UpperCase1252(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = UpperCase1252(c);
  return out;
}

std::string UpperCaseUtf8(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  while (!text.empty()) {
    const Decoded d = DecodeOne(text);
    if (d.length == 0) {
      out += text[0];
      text.remove_prefix(1);
      continue;
    }
    const auto byte = ByteOf(d.cp);
    if (byte) {
      // U+00FF goes to byte 0xFF, then 0x9F, then U+0178, which is why the byte must pass through
      // the table again.
      AppendUtf8(out, CodePointOf(UpperByte(*byte)));
    } else {
      out.append(text.substr(0, d.length));
    }
    text.remove_prefix(d.length);
  }
  return out;
}

// Comparing bytes is enough, since each character is one byte and upper-casing never changes the
// length.
bool EqualNoCase1252(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (UpperCase1252(a[i]) != UpperCase1252(b[i])) return false;
  }
  return true;
}

}  // namespace pivdor
