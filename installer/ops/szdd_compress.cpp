/*
 * Compresses greedily in one pass: at each position the longest match found is written, or else a
 * literal, eight items to a control byte. MatchFinder keeps chains of earlier positions with the
 * same three-byte hash. Each position is looked up before it is inserted, and those inside a match
 * are inserted too, so later matches can start there. Empty input gives just the header.
 */
#include <algorithm>
#include <array>
#include <memory>
#include <vector>

#include "installer/ops/szdd.h"

namespace pivdor::installer {
namespace {

constexpr std::size_t kWindow = 4096;
constexpr std::size_t kFirstWrite = 4080;
// A match costs two bytes, so three is the first length that gains. Four bits hold the length less
// 3: 0 to 15 for 3 to 18.
constexpr std::size_t kShortest = 3;
constexpr std::size_t kLongest = 18;
// Matches reach no further back than the window minus one match, so that no
// decoder can meet a slot the match itself is rewriting.
constexpr std::size_t kFarthest = kWindow - kLongest;
constexpr int kChainDepth = 96;
constexpr unsigned kHashBits = 14;

unsigned Hash(const unsigned char* p) {
  const unsigned v = p[0] | p[1] << 8 | p[2] << 16;
  return (v * 2654435761u) >> (32 - kHashBits);
}

// `head_` has the newest position for each hash and `prev_` the one before it, with -1 ending a
// chain. The bytes are not copied and must outlive the finder.
class MatchFinder {
 public:
  explicit MatchFinder(std::string_view bytes)
      : data_(reinterpret_cast<const unsigned char*>(bytes.data())), size_(bytes.size()) {
    head_.fill(-1);
    prev_.fill(-1);
  }

  void insert(std::size_t at) {
    if (at + kShortest > size_) return;
    const unsigned h = Hash(data_ + at);
    prev_[at % kWindow] = head_[h];
    head_[h] = static_cast<long>(at);
  }

  // The longest earlier match at `at` (length 0 when under three bytes).
  std::pair<std::size_t, std::size_t> find(std::size_t at) const {
    std::size_t bestLength = 0;
    std::size_t bestDistance = 0;
    if (at + kShortest > size_) return {0, 0};
    const std::size_t most = std::min(kLongest, size_ - at);
    long candidate = head_[Hash(data_ + at)];
    for (int depth = 0; depth < kChainDepth && candidate >= 0; ++depth) {
      const auto from = static_cast<std::size_t>(candidate);
      if (from >= at || at - from > kFarthest) break;
      // The match may run past `at` into itself: in a run of one letter, position 1 matches
      // position 0 for 18 bytes at distance 1.
      std::size_t length = 0;
      while (length < most && data_[from + length] == data_[at + length]) ++length;
      if (length > bestLength) {
        bestLength = length;
        bestDistance = at - from;
        if (length == most) break;
      }
      const long next = prev_[from % kWindow];
      if (next >= candidate) break;  // the slot was reused by a later position
      candidate = next;
    }
    if (bestLength < kShortest) return {0, 0};
    return {bestLength, bestDistance};
  }

 private:
  const unsigned char* data_;
  std::size_t size_;
  std::array<long, 1u << kHashBits> head_;
  std::array<long, kWindow> prev_;
};

}  // namespace

std::string SzddCompress(std::string_view bytes, char missingChar) {
  std::string out(kSzddMagic);
  out += 'A';
  out += missingChar;
  const auto length = static_cast<std::uint32_t>(bytes.size());
  for (int i = 0; i < 4; ++i) out += static_cast<char>((length >> (8 * i)) & 0xFF);
  out.reserve(out.size() + bytes.size() + bytes.size() / 8 + 2);

  auto finder = std::make_unique<MatchFinder>(bytes);
  std::size_t n = 0;
  while (n < bytes.size()) {
    // The control byte comes before its items, so its place is held until their kinds are known.
    const std::size_t controlAt = out.size();
    out += '\0';
    unsigned control = 0;
    for (int bit = 0; bit < 8 && n < bytes.size(); ++bit) {
      const auto [matchLength, distance] = finder->find(n);
      if (matchLength == 0) {
        control |= 1u << bit;
        out += bytes[n];
        finder->insert(n);
        ++n;
        continue;
      }
      // With n = 6 and distance 3 the position is 4083 (0xFF3); at length 3 the two bytes are F3
      // F0.
      const std::size_t position = (n - distance + kFirstWrite) % kWindow;
      out += static_cast<char>(position & 0xFF);
      out += static_cast<char>(((position >> 4) & 0xF0) | (matchLength - kShortest));
      for (std::size_t i = 0; i < matchLength; ++i) finder->insert(n + i);
      n += matchLength;
    }
    out[controlAt] = static_cast<char>(control);
  }
  return out;
}

}  // namespace pivdor::installer
