#pragma once
// The lines of a log file packed one after another in one buffer, without
// their line ends, and found by where each ends. A million entries cost the
// file's bytes and eight more per line, not a heap block per line.
//
// A line too long to be held whole is kept as its start ending in "..."
// and marked cut: the mark says where the whole line lies in the file it
// came from, so that a rewrite can copy it from there unchanged.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pivdor {

// Where a cut line's bytes lie in its file (without its line end).
struct CutLine {
  std::size_t line = 0;
  std::uint64_t offset = 0;
  std::uint64_t length = 0;
};

class PackedLines {
 public:
  std::size_t size() const { return ends_.size(); }
  bool empty() const { return ends_.empty(); }
  // Every line's bytes together as held, line ends not counted.
  std::size_t bytes() const { return bytes_.size(); }
  // The same, with each cut line counted at its whole length in the file.
  std::uint64_t sourceBytes() const { return bytes_.size() + cutAway_; }

  std::string_view operator[](std::size_t i) const {
    const std::size_t begin = i == 0 ? 0 : ends_[i - 1];
    return std::string_view(bytes_).substr(begin, ends_[i] - begin);
  }
  std::string_view back() const { return (*this)[size() - 1]; }

  void reserve(std::size_t bytes, std::size_t lines);
  void push_back(std::string_view line);
  // Adds to the last line; there must be one.
  void extendBack(std::string_view more);
  void pop_back();
  // Moves the lines after it when the length changes; the line is whole now.
  void replace(std::size_t i, std::string_view line);
  void clear();

  // Keeps the first `keep` bytes of the last line followed by `marker`, and
  // marks it cut: the whole line is `length` bytes at `offset` in its file.
  void cutBack(std::size_t keep, std::string_view marker, std::uint64_t offset,
               std::uint64_t length);
  bool backIsCut() const { return !cuts_.empty() && cuts_.back().line + 1 == size(); }
  // The last line is cut, and `more` bytes of it were found in the file.
  void growBackCut(std::uint64_t more);
  std::optional<CutLine> cut(std::size_t i) const;
  const std::vector<CutLine>& cutLines() const { return cuts_; }
  // The lines were written one after another, each with a line end of
  // `lineEndBytes`, cut ones at their whole length: where each cut one is now.
  void cutLinesRewritten(std::size_t lineEndBytes);

  std::vector<std::string> copies() const;

 private:
  void dropCutMark(std::size_t i);

  std::string bytes_;
  std::vector<std::uint64_t> ends_;
  std::vector<CutLine> cuts_;  // in line order
  std::uint64_t cutAway_ = 0;  // bytes of the cut lines that are not held
};

}  // namespace pivdor
