#include <cstring>
#include <memory>

#include "installer/ops/szdd.h"

namespace pivdor::installer {
namespace {

constexpr std::size_t kWindow = 4096;
constexpr std::size_t kFirstWrite = 4080;
constexpr std::size_t kLongest = 18;
// A control byte and its eight items: the most one step of the decoder
// reads, and the most it writes.
constexpr std::size_t kGroupIn = 1 + 8 * 2;
constexpr std::size_t kGroupOut = 8 * kLongest;
constexpr std::size_t kChunk = 64 * 1024;

std::uint32_t ReadLength(const unsigned char* p) {
  return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
         static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}

// Streamed, the expanded bytes pass through one buffer: the window's 4096
// bytes of history, then the bytes not yet handed on, so that handing on a
// chunk moves only the history to the front. From memory to memory, the
// input is the caller's and the output the result itself.
class Expander {
 public:
  // Streamed.
  Expander(const SzddRead& read, const SzddWrite& write) : read_(&read), write_(&write) {}
  // From memory into `out`, which has room for the header's length.
  Expander(std::string_view data, unsigned char* out)
      : in_(reinterpret_cast<const unsigned char*>(data.data())),
        end_(in_ + data.size()),
        o_(out),
        ended_(true) {}

  SzddStreamResult run() {
    SzddStreamResult result;
    unsigned char header[kSzddHeaderSize];
    std::size_t got = 0;
    while (got < kSzddHeaderSize) {
      const auto n = (*read_)(reinterpret_cast<char*>(header) + got, kSzddHeaderSize - got);
      if (!n) return {SzddStatus::Unreadable};
      if (*n == 0) break;
      got += *n;
    }
    if (got < kSzddHeaderSize || std::memcmp(header, kSzddMagic.data(), kSzddMagic.size()) != 0 ||
        header[8] != 'A') {
      return result;
    }
    result.missingChar = static_cast<char>(header[9]);
    result.length = ReadLength(header + 10);
    input_ = std::make_unique<unsigned char[]>(kChunk);
    output_ = std::make_unique<unsigned char[]>(kWindow + kChunk + kGroupOut);
    std::memset(output_.get(), ' ', kWindow);
    in_ = end_ = input_.get();
    o_ = output_.get() + kWindow;
    full_ = o_ + kChunk;
    result.status = expand(result.length);
    return result;
  }

  SzddStatus expand(const std::size_t length) {
    // Locals, not members, in the loop: the compiler must assume that a
    // byte written to the output may change any member.
    const unsigned char* in = in_;
    const unsigned char* end = end_;
    unsigned char* o = o_;
    const bool streamed = write_ != nullptr;
    unsigned char* const full = full_;
    bool ended = ended_;
    std::size_t n = 0;
    for (;;) {
      if (static_cast<std::size_t>(end - in) < kGroupIn && !ended) {
        in_ = in;
        if (!refill()) return SzddStatus::Unreadable;
        in = in_;
        end = end_;
        ended = ended_;
      }
      if (in == end) break;
      if (streamed && o >= full) {
        o_ = o;
        if (!handOn()) return SzddStatus::Unwritten;
        o = o_;
      }
      unsigned control = *in++;
      for (int bit = 0; bit < 8 && in < end; ++bit, control >>= 1) {
        if (control & 1) {
          if (n == length) return SzddStatus::Padded;
          *o++ = *in++;
          ++n;
          continue;
        }
        if (end - in < 2) return SzddStatus::Truncated;
        const std::size_t position = in[0] | (static_cast<std::size_t>(in[1] & 0xF0) << 4);
        const std::size_t count = (in[1] & 0x0F) + 3u;
        in += 2;
        if (length - n < count) return SzddStatus::Padded;
        CopyMatch(o, n, position, count);
        o += count;
        n += count;
      }
    }
    o_ = o;
    if (streamed && !handOn()) return SzddStatus::Unwritten;
    return n == length ? SzddStatus::Expanded : SzddStatus::Truncated;
  }

