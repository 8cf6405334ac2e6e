#include "core/card_code.h"

namespace pivdor {

void DecodeCardNumber(Settings&) {}

}  // namespace pivdor
