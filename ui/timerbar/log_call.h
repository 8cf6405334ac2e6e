#pragma once
// Writing the call on the timer bar into the default log, and what follows:
// the elapsed fields reset, the viewer reloaded, the focus returned to where
// the number came from. The line itself is the log file's business.
#include <ctime>
#include <functional>
#include <string>

#include "core/call_context.h"

namespace pivdor {

// One call as it goes into the log: each field already in its logged form.
struct LoggedCall {
  std::tm when{};
  std::string hours;  // at least two digits ("07"); more when so counted
  std::string minutes;
  std::string seconds;
  std::string number;     // exactly 15 characters
  std::string recipient;  // "NO NAME" when the field was empty
};

struct LogCallServices {
  std::function<std::tm()> localTime;
  std::function<void(const LoggedCall&)> append;  // failures are the writer's to ignore
  std::function<void()> stopCallTimer;
};

// Fields below 10 become two digits: "7" -> "07", "0" -> "00", "" -> "0".
std::string PadElapsed(const std::string& field);

void LogCall(CallContext& ctx, CallWindows& windows, const LogCallServices& services);

}  // namespace pivdor
