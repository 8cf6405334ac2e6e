#pragma once
// A memory-pad page file, "pivdorp1.PBK" or "pivdorp2.PBK" in the program
// directory: line 1 is "1" or "0" for Minimize on Dial, lines 2 to 41 the
// entries of cells 0 to 39; Windows-1252, CR LF.
//
// Reading takes any bytes. Lines end at CR LF, a lone CR or a lone LF; lines
// past the 41st are ignored. A file that is there but cannot be read as a
// regular file (a directory, a pipe, no permission, a line too long to be
// one) is reported as such, so that its owner's data is never overwritten.
#include <array>
#include <filesystem>
#include <optional>
#include <string>

#include "core/atomic_file.h"

namespace pivdor {

inline constexpr int kPadCells = 40;
inline constexpr int kPageFileLines = kPadCells + 1;

using PadEntries = std::array<std::string, kPadCells>;

// "pivdorp" + the page digit + ".PBK".
std::string PageFileName(int page);
// The page's file in `dir`, found without regard to case.
std::filesystem::path PageFilePath(const std::filesystem::path& dir, int page);

struct PageRead {
  enum class Status {
    Read,        // read to its end, or to its 41st line
    Missing,     // no such file
    Unreadable,  // there, but not readable as a page
  };
  Status status = Status::Missing;
  // Absent when the file has no first line: the flag keeps its state.
  std::optional<bool> minimizeOnDial;
  // Cells the file has no line for are empty.
  PadEntries entries;
};

PageRead ReadPageFile(const std::filesystem::path& file);

// The 41 lines, each ended by CR LF.
std::string PageFileText(bool minimizeOnDial, const PadEntries& entries);

// Through a temporary file and a rename.
WriteOutcome WritePageFile(const std::filesystem::path& file, bool minimizeOnDial,
                           const PadEntries& entries);

}  // namespace pivdor
