#pragma once
// Reads a text file of the program's own (the call log, a memory-pad page)
// into lines, whatever the file holds: binary bytes, a last line without its
// line end, bare CR or LF line ends, huge files. Bytes are kept as they are;
// nothing is converted.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <system_error>

#include "core/packed_lines.h"

namespace pivdor {

// How much one list may hold. Far above any real log (an entry is about 115
// bytes: a million of them are 115 MB), low enough that a stray huge file
// cannot exhaust memory.
struct LogReadLimits {
  std::size_t maxLines = 16'000'000;
  std::size_t maxBytes = std::size_t{1} << 30;  // all lines together
  // One line as held: a longer one is held as its start ending in "...",
  // this long, and marked cut (PackedLines::cut).
  std::size_t maxLineBytes = 64u << 10;
};

enum class LogReadEnd {
  Complete,  // every line was read
  NotFound,  // no such file
  ListFull,  // too many lines or bytes (or memory ran out); the lines before it were read
  Failed,    // opening or reading failed; the lines before it were read
  Replaced,  // only for appends: the file is not the one read before
};

// How far a read got in which file: enough for a later read to take only
// the bytes appended since.
struct LogReadPosition {
  std::uint64_t device = 0;
  std::uint64_t inode = 0;
  std::uint64_t offset = 0;  // bytes of the file consumed
  bool afterCr = false;      // the last byte was a CR: an LF next is its line end
  bool open = false;         // the last line has no line end yet
};

struct LogReadResult {
  PackedLines lines;  // without their line ends
  LogReadEnd end = LogReadEnd::Complete;
  std::error_code error;
  LogReadPosition position;  // valid when end is Complete
};

// A line ends at CR LF, a lone CR or a lone LF; a last line without a line
// end is a line too. Only regular files are read.
LogReadResult ReadLogLines(const std::filesystem::path& file, const LogReadLimits& limits = {});

// Adds the lines of the bytes appended to `file` since `position` to
// `lines`, which hold what was read up to there, and moves `position` on.
// Replaced when the file is another one now or shorter than was read (the
// caller reads it whole again); on ListFull or Failed `lines` may hold part.
LogReadEnd ReadAppendedLogLines(const std::filesystem::path& file, PackedLines& lines,
                                LogReadPosition& position, const LogReadLimits& limits = {});

}  // namespace pivdor
