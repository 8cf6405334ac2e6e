/*
 * Turns one finished call into a log line, appends it to the file and hands back the values the
 * caller must store. The name and number are normalised first, so the line and the returned fields
 * agree.
 */
#include "log/append_call_to_log.h"

#include "log/append_line.h"
#include "log/call_log_entry.h"

namespace pivdor {

FocusReturn FocusReturnFor(NumberSource source) {
  switch (source) {
    case NumberSource::Keypad:
      return FocusReturn::MainWindow;
    case NumberSource::Capture:
      return FocusReturn::PreviousApplication;
    case NumberSource::LogViewer:
      return FocusReturn::TimerBarTopMost;
    case NumberSource::MemoryPad:
      return FocusReturn::MemoryPad;
    case NumberSource::Stored:
    case NumberSource::None:
      break;
  }
  // Outside the switch, so a value that matches no case also leaves the focus alone.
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
  // A failed write does not end the function: the other fields are filled in either way.
  result.writeError = AppendLine(input.logFile, result.line);
  result.focus = FocusReturnFor(input.source);
  return result;
}

}  // namespace pivdor
