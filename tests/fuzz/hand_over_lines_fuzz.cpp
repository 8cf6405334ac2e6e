// The running copy's reading of a hand-over connection: the same bytes in
// any pieces give the same requests and the same end; no request is longer
// than the line limit, and each had its line end; each request, written
// again, is read back as itself (a capture never turns into a dial).
#include <algorithm>
#include <string>
#include <vector>

#include "core/hand_over_lines.h"
#include "tests/fuzz/fuzz_input.h"

using namespace pivdor;
using pivdor::fuzz::FuzzInput;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzInput in(data, size);
  const std::uint8_t piece = in.byte();
  const std::string bytes = in.rest();

  HandOverLines whole;
  const std::vector<HandOver> all = whole.feed(bytes);

  HandOverLines pieces;
  std::vector<HandOver> got;
  const std::size_t step = 1 + piece % 17;
  for (std::size_t at = 0; at < bytes.size(); at += step) {
    const std::vector<HandOver> some = pieces.feed(std::string_view(bytes).substr(at, step));
    got.insert(got.end(), some.begin(), some.end());
  }
  FUZZ_CHECK(got == all);
  FUZZ_CHECK(pieces.broken() == whole.broken());
  FUZZ_CHECK(all.size() <= static_cast<std::size_t>(std::count(bytes.begin(), bytes.end(), '\n')));
  for (const HandOver& request : all) {
    FUZZ_CHECK(request.number.size() <= kMaxHandOverLine);
    FUZZ_CHECK(request.number.find_first_of("\r\n") == std::string::npos);
    FUZZ_CHECK(request.kind == HandOver::Kind::Dial || request.number.empty());
    FUZZ_CHECK(DecodeHandOver(EncodeHandOver(request)) == request);
  }
  return 0;
}
