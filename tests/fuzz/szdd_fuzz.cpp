// SZDD files from the distribution medium: the expander either refuses a
// file or gives exactly the length its header names; and whatever the
// compressor writes expands back to the bytes it was given.
#include <algorithm>
#include <cstring>

#include "installer/ops/szdd.h"
#include "tests/fuzz/fuzz_input.h"

using namespace pivdor::installer;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);

  const SzddResult read = SzddExpand(bytes);
  if (read.status == SzddStatus::Expanded) {
    FUZZ_CHECK(read.bytes.size() == read.length);
    FUZZ_CHECK(IsSzdd(bytes));
  } else {
    FUZZ_CHECK(read.bytes.empty());
  }
  // Streamed in uneven pieces, it reaches the same verdict and bytes.
  std::string_view rest = bytes;
  std::string streamed;
  const auto piece = [&](char* buffer, std::size_t size) -> std::optional<std::size_t> {
    const std::size_t n = std::min({size, rest.size(), std::size_t{1} + rest.size() % 7});
    std::memcpy(buffer, rest.data(), n);
    rest.remove_prefix(n);
    return n;
  };
  const auto keep = [&](std::string_view out) {
    streamed += out;
    return true;
  };
  const SzddStreamResult stream = SzddExpandStream(piece, keep);
  FUZZ_CHECK(stream.status == read.status);
  FUZZ_CHECK(read.status != SzddStatus::Expanded || streamed == read.bytes);

  const std::string packed = SzddCompress(bytes, 'X');
  const SzddResult back = SzddExpand(packed);
  FUZZ_CHECK(back.status == SzddStatus::Expanded);
  FUZZ_CHECK(back.bytes == bytes);
  FUZZ_CHECK(back.missingChar == 'X');
  // Cut short by one byte, it is never taken for the whole file.
  if (!bytes.empty()) {
    FUZZ_CHECK(SzddExpand(std::string_view(packed).substr(0, packed.size() - 1)).status !=
               SzddStatus::Expanded);
  }
  return 0;
}
