/*
 * Carries a finished call from the timer bar into the log and puts the bar back to its starting
 * state. LogCall copies the bar's fields into one input, lets AppendCallToLog do the writing, and
 * stores the texts it returns. The windows are told last, and the focus goes where the result
 * says.
 */
#include "log/log_call_from_bar.h"

#include "log/append_call_to_log.h"
#include "log/date_time_text.h"

namespace pivdor {

std::string TimeOfDayText(const std::tm& time) { return FormatClockTime(LocalTimeFromTm(time)); }

void LogCall(CallContext& ctx, CallWindows& windows, const LogCallServices& services) {
  if (services.stopCallTimer) services.stopCallTimer();
  TimerBarState& bar = ctx.bar;
  LogCallInput input;
  input.callName = bar.CallName;
  input.hours = bar.HourBox;
  input.minutes = bar.MinBox;
  input.seconds = bar.SecBox;
  input.logNumber = ctx.LogNumber;
  input.source = ctx.dial.source;
  input.now = LocalTimeFromTm(services.localTime ? services.localTime() : std::tm{});
  input.logFile = services.logFile;
  const LogCallResult result = AppendCallToLog(input);

  bar.CallName = result.callName;
  bar.StartCall = result.startCall;
  ctx.LogNumber = result.logNumber;
  // Only now, as the entry was built from these counters; and before timerBarChanged, so that the
  // windows find them already reset.
  bar.resetElapsed();
  windows.timerBarChanged();
  windows.reloadLogViewer();

  switch (result.focus) {
    case FocusReturn::MainWindow:
      windows.focusMainWindow();
      break;
    case FocusReturn::PreviousApplication:
      windows.returnToPreviousApp();
      break;
    case FocusReturn::TimerBarTopMost:
      windows.makeTimerBarTopMost();
      break;
    case FocusReturn::MemoryPad:
      windows.focusMemoryPad();
      break;
    case FocusReturn::Unchanged:
      break;
  }
}

}  // namespace pivdor
