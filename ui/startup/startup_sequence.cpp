/*
 * Runs the start-up steps in a fixed order, skipping those whose part is not set. The steps after
 * the splash run either straight away or later from whenSplashSeen.
 */
#include "ui/startup/startup_sequence.h"

#include "core/window_routines.h"

namespace pivdor {

namespace {

void AfterTheSplash(StartupParts parts) {
  if (parts.buildKeypad) parts.keypad = parts.buildKeypad();
  if (parts.clipboard != nullptr) parts.clipboard->clear();
  if (parts.loadSettings) parts.loadSettings();
  if (parts.closeSplash) parts.closeSplash();

  // Read only after loadSettings has run; without settings the copy-selection icon is used.
  const bool hilight = parts.settings != nullptr && parts.settings->HilightMode;
  if (parts.setKeypadIcons) {
    parts.setKeypadIcons(kStartCallModeIcon, hilight ? kSelectLineIcon : kCopySelectionIcon);
  }
  if (parts.showKeypad) parts.showKeypad();
  if (parts.keypad != nullptr && parts.screen != nullptr) {
    KeepFormOnWorkArea(*parts.keypad, parts.screen->workArea());
  }
  if (parts.started) parts.started();
}

}  // namespace

void RunStartup(const StartupParts& parts) {
  if (parts.splash != nullptr && parts.screen != nullptr) {
    CenterForm(*parts.splash, parts.screen->primary());
  }
  if (parts.showSplash) parts.showSplash();
  if (parts.whenSplashSeen) {
    // The parts are captured by copy, because RunStartup may have returned and the caller's struct
    // may be gone when this runs.
    parts.whenSplashSeen([parts] { AfterTheSplash(parts); });
  } else {
    AfterTheSplash(parts);
  }
}

}  // namespace pivdor
