#pragma once
// The lines of a log file packed one after another in one buffer, without
// their line ends, and found by where each ends. A million entries cost the
// file's bytes and eight more per line, not a heap block per line.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace pivdor {

class PackedLines {
 public:
  std::size_t size() const { return ends_.size(); }
  bool empty() const { return ends_.empty(); }
  // Every line's bytes together, line ends not counted.
  std::size_t bytes() const { return bytes_.size(); }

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
  // Moves the lines after it when the length changes.
  void replace(std::size_t i, std::string_view line);
  void clear();

  std::vector<std::string> copies() const;

 private:
  std::string bytes_;
  std::vector<std::uint64_t> ends_;
};

}  // namespace pivdor
