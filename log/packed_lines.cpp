/*
 * Keeps the packed bytes and the line ends in step: line i runs from ends_[i - 1], or 0 for the
 * first, up to ends_[i], so a change of length must update both.
 */
#include "log/packed_lines.h"

namespace pivdor {

void PackedLines::reserve(std::size_t bytes, std::size_t lines) {
  bytes_.reserve(bytes);
  ends_.reserve(lines);
}

void PackedLines::push_back(std::string_view line) {
  bytes_.append(line);
  ends_.push_back(bytes_.size());
}

void PackedLines::extendBack(std::string_view more) {
  bytes_.append(more);
  ends_.back() = bytes_.size();
}

void PackedLines::pop_back() {
  ends_.pop_back();
  // The end of the line before is where the dropped one began.
  bytes_.resize(ends_.empty() ? 0 : ends_.back());
}

void PackedLines::replace(std::size_t i, std::string_view line) {
  const std::size_t begin = i == 0 ? 0 : ends_[i - 1];
  const std::size_t oldLength = ends_[i] - begin;
  bytes_.replace(begin, oldLength, line);
  if (line.size() == oldLength) return;
  const std::int64_t shift =
      static_cast<std::int64_t>(line.size()) - static_cast<std::int64_t>(oldLength);
  for (std::size_t k = i; k < ends_.size(); ++k) {
    ends_[k] = static_cast<std::uint64_t>(static_cast<std::int64_t>(ends_[k]) + shift);
  }
}

void PackedLines::clear() {
  bytes_.clear();
  bytes_.shrink_to_fit();
  ends_.clear();
  ends_.shrink_to_fit();
}

std::vector<std::string> PackedLines::copies() const {
  std::vector<std::string> out;
  out.reserve(size());
  for (std::size_t i = 0; i < size(); ++i) out.emplace_back((*this)[i]);
  return out;
}

}  // namespace pivdor
