#include <cstring>

#include "installer/ops/szdd.h"

namespace pivdor::installer {
namespace {

constexpr std::size_t kWindow = 4096;
constexpr std::size_t kFirstWrite = 4080;

std::uint32_t ReadLength(const unsigned char* p) {
  return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
         static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}

// Copies a match into the output at `n`. The window slot of output byte k
// is (k + 4080) mod 4096, so a position names the byte `distance` back; a
// byte before the start of the file is one of the window's first blanks.
void CopyMatch(unsigned char* out, std::size_t n, std::size_t position, std::size_t length) {
  std::size_t distance = (n + kFirstWrite - position) % kWindow;
  if (distance == 0) distance = kWindow;
  unsigned char* to = out + n;
  if (distance > n) {
    for (std::size_t i = 0; i < length; ++i) {
      to[i] = n + i >= distance ? out[n + i - distance] : ' ';
    }
  } else if (distance >= length) {
    std::memcpy(to, to - distance, length);
  } else if (distance == 1) {
    std::memset(to, to[-1], length);
  } else {
    // Overlapping: each byte copies one written just before it.
    for (std::size_t i = 0; i < length; ++i) out[n + i] = out[n + i - distance];
  }
}

}  // namespace

bool IsSzdd(std::string_view file) {
  return file.size() >= kSzddHeaderSize && file.substr(0, kSzddMagic.size()) == kSzddMagic;
}

SzddResult SzddExpand(std::string_view file) {
  SzddResult result;
  if (!IsSzdd(file) || file[8] != 'A') return result;
  const auto* in = reinterpret_cast<const unsigned char*>(file.data()) + kSzddHeaderSize;
  const auto* end = reinterpret_cast<const unsigned char*>(file.data()) + file.size();
  result.missingChar = file[9];
  result.length = ReadLength(in - 4);
  const std::size_t length = result.length;

  // A match is two bytes for at most 18, and a control byte covers eight
  // items: nothing shorter than length / 9 can fill the length.
  if (length / 9 > static_cast<std::size_t>(end - in)) {
    result.status = SzddStatus::Truncated;
    return result;
  }
  std::string out(length, '\0');
  auto* o = reinterpret_cast<unsigned char*>(out.data());
  std::size_t n = 0;
  while (in < end) {
    unsigned control = *in++;
    for (int bit = 0; bit < 8 && in < end; ++bit, control >>= 1) {
      if (control & 1) {
        if (n == length) {
          result.status = SzddStatus::Padded;
          return result;
        }
        o[n++] = *in++;
        continue;
      }
      if (end - in < 2) {
        result.status = SzddStatus::Truncated;
        return result;
      }
      const std::size_t position = in[0] | (static_cast<std::size_t>(in[1] & 0xF0) << 4);
      const std::size_t count = (in[1] & 0x0F) + 3u;
      in += 2;
      if (length - n < count) {
        result.status = SzddStatus::Padded;
        return result;
      }
      CopyMatch(o, n, position, count);
      n += count;
    }
  }
  if (n != length) {
    result.status = SzddStatus::Truncated;
    return result;
  }
  result.status = SzddStatus::Expanded;
  result.bytes = std::move(out);
  return result;
}

}  // namespace pivdor::installer
