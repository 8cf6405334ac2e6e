#pragma once
// Logging the call on the timer bar: the entry appended to the default log,
// then the bar's fields updated, the viewer reloaded and the focus returned
// to where the number came from. The line and the file are the log's.
#include <ctime>
#include <filesystem>
#include <functional>

#include "core/call_context.h"

namespace pivdor {

struct LogCallServices {
  std::function<std::tm()> localTime;
  std::filesystem::path logFile;  // the default log
  std::function<void()> stopCallTimer;
};

// A failed write is ignored: the fields are reset and the focus returned all
// the same.
void LogCall(CallContext& ctx, CallWindows& windows, const LogCallServices& services);

// "hh:mm:ss AM/PM" for the status field.
std::string TimeOfDayText(const std::tm& time);

}  // namespace pivdor
