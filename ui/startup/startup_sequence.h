#pragma once
// The start-up after the single-instance check: the splash is centred and
// shown, the clipboard emptied, the settings loaded, the splash closed, and
// the keypad window gets its two mode icons and is shown inside the screen.
// Every step runs even when an earlier one failed: a failing step reports
// nothing and stops nothing.
#include <functional>

#include "core/keystrokes.h"
#include "core/screen.h"
#include "core/settings.h"

namespace pivdor {

// Pictures of the shared icon set the keypad window starts with.
inline constexpr int kStartCallModeIcon = 3;
inline constexpr int kCopySelectionIcon = 0;
inline constexpr int kSelectLineIcon = 1;

struct StartupParts {
  PlacedWindow* splash = nullptr;
  PlacedWindow* keypad = nullptr;
  // Where set, builds the keypad window once the splash has been seen, the
  // first step after it, and gives it in place of `keypad`: nothing the
  // splash does not need comes before it.
  std::function<PlacedWindow*()> buildKeypad;
  const Screen* screen = nullptr;
  Clipboard* clipboard = nullptr;
  // Read after LoadSettings: its "Auto Hilight" choice picks the capture icon.
  const Settings* settings = nullptr;

  std::function<void()> showSplash;    // shown, not modal, repainted at once
  std::function<void()> loadSettings;  // LoadSettings, first-run notice included
  std::function<void()> closeSplash;
  std::function<void(int callModeIcon, int captureIcon)> setKeypadIcons;
  std::function<void()> showKeypad;  // not modal
  // Where set, the steps after the splash's show wait until it has been
  // seen: `then` runs from the event loop once the splash is drawn.
  std::function<void(std::function<void()> then)> whenSplashSeen;
  // After the last step.
  std::function<void()> started;
};

// Returns after the last step, or, with whenSplashSeen, once the splash is
// shown (the rest follows from the event loop; the parts' pointers must
// stay valid until `started` has run).
void RunStartup(const StartupParts& parts);

}  // namespace pivdor
