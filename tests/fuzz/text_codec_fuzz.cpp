// Windows-1252 and UTF-8: the file encoding and the toolkit's.
#include "core/text_codec.h"
#include "tests/fuzz/fuzz_input.h"

using namespace pivdor;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);

  // Read as Windows-1252: every byte survives the trip through UTF-8.
  const std::string utf8 = Utf8FromWindows1252(bytes);
  FUZZ_CHECK(Windows1252FromUtf8(utf8, '?') == bytes);
  FUZZ_CHECK(Windows1252FromUtf8(utf8, '\0') == bytes);
  // Capitals agree whichever side of the boundary they are made on.
  const std::string upper = UpperCase1252(bytes);
  FUZZ_CHECK(UpperCaseUtf8(utf8) == Utf8FromWindows1252(upper));
  FUZZ_CHECK(UpperCase1252(upper) == upper);
  FUZZ_CHECK(EqualNoCase1252(bytes, upper));

  // Read as UTF-8: what Windows-1252 can hold comes back as it was.
  const std::string narrow = Windows1252FromUtf8(bytes, '?');
  FUZZ_CHECK(narrow.size() <= bytes.size());
  const std::string wide = Utf8FromWindows1252(narrow);
  FUZZ_CHECK(Windows1252FromUtf8(wide, '?') == narrow);
  if (narrow.find('?') == std::string::npos) FUZZ_CHECK(wide == bytes);
  // Capitals never change the length of UTF-8 text or touch malformed bytes.
  FUZZ_CHECK(UpperCaseUtf8(bytes).size() == bytes.size());
  return 0;
}
