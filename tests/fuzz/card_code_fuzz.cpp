// The stored form of the card number: the digits come back, a stored form
// has exactly one reading, and it shows no digit.
#include <string>

#include "core/card_code.h"
#include "tests/fuzz/fuzz_input.h"

using namespace pivdor;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);

  // The text as a plain number typed into the settings.
  std::string digits;
  for (char c : text) {
    if (c >= '0' && c <= '9') digits += c;
  }
  const std::string stored = EncodeCard(text);
  FUZZ_CHECK(stored.find_first_of("0123456789") == std::string::npos);
  FUZZ_CHECK(stored.empty() == digits.empty());
  const auto back = DecodeCard(stored);
  if (digits.size() >= 2) {
    FUZZ_CHECK(back == digits);
  } else {
    FUZZ_CHECK(!back);
  }

  // The text as a stored form read from the file.
  if (const auto plain = DecodeCard(text)) {
    FUZZ_CHECK(plain->size() >= 2);
    FUZZ_CHECK(plain->find_first_not_of("0123456789") == std::string::npos);
    FUZZ_CHECK(EncodeCard(*plain) == text);
  }
  Settings settings;
  settings.CardNumber = "keep";
  settings.CreditCardNumber = text;
  DecodeCardNumber(settings);
  FUZZ_CHECK(settings.CardNumber == DecodeCard(text).value_or("keep"));
  return 0;
}
