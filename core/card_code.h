#pragma once
// The scrambled form in which the settings file keeps the calling-card number.
#include "core/settings.h"

namespace pivdor {

// Puts the plain number of settings.CreditCardNumber into settings.CardNumber;
// leaves CardNumber as it was when the stored form cannot be decoded.
void DecodeCardNumber(Settings& settings);

}  // namespace pivdor
