#pragma once
// Logging the call on the timer bar: the entry appended to the default log,
// then the bar's fields updated, the viewer reloaded and the focus returned
// to where the number came from. The line and the file are the log's.
#include <ctime>
#include <filesystem>
#include <functional>
#include <string>
#include <utility>

#include "core/call_context.h"
#include "core/call_log.h"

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

// The default log as the call writes into it: LogCall at the local time.
class BarCallLog final : public CallLog {
 public:
  BarCallLog(CallContext& ctx, CallWindows& windows, std::function<std::tm()> localTime,
             std::filesystem::path logFile)
      : ctx_(ctx),
        windows_(windows),
        localTime_(std::move(localTime)),
        logFile_(std::move(logFile)) {}

  // The call's timer is stopped by the call itself, before.
  void logCall() override { LogCall(ctx_, windows_, {localTime_, logFile_, {}}); }
  std::string timeOfDay() override { return TimeOfDayText(localTime_()); }

 private:
  CallContext& ctx_;
  CallWindows& windows_;
  std::function<std::tm()> localTime_;
  std::filesystem::path logFile_;
};

}  // namespace pivdor
