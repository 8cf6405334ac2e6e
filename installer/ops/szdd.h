#pragma once
// SZDD, the compressed form of the distribution's files: the header
// "SZDD\x88\xF0\x27\x33", the mode 'A', the name's missing last character and
// the expanded length (32 bits, little-endian), then LZSS: a control byte
// whose bits, lowest first, say literal (1) or match (0); a match is two
// bytes of a 12-bit window position and a length of 3 to 18, over a
// 4096-byte window filled with blanks whose first write is at 4080.
//
// The expander holds the file to its header: the data must expand to
// exactly the length written there. A truncated or padded file is refused,
// never expanded to a silently short or long one.
#include <cstdint>
#include <string>
#include <string_view>

namespace pivdor::installer {

inline constexpr std::string_view kSzddMagic{"SZDD\x88\xF0\x27\x33", 8};
inline constexpr std::size_t kSzddHeaderSize = 14;

// True when the bytes start with a complete SZDD header.
bool IsSzdd(std::string_view file);

enum class SzddStatus {
  Expanded,
  NotSzdd,    // no SZDD header, or an unknown mode
  Truncated,  // the data ends before the length in the header
  Padded,     // the data goes on past the length in the header
};

struct SzddResult {
  SzddStatus status = SzddStatus::NotSzdd;
  std::string bytes;     // the expanded file, only when Expanded
  char missingChar = 0;  // as the header gives it (0 when unknown)
  std::uint32_t length = 0;
};

SzddResult SzddExpand(std::string_view file);

// `missingChar` is the last character of the name the file expands to.
std::string SzddCompress(std::string_view bytes, char missingChar);

}  // namespace pivdor::installer
