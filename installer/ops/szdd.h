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
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace pivdor::installer {

inline constexpr std::string_view kSzddMagic{"SZDD\x88\xF0\x27\x33", 8};
inline constexpr std::size_t kSzddHeaderSize = 14;

// True when the bytes start with a complete SZDD header.
bool IsSzdd(std::string_view file);

// The expanded length the header names; 0 when `file` has no SZDD header.
std::uint32_t SzddLength(std::string_view file);

enum class SzddStatus {
  Expanded,
  NotSzdd,     // no SZDD header, or an unknown mode
  Truncated,   // the data ends before the length in the header
  Padded,      // the data goes on past the length in the header
  Unreadable,  // streamed: the source failed to read
  Unwritten,   // streamed: the destination refused a piece
};

struct SzddResult {
  SzddStatus status = SzddStatus::NotSzdd;
  std::string bytes;     // the expanded file, only when Expanded
  char missingChar = 0;  // as the header gives it (0 when unknown)
  std::uint32_t length = 0;
};

SzddResult SzddExpand(std::string_view file);

// Expansion of a file of any size in bounded memory (the 4 KiB window and
// 64 KiB buffers each way). `read` puts up to `size` bytes into `buffer`
// and returns how many, 0 at the end, nothing on a failure; `write` takes
// the expanded bytes in order, a piece at a time, and returns false to
// stop. The verdict on the length comes only at the end: on any status but
// Expanded, whatever `write` was given must be thrown away.
using SzddRead = std::function<std::optional<std::size_t>(char* buffer, std::size_t size)>;
using SzddWrite = std::function<bool(std::string_view bytes)>;

struct SzddStreamResult {
  SzddStatus status = SzddStatus::NotSzdd;
  char missingChar = 0;
  std::uint32_t length = 0;
};

SzddStreamResult SzddExpandStream(const SzddRead& read, const SzddWrite& write);

// The same between two open files; `out` is written from where it stands.
SzddStreamResult SzddExpandFile(int in, int out);

// `missingChar` is the last character of the name the file expands to.
std::string SzddCompress(std::string_view bytes, char missingChar);

}  // namespace pivdor::installer
