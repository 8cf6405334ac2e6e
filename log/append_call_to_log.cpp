#include "log/append_call_to_log.h"

#include "log/append_line.h"
#include "log/call_log_entry.h"

namespace pivdor {

FocusReturn FocusReturnFor(std::string_view numberSource) {
  if (numberSource == "ma") return FocusReturn::MainWindow;
  if (numberSource == "oa") return FocusReturn::PreviousApplication;
  if (numberSource == "tl") return FocusReturn::TimerBarTopMost;
  if (numberSource == "mp") return FocusReturn::MemoryPad;
  return FocusReturn::Unchanged;
}

LogCallResult AppendCallToLog(const LogCallInput& input) {
  LogCallResult result;
  result.callName = input.callName.empty() ? std::string(kNoName) : input.callName;
  result.startCall = FormatClockTime(input.now);
  result.logNumber = PadLogNumber(input.logNumber);
  const CallLogEntry entry{input.now,     input.hours,      input.minutes,
                           input.seconds, result.logNumber, result.callName};
  result.line = entry.line();
  result.writeError = AppendLine(input.logFile, result.line);
  result.focus = FocusReturnFor(input.numberSource);
  return result;
}

}  // namespace pivdor
