#pragma once
// Reads a log file into lines, whatever the file holds: binary bytes, a last
// line without its line end, bare CR or LF line ends, huge files. Bytes are
// kept as they are; nothing is converted.
#include <cstddef>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

namespace pivdor {

// How much one list may hold. Far above any real log (an entry is about 115
// bytes), low enough that a stray huge or endless file cannot exhaust memory.
struct LogReadLimits {
  std::size_t maxLines = 500'000;
  std::size_t maxBytes = 32u << 20;      // all lines together
  std::size_t maxLineBytes = 64u << 10;  // one line
};

enum class LogReadEnd {
  Complete,  // every line was read
  NotFound,  // no such file
  ListFull,  // a limit was reached; the lines before it were read
  Failed,    // opening or reading failed; the lines before it were read
};

struct LogReadResult {
  std::vector<std::string> lines;  // without their line ends
  LogReadEnd end = LogReadEnd::Complete;
  std::error_code error;
};

// A line ends at CR LF, a lone CR or a lone LF; a last line without a line
// end is a line too. Only regular files are read.
LogReadResult ReadLogLines(const std::filesystem::path& file, const LogReadLimits& limits = {});

}  // namespace pivdor
