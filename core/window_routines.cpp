/*
 * Computes window positions in twips, changes a window's topmost state and fetches the text to
 * dial. The placement routines read the geometry once and call moveTo at most once; nothing is
 * kept between calls, so the caller hands in the current screen or work area each time.
 * CaptureNumber builds on ClearTopMost and SetTopMost to lower the main window around a capture.
 */
#include "core/window_routines.h"

#include <algorithm>

namespace pivdor {

void CenterForm(PlacedWindow& window, ScreenTwips screen) {
  const TwipRect g = window.geometry();
  // The band is computed in whole twips, as the position is stored.
  const int top = static_cast<int>(screen.height * 0.85) / 2 - g.height / 2;
  // Both halves are integer divisions: width 3001 on a screen of 9600 gives 4800 - 1500 = 3300. A
  // window wider than the screen gets a negative left edge.
  const int left = screen.width / 2 - g.width / 2;
  window.moveTo(left, top);
}

void KeepFormOnScreen(PlacedWindow& window, ScreenTwips screen) {
  const TwipRect g = window.geometry();
  const int left = g.left >= screen.width ? 0 : g.left;
  const int top = g.top >= screen.height ? 0 : g.top;
  if (left != g.left || top != g.top) window.moveTo(left, top);
}

void KeepFormOnWorkArea(PlacedWindow& window, TwipRect area) {
  const TwipRect g = window.geometry();
  int left = g.left >= area.left + area.width ? area.left : g.left;
  int top = g.top >= area.top + area.height ? area.top : g.top;
  if (area.top > 0 && top < area.top) top = area.top;
  if (left != g.left || top != g.top) window.moveTo(left, top);
}

int TimerBarStripHeight(ScreenTwips primary) { return primary.height > 9000 ? 305 : 320; }

TwipPoint FirstPlace(TwipRect workArea, ScreenTwips primary, int timerPosition) {
  TwipPoint place{workArea.left, workArea.top};
  // The larger offset wins, not the sum: an area top of 450 and a strip of 320 give 450.
  if (timerPosition != 2) place.top = std::max(place.top, TimerBarStripHeight(primary));
  return place;
}

void SetTopMost(PlacedWindow& window) { window.setTopMost(true); }

void ClearTopMost(PlacedWindow& window) {
  window.repaintNow();
  window.setTopMost(false);
}

void BringTimerBarToFront(PlacedWindow* timerBar) {
  if (timerBar == nullptr || !timerBar->isVisible()) return;
  SetTopMost(*timerBar);
  timerBar->focus();
}

void ShowHelpTopic(Help& help, const std::string& keyword) { help.showTopic(keyword); }

std::optional<std::string> CaptureNumber(const CaptureContext& context, CaptureService& capture,
                                         Clipboard& clipboard) {
  if (context.dialMenu == DialMenu::Disabled) return std::nullopt;
  // Decided once, so that the lowering before the capture and the raising after it stay paired,
  // whichever case of the switch runs.
  const bool lift = context.otherTopApps == OtherTopApps::On && context.mainWindow != nullptr;
  if (lift) ClearTopMost(*context.mainWindow);
  std::string text;
  switch (context.captureIndicator) {
    case 0:
      text = capture.capture(CaptureService::Mode::CopySelection, CaptureService::CaretTo::End);
      break;
    case 1:
      text = capture.capture(CaptureService::Mode::SelectLineFirst, CaptureService::CaretTo::End);
      break;
    default:
      text = clipboard.text();
      break;
  }
  if (lift) SetTopMost(*context.mainWindow);
  return text;
}

}  // namespace pivdor
