#pragma once
// The life of one call on the timer bar once it is dialled: the modem's
// answers, timing (T), closing (C), logging (L, F4), the elapsed-time tick
// with its flash reminder. It does not draw the bar (the timer bar model and
// its view do), does not build modem commands (ModemCommands does) and does
// not run dial requests or their redials (DialRequests does: a BUSY goes
// there, and so does the end of a call, so that the request waiting stops).
#include <ctime>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "core/call_context.h"
#include "core/call_timer.h"
#include "core/dial_request.h"
#include "core/event_loop.h"
#include "core/message_box.h"
#include "core/modem_answers.h"
#include "core/modem_commands.h"
#include "core/serial_port.h"
#include "core/settings_store.h"
#include "ui/timerbar/log_call_from_bar.h"

namespace pivdor {

struct CallHandlingServices {
  EventLoop& loop;
  SerialPort& port;
  MessageBoxes& boxes;
  std::function<std::tm()> localTime;
  std::filesystem::path logFile;  // the default log
};

class CallHandling {
 public:
  CallHandling(CallContext& ctx, SettingsStore& store, ModemCommands& modem, DialRequests& dials,
               CallTimer& timer, CallHandlingServices services, CallWindows& windows);
  ~CallHandling();
  CallHandling(const CallHandling&) = delete;
  CallHandling& operator=(const CallHandling&) = delete;

  // The port's receive event.
  void onReceive();
  // The modem vanished under the open port: the line is as good as lost.
  void onDeviceLost();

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
  const std::string& responseBuffer() const { return responseBuffer_.text(); }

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
  ModemCommands& modem_;
  DialRequests& dials_;
  CallTimer& timer_;
  CallHandlingServices services_;
  CallWindows& windows_;
  ResponseBuffer responseBuffer_;
};

}  // namespace pivdor
