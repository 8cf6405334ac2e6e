/*
 * Takes the call on the timer bar through a fixed sequence: stop the timer, bring the fields into
 * logged form, hand a copy to the append callback, reset the bar, then return the focus by number
 * source. Each callback is optional and skipped when empty.
 */
#include "ui/timerbar/log_call.h"

#include "ui/timerbar/time_of_day.h"

namespace pivdor {

std::string PadElapsed(const std::string& field) {
  if (NumericValue(field) >= 10) return field;
  // Keeping just the last character stops "00" from growing to "000".
  return "0" + (field.empty() ? std::string() : field.substr(field.size() - 1));
}

void LogCall(CallContext& ctx, CallWindows& windows, const LogCallServices& services) {
  if (services.stopCallTimer) services.stopCallTimer();
  TimerBarState& bar = ctx.bar;
  if (bar.CallName.empty()) bar.CallName = "NO NAME";

  LoggedCall call;
  call.when = services.localTime ? services.localTime() : std::tm{};
  bar.StartCall = FormatTimeOfDay(call.when);
  bar.HourBox = PadElapsed(bar.HourBox);
  bar.MinBox = PadElapsed(bar.MinBox);
  bar.SecBox = PadElapsed(bar.SecBox);
  // Padding first makes the cut always yield 15 characters: "5550142" gets 8 spaces.
  ctx.LogNumber = Leading(ctx.LogNumber + std::string(40, ' '), 15);

  call.hours = bar.HourBox;
  call.minutes = bar.MinBox;
  call.seconds = bar.SecBox;
  call.number = ctx.LogNumber;
  call.recipient = bar.CallName;
  if (services.append) services.append(call);

  // Must follow the copy into call, or zeros would be logged.
  bar.resetElapsed();
  windows.timerBarChanged();
  windows.reloadLogViewer();

  const std::string& source = ctx.dial.NumberSource;
  if (source == kSourceKeypad) {
    windows.focusMainWindow();
  } else if (source == kSourceCapture) {
    windows.returnToPreviousApp();
  } else if (source == kSourceLogViewer) {
    windows.makeTimerBarTopMost();
  } else if (source == kSourceMemoryPad) {
    windows.focusMemoryPad();
  }
}

}  // namespace pivdor