 private:
  // The window slot of output byte k is (k + 4080) mod 4096, so a position
  // names the byte `distance` back; a byte before the start of the file is
  // one of the window's first blanks. `o` is where output byte `n` goes.
  static void CopyMatch(unsigned char* o, std::size_t n, std::size_t position, std::size_t count) {
    std::size_t distance = (n + kFirstWrite - position) % kWindow;
    if (distance == 0) distance = kWindow;
    if (distance > n) {
      for (std::size_t i = 0; i < count; ++i) o[i] = n + i >= distance ? *(o + i - distance) : ' ';
      return;
    }
    const unsigned char* from = o - distance;
    if (distance >= count) {
      std::memcpy(o, from, count);
    } else if (distance == 1) {
      std::memset(o, *from, count);
    } else {
      // Overlapping: each byte copies one written just before it.
      for (std::size_t i = 0; i < count; ++i) o[i] = from[i];
    }
  }

  // Keeps what is left of the input and reads more, until a whole group
  // is at hand or the source ends.
  bool refill() {
    const std::size_t left = static_cast<std::size_t>(end_ - in_);
    std::memmove(input_.get(), in_, left);
    unsigned char* end = input_.get() + left;
    in_ = input_.get();
    while (!ended_ && static_cast<std::size_t>(end - in_) < kGroupIn) {
      const auto n = (*read_)(reinterpret_cast<char*>(end), kChunk - (end - in_));
      if (!n) return false;
      if (*n == 0) ended_ = true;
      end += *n;
    }
    end_ = end;
    return true;
  }

  bool handOn() {
    unsigned char* const start = output_.get() + kWindow;
    if (o_ != start && !(*write_)(std::string_view(reinterpret_cast<const char*>(start),
                                                   static_cast<std::size_t>(o_ - start)))) {
      return false;
    }
    std::memmove(output_.get(), o_ - kWindow, kWindow);
    o_ = start;
    return true;
  }

  const SzddRead* read_ = nullptr;
  const SzddWrite* write_ = nullptr;
  std::unique_ptr<unsigned char[]> input_;
  std::unique_ptr<unsigned char[]> output_;
  const unsigned char* in_ = nullptr;
  const unsigned char* end_ = nullptr;
  unsigned char* o_ = nullptr;
  unsigned char* full_ = nullptr;
  bool ended_ = false;
};

}  // namespace

bool IsSzdd(std::string_view file) {
  return file.size() >= kSzddHeaderSize && file.substr(0, kSzddMagic.size()) == kSzddMagic;
}

std::uint32_t SzddLength(std::string_view file) {
  return IsSzdd(file) ? ReadLength(reinterpret_cast<const unsigned char*>(file.data()) + 10) : 0;
}

SzddStreamResult SzddExpandStream(const SzddRead& read, const SzddWrite& write) {
  return Expander(read, write).run();
}

SzddResult SzddExpand(std::string_view file) {
  SzddResult result;
  if (!IsSzdd(file) || file[8] != 'A') return result;
  result.missingChar = file[9];
  result.length = ReadLength(reinterpret_cast<const unsigned char*>(file.data()) + 10);
  // A match is two bytes for at most 18, and a control byte covers eight
  // items: nothing shorter than length / 9 can fill the length, and the
  // output is not sized for a length the data cannot reach.
  if (result.length / 9 > file.size() - kSzddHeaderSize) {
    result.status = SzddStatus::Truncated;
    return result;
  }
  std::string out(result.length, '\0');
  result.status =
      Expander(file.substr(kSzddHeaderSize), reinterpret_cast<unsigned char*>(out.data()))
          .expand(result.length);
  if (result.status == SzddStatus::Expanded) result.bytes = std::move(out);
  return result;
}

}  // namespace pivdor::installer
