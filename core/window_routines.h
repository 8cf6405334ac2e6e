#pragma once
// Placement, topmost band, timer bar, help and capture: the small operations
// every window shares. None of them keeps state; the message box with its
// beep is ShowMessage (core/show_message.h).
#include <optional>
#include <string>

#include "core/help.h"
#include "core/keystrokes.h"
#include "core/screen.h"
#include "core/show_message.h"

namespace pivdor {

// Centred across `screen` and on the upper 85 % of its height.
void CenterForm(PlacedWindow& window, ScreenTwips screen);

// A left edge at or beyond the screen width goes to 0, likewise the top edge
// against the height; negative positions stay.
void KeepFormOnScreen(PlacedWindow& window, ScreenTwips screen);
// The same against the work area: beyond its right or bottom edge goes to its
// left or top edge, and where a dock reserves a strip at the top, a window
// starting above the area's top comes down to it, so that its title bar is
// never under the dock. Without such a strip, as KeepFormOnScreen.
void KeepFormOnWorkArea(PlacedWindow& window, TwipRect area);

// The height of the strip the timer bar takes at its edge: 320 twips, 305 on
// a screen taller than 9000 twips.
int TimerBarStripHeight(ScreenTwips primary);

struct TwipPoint {
  int left = 0;
  int top = 0;
  bool operator==(const TwipPoint&) const = default;
};

// Where a window with no saved place opens: the work area's top-left
// corner, below the timer bar's strip when the bar docks at the top
// (`timerPosition` 2 is the bottom, anything else the top), whether the bar
// is shown or not: a call would otherwise cover its title bar. A strip the
// work area already leaves out is not counted twice.
TwipPoint FirstPlace(TwipRect workArea, ScreenTwips primary, int timerPosition);

void SetTopMost(PlacedWindow& window);
// Repaints first, so that the window shows its latest state as it drops back.
void ClearTopMost(PlacedWindow& window);

// Nothing while the bar is hidden (or absent); otherwise topmost and focused.
void BringTimerBarToFront(PlacedWindow* timerBar);

void ShowHelpTopic(Help& help, const std::string& keyword);

enum class DialMenu { Enabled, Disabled };
enum class OtherTopApps { Off, On };

struct CaptureContext {
  DialMenu dialMenu = DialMenu::Enabled;  // disabled when the port choice is "None"
  OtherTopApps otherTopApps = OtherTopApps::Off;
  int captureIndicator = 0;  // picture on the capture button: 0 selection, 1 line
  PlacedWindow* mainWindow = nullptr;
};

// The text for DialNum, or nothing when the Dial command is disabled and
// DialNum must stay as it is. An indicator other than 0 or 1 sends no keys
// and takes the clipboard as it is.
std::optional<std::string> CaptureNumber(const CaptureContext& context, CaptureService& capture,
                                         Clipboard& clipboard);

// Capture keys as the notation writes them, for services that replay them.
inline constexpr const char* kCopySelectionKeys = "%{tab}^{insert}{end}";
inline constexpr const char* kSelectLineKeys = "%{tab}{home}+{end}^{insert}{end}";

}  // namespace pivdor
