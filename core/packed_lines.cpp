/*
 * Keeps many lines in one byte string: ends_[i] is the offset just past line i, so a line starts
 * where the one before it ends. A line may be held cut short, with a marker; cuts_ then records,
 * in ascending line order, the offset and length of the whole line, and cutAway_ totals whole
 * lengths minus held sizes. That difference is taken from the held size, so a cut mark has to go
 * before its line's bytes change.
 */
#include "core/packed_lines.h"

#include <algorithm>

namespace pivdor {
namespace {

std::uint64_t HeldOf(const PackedLines& lines, const CutLine& cut) {
  return lines[cut.line].size();
}

}  // namespace

void PackedLines::reserve(std::size_t bytes, std::size_t lines) {
  bytes_.reserve(bytes);
  ends_.reserve(lines);
}

void PackedLines::push_back(std::string_view line) {
  bytes_.append(line);
  ends_.push_back(bytes_.size());
}

void PackedLines::extendBack(std::string_view more) {
  // The back line has to be held whole here: on a cut one the held size would change while
  // cutAway_ stayed. growBackCut counts that growth instead.
  bytes_.append(more);
  ends_.back() = bytes_.size();
}

void PackedLines::pop_back() {
  dropCutMark(size() - 1);
  ends_.pop_back();
  bytes_.resize(ends_.empty() ? 0 : ends_.back());
}

void PackedLines::replace(std::size_t i, std::string_view line) {
  dropCutMark(i);
  const std::size_t begin = i == 0 ? 0 : ends_[i - 1];
  const std::size_t oldLength = ends_[i] - begin;
  bytes_.replace(begin, oldLength, line);
  if (line.size() == oldLength) return;
  // Signed, because a shorter line moves the later ends down: 5 bytes replaced by 3 gives -2.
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
  cuts_.clear();
  cuts_.shrink_to_fit();
  cutAway_ = 0;
}

void PackedLines::cutBack(std::size_t keep, std::string_view marker, std::uint64_t offset,
                          std::uint64_t length) {
  const std::size_t begin = size() == 1 ? 0 : ends_[size() - 2];
  bytes_.resize(begin + keep);
  bytes_.append(marker);
  ends_.back() = bytes_.size();
  cuts_.push_back({size() - 1, offset, length});
  // With keep 100, a 3-byte marker and length 1000, 897 bytes count as cut away.
  cutAway_ += length - HeldOf(*this, cuts_.back());
}

void PackedLines::growBackCut(std::uint64_t more) {
  cuts_.back().length += more;
  cutAway_ += more;
}

std::optional<CutLine> PackedLines::cut(std::size_t i) const {
  const auto at =
      std::lower_bound(cuts_.begin(), cuts_.end(), i,
                       [](const CutLine& c, std::size_t line) { return c.line < line; });
  if (at == cuts_.end() || at->line != i) return std::nullopt;
  return *at;
}

void PackedLines::dropCutMark(std::size_t i) {
  const auto at =
      std::lower_bound(cuts_.begin(), cuts_.end(), i,
                       [](const CutLine& c, std::size_t line) { return c.line < line; });
  if (at == cuts_.end() || at->line != i) return;
  cutAway_ -= at->length - HeldOf(*this, *at);
  cuts_.erase(at);
}

void PackedLines::cutLinesRewritten(std::size_t lineEndBytes) {
  std::uint64_t offset = 0;
  std::size_t done = 0;
  for (CutLine& c : cuts_) {
    // The lines between the last cut one and this one, held whole.
    const std::size_t from = done == 0 ? 0 : ends_[done - 1];
    const std::size_t to = c.line == 0 ? 0 : ends_[c.line - 1];
    offset += (to - from) + (c.line - done) * lineEndBytes;
    c.offset = offset;
    offset += c.length + lineEndBytes;
    done = c.line + 1;
  }
}

std::vector<std::string> PackedLines::copies() const {
  std::vector<std::string> out;
  out.reserve(size());
  for (std::size_t i = 0; i < size(); ++i) out.emplace_back((*this)[i]);
  return out;
}

}  // namespace pivdor
