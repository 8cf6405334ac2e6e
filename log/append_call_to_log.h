#pragma once
// The file side of logging a call: builds the entry from the values the
// timer bar and the dial request hold, appends it to the default log and
// says what the caller must change afterwards. It does not stop the call
// timer, touch windows or reload the viewer; the caller does, in this order:
//   stop the call timer; result = AppendCallToLog(input);
//   store result.callName, result.startCall, result.logNumber;
//   set the three counters to kCounterReset; LoadDefaultLog(viewer list);
//   act on result.focus.
// A failed write is ignored by the caller (no message), but reported here.
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>

#include "core/number_source.h"
#include "log/date_time_text.h"

namespace pivdor {

// The counters' text after logging.
inline constexpr std::string_view kCounterReset = "0";

// The keys that make the application the number was captured from active
// again; sent and waited for.
inline constexpr std::string_view kPreviousApplicationKeys = "%{tab}";

// Where the focus goes once the call is logged, by the call's NumberSource.
enum class FocusReturn {
  MainWindow,
  PreviousApplication,  // send kPreviousApplicationKeys, waiting
  TimerBarTopMost,      // make the timer bar always-on-top again
  MemoryPad,
  Unchanged,  // a stored redial, or no source
};

FocusReturn FocusReturnFor(NumberSource source);

struct LogCallInput {
  std::string callName;  // the timer bar's name field
  std::string hours;     // the three elapsed counters as shown
  std::string minutes;
  std::string seconds;
  std::string logNumber;  // the last dialled number
  NumberSource source = NumberSource::None;
  LocalTime now;                  // the moment of logging
  std::filesystem::path logFile;  // the default log
};

struct LogCallResult {
  std::string callName;   // new name field text: "NO NAME" when it was empty
  std::string startCall;  // new log-time holder text, "hh:mm:ss AM/PM"
  std::string logNumber;  // new last dialled number: cut or padded to 15
  std::string line;       // the entry as written, without its line end
  FocusReturn focus = FocusReturn::Unchanged;
  std::error_code writeError;  // the file was not changed when set
};

LogCallResult AppendCallToLog(const LogCallInput& input);

}  // namespace pivdor
