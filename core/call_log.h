#pragma once
// What the call asks of the call log: the call on the timer bar written into
// the default log (the bar's fields reset, the viewer told, the focus back
// where the number came from), and the time of day as the log writes it.
// The log's folder implements it (BarCallLog); the call knows the file only
// through this.
#include <string>

namespace pivdor {

class CallLog {
 public:
  virtual ~CallLog() = default;
  // A failed write is ignored: the fields are reset and the focus returned
  // all the same.
  virtual void logCall() = 0;
  // "hh:mm:ss AM/PM", now.
  virtual std::string timeOfDay() = 0;
};

}  // namespace pivdor
