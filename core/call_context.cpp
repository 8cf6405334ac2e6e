/*
 * Holds the timer bar's rules on the shared context: whether a call is still unlogged, and what
 * taking the focus writes into the fields. It changes the state only; repainting is left to the
 * caller.
 */
#include "core/call_context.h"

namespace pivdor {

bool TimerBarState::unrecorded() const {
  // Compares text, not numbers: "5" and "05" are greater than "0", while "0" and an empty field
  // are not.
  return timing() || HourBox > "0" || MinBox > "0" || SecBox > "0";
}

void TimerBarState::resetElapsed() {
  HourBox = "0";
  MinBox = "0";
  SecBox = "0";
}

// A shorter text comes back whole, and an empty one is no error.
std::string Leading(const std::string& text, std::size_t n) { return text.substr(0, n); }

std::string FocusHint(TimerBarControl control, int timerPosition) {
  switch (control) {
    case TimerBarControl::ConnectBut:
      return "HANGUP / START TIMER...";
    case TimerBarControl::CloseBut:
      return "HANGUP / CLOSE TIMER...";
    case TimerBarControl::LogBut:
      return "LOG CALL NOW...";
    case TimerBarControl::PasteBut:
      return "PASTE...";
    case TimerBarControl::HourBox:
      return "OPEN SETUP PANEL...";
    case TimerBarControl::MinBox:
      return "MEMORY PAD...";
    case TimerBarControl::SecBox:
      return "LOG VIEWER...";
    case TimerBarControl::StatusBar:
      return "HELP...";
    case TimerBarControl::TopBot:
      return timerPosition == 2 ? "TIMER BAR ON TOP..." : "TIMER BAR ON BOTTOM...";
    case TimerBarControl::Label1:
      return "REDIAL NUMBER...";
    case TimerBarControl::CallName:
      return "RECIPIENT / SHOW TIME...";
    case TimerBarControl::None:
      break;
  }
  return {};
}

void FocusTimerBar(CallContext& ctx, TimerBarControl control, int timerPosition) {
  ctx.bar.Focus = control;
  // Losing the focus leaves the last hint standing in StatusBar.
  if (control == TimerBarControl::None) return;
  ctx.bar.StatusBar = FocusHint(control, timerPosition);
  // Replaces whatever label1 showed, a call status included, with at most 15 characters.
  if (control == TimerBarControl::Label1) ctx.bar.label1 = Leading(ctx.LogNumber, 15);
}

}  // namespace pivdor
