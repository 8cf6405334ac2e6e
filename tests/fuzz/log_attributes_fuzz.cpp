// "LogAttributes" as a hand-edited settings file may hold it: any bytes
// read into a font and a flag without failing, and what Save Attributes
// writes from that reads back as the same font and flag (the built-in
// 6.75-point size aside, which is stored as 7).
#include <string>

#include "tests/fuzz/fuzz_input.h"
#include "ui/logviewer/log_attributes.h"

using namespace pivdor;
using pivdor::fuzz::FuzzInput;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzInput in(data, size);
  const std::string stored = in.rest();
  const LogAttributes read = ParseLogAttributes(stored);
  FUZZ_CHECK(!read.font.face.empty());
  FUZZ_CHECK(read.font.size > 0 && read.font.size < 100);
  FUZZ_CHECK(read.minimizeOnDial == (!stored.empty() && stored.back() == '1'));

  const std::string packed = PackLogAttributes(read);
  FUZZ_CHECK(packed.size() == read.font.face.size() + 6);
  LogAttributes again = ParseLogAttributes(packed);
  if (read.font.size == kBuiltInLogFontSize) {
    FUZZ_CHECK(again.font.size == 7);
    again.font.size = kBuiltInLogFontSize;
  }
  FUZZ_CHECK(again == read);
  return 0;
}
