/*
 * Turns key captions and picture numbers into text to be spoken. A caption is split character by
 * character into digits and the rest; the two button functions are plain lookups that return views
 * of string literals, so their results never dangle.
 */
#include "ui/main/spoken_names.h"

#include "core/call_mode.h"
#include "ui/main/keypad_model.h"

namespace pivdor {

std::string KeypadKeyName(std::string_view caption) {
  std::string digits;
  std::string letters;
  for (char c : caption) {
    if (c >= '0' && c <= '9') {
      digits += c;
    } else if (c != ' ') {
      letters += c;
    }
  }
  // Joining only when both parts exist avoids a stray space: "1" stays "1", and an empty caption
  // gives an empty name.
  if (letters.empty()) return digits;
  return digits.empty() ? letters : digits + " " + letters;
}

std::string_view CaptureButtonName(int picture) {
  switch (picture) {
    case kIconCopySelection:
      return "Capture: copy the selection";
    case kIconSelectLine:
      return "Capture: select the whole line";
    case kIconCloseKeypad:
      return "Close the keypad";
    default:
      return "Capture mode";
  }
}

std::string_view CallModeButtonName(int picture) {
  switch (picture) {
    case kAsIsPicture:
      return "Call mode: as is or long distance";
    case kLocalPicture:
      return "Call mode: local exchange";
    case kCardPicture:
      return "Call mode: calling card";
    default:
      return "Call mode";
  }
}

}  // namespace pivdor
