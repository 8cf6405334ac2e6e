#include "installer/ops/szdd_length.h"

#include "installer/ops/szdd.h"

namespace pivdor::installer {

// Unlike SzddLength, tells a header that gives length 0 from no header.
std::optional<std::uint32_t> SzddExpandedLength(std::string_view start) {
  if (!IsSzdd(start)) return std::nullopt;
  std::uint32_t length = 0;
  // Highest byte first: 09 00 00 00 in the file gives 9.
  for (int i = 3; i >= 0; --i)
    length = length << 8 | static_cast<unsigned char>(start[kSzddHeaderSize - 4 + i]);
  return length;
}

}  // namespace pivdor::installer
