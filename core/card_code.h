#pragma once
// The scrambled form in which the settings file keeps the calling-card number.
// It keeps the number from being read at a glance; it is not encryption.
#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "core/settings.h"

namespace pivdor {

// One three-symbol code per digit 0 to 9. No code can be read across the join
// of two codes, so the codes of a stored form can only be read where they were
// written. No code holds a digit, so the stored form shows none.
inline constexpr std::array<std::string_view, 10> CardCodeTable = {
    "Kqz", "Rvm", "Tjx", "Mwe", "Hgu", "Pyo", "Xbn", "Dla", "Fsi", "Wcr",
};

// Inserted after the first six code symbols. It holds no code-leading letter,
// so no code can be read in it or across its edges.
inline constexpr std::string_view CardFiller = "qAe-LuNob_YicS.gEvaJ-ntOwbuQ_lyC";

// The stored form of the digits of a card number (other characters are
// skipped); empty when it holds no digit.
std::string EncodeCard(std::string_view plain);

// The digits a stored form holds; nullopt when it is not a well-formed stored
// form of at least two digits.
std::optional<std::string> DecodeCard(std::string_view stored);

// Puts the stored form of settings.CardNumber into settings.CreditCardNumber.
void EncodeCardNumber(Settings& settings);

// Puts the plain number of settings.CreditCardNumber into settings.CardNumber;
// leaves CardNumber as it was when the stored form cannot be decoded.
void DecodeCardNumber(Settings& settings);

}  // namespace pivdor
