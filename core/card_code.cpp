/*
 * Writes a card number as three-symbol codes, last digit first, with the filler after the first
 * six symbols, and reads it back. Decoding checks the length, the filler and each code, and a
 * failure at any of them leaves the settings' plain number untouched.
 */
#include "core/card_code.h"

#include <algorithm>

namespace pivdor {

namespace {

constexpr size_t kCodeSize = 3;
constexpr size_t kHeadSize = 2 * kCodeSize;

std::optional<char> DigitOfCode(std::string_view code) {
  for (size_t digit = 0; digit < CardCodeTable.size(); ++digit) {
    if (CardCodeTable[digit] == code) return static_cast<char>('0' + digit);
  }
  return std::nullopt;
}

}  // namespace

std::string EncodeCard(std::string_view plain) {
  std::string coded;
  // "12" becomes "TjxRvm" followed by the filler.
  for (auto it = plain.rbegin(); it != plain.rend(); ++it) {
    if (*it >= '0' && *it <= '9') coded += CardCodeTable[*it - '0'];
  }
  if (coded.empty()) return coded;
  // A single digit fills only half the head; its 35 symbols fall short of the 38 that DecodeCard
  // requires.
  size_t head = std::min(coded.size(), kHeadSize);
  return coded.substr(0, head) + std::string(CardFiller) + coded.substr(head);
}

std::optional<std::string> DecodeCard(std::string_view stored) {
  // This check also keeps the substr positions below within the text.
  if (stored.size() < kHeadSize + CardFiller.size()) return std::nullopt;
  if (stored.substr(kHeadSize, CardFiller.size()) != CardFiller) return std::nullopt;
  std::string coded = std::string(stored.substr(0, kHeadSize)) +
                      std::string(stored.substr(kHeadSize + CardFiller.size()));
  if (coded.size() % kCodeSize != 0) return std::nullopt;
  // The codes were written from the last digit to the first.
  std::string plain;
  for (size_t pos = coded.size(); pos > 0; pos -= kCodeSize) {
    std::optional<char> digit =
        DigitOfCode(std::string_view(coded).substr(pos - kCodeSize, kCodeSize));
    if (!digit) return std::nullopt;
    plain += *digit;
  }
  return plain;
}

// A number without digits empties the stored form too.
void EncodeCardNumber(Settings& settings) {
  settings.CreditCardNumber = EncodeCard(settings.CardNumber);
}

void DecodeCardNumber(Settings& settings) {
  if (std::optional<std::string> plain = DecodeCard(settings.CreditCardNumber)) {
    settings.CardNumber = std::move(*plain);
  }
}

}  // namespace pivdor
