#pragma once
// The state of one call once it is dialled: what the modem's answers do to
// it, timing (T), closing (C), logging (L, F4), the elapsed-time tick with
// its flash reminder. The timer bar shows this state and sends the user's
// presses here; it holds none of it. The port is the modem line's (it hears
// the answers and tells them here), the dial requests and their redials are
// DialRequests' (a BUSY goes there, and so does the end of a call, so that
// the request waiting stops), the log file is CallLog's.
#include <optional>
#include <string>

#include "core/call_context.h"
#include "core/call_log.h"
#include "core/call_timer.h"
#include "core/dial_request.h"
#include "core/message_box.h"
#include "core/modem_answers.h"
#include "core/modem_line.h"
#include "core/settings_store.h"

namespace pivdor {

class CallHandling final : public LineAnswers {
 public:
  CallHandling(CallContext& ctx, SettingsStore& store, ModemLine& line, DialRequests& dials,
               CallTimer& timer, MessageBoxes& boxes, CallLog& log, CallWindows& windows);
  ~CallHandling() override;
  CallHandling(const CallHandling&) = delete;
  CallHandling& operator=(const CallHandling&) = delete;

  // What the line heard.
  void answered(ModemAnswer answer) override;
  // The modem vanished under the open port: the line is as good as lost.
  void lost() override;

  void pressConnect();    // T
  void pressClose();      // C
  void pressLog();        // L, Enter on the bar
  void logAndCloseKey();  // F4 on the bar: only while timing
  // The keypad window closing: offers to log an unlogged call first.
  void askBeforeExit();

  // One second of CallTimer.
  void tick();
  bool callTimerRunning() const { return timer_.running(); }
  int tickCount() const { return timer_.ticks; }

 private:
  void onLineDown(const char* status);
  // The call ends here: the request waiting stops, the modem hangs up.
  void endCall();
  void toggleTiming();
  std::optional<Answer> AskToLogCall(int style, const std::string& title);
  void changed() { windows_.timerBarChanged(); }

  CallContext& ctx_;
  SettingsStore& store_;
  const Settings& settings_ = store_.settings();
  ModemLine& line_;
  DialRequests& dials_;
  CallTimer& timer_;
  MessageBoxes& boxes_;
  CallLog& log_;
  CallWindows& windows_;
};

}  // namespace pivdor
