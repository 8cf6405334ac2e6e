/*
 * Picks the window height in twips; a screen of exactly 9000 still gets the shorter pair.
 */
#include "ui/main/keypad_layout.h"

namespace pivdor {

int MainWindowHeight(Keypad keypad, ScreenTwips screen) {
  const bool tall = screen.height > kTallScreenTwips;
  if (keypad == Keypad::Expanded) return tall ? kExpandedHeightTall : kExpandedHeight;
  return tall ? kCollapsedHeightTall : kCollapsedHeight;
}

}  // namespace pivdor
