/*
 * Maps each call mode to its caption, picture and status text, and steps from one mode to the
 * next. Captions work in both directions, so they must stay distinct for a mode to be found again
 * from its text.
 */
#include "core/call_mode.h"

#include "core/icon_pictures.h"

namespace pivdor {

std::string_view CallModeCaption(CallMode mode) {
  switch (mode) {
    case CallMode::ProductTitle:
      return kProductTitleCaption;
    case CallMode::KeyPad:
      return "KeyPad";
    case CallMode::Local:
      return "Local";
    case CallMode::CCard:
      return "CCard";
  }
  // Reached only by a value outside the enumeration; the switch has no default, so compilers can
  // warn about a mode left out.
  return kProductTitleCaption;
}

std::optional<CallMode> CallModeFromCaption(std::string_view caption) {
  for (CallMode mode :
       {CallMode::ProductTitle, CallMode::KeyPad, CallMode::Local, CallMode::CCard}) {
    // The match is exact, case included: "local" gives nullopt.
    if (caption == CallModeCaption(mode)) return mode;
  }
  return std::nullopt;
}

int CallModePicture(CallMode mode) {
  switch (mode) {
    case CallMode::Local:
      return kIconCallLocal;
    case CallMode::CCard:
      return kIconCallCard;
    case CallMode::ProductTitle:
    case CallMode::KeyPad:
      break;
  }
  return kIconCallAsIs;
}

std::string_view CallModeStatus(CallMode mode) {
  switch (mode) {
    case CallMode::Local:
      return "LOCAL EXCHANGE OPTIONS";
    case CallMode::CCard:
      return "CALLING CARD CALL...";
    case CallMode::ProductTitle:
    case CallMode::KeyPad:
      break;
  }
  return "AS IS OR LONG DISTANCE..";
}

// The cycle has three steps: as is, Local, CCard and back. ProductTitle and KeyPad are both the
// as-is step, and the keypad's state picks between them only on the return from CCard.
CallModeStep CycleCallMode(CallMode current, Keypad keypad) {
  CallMode next = CallMode::ProductTitle;
  switch (current) {
    case CallMode::ProductTitle:
    case CallMode::KeyPad:
      next = CallMode::Local;
      break;
    case CallMode::Local:
      next = CallMode::CCard;
      break;
    case CallMode::CCard:
      next = keypad == Keypad::Expanded ? CallMode::KeyPad : CallMode::ProductTitle;
      break;
  }
  return {next, CallModePicture(next), CallModeStatus(next)};
}

}  // namespace pivdor
