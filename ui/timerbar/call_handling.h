#pragma once
// The life of one call on the timer bar: the modem's answers, the busy
// redial, timing (T), closing (C), logging (L, F4), the elapsed-time tick
// with its flash reminder, the question about an unlogged call and the
// redials of the stored number. It does not draw the bar (the timer bar
// model and its view do) and does not build modem commands (ModemCommands
// does).
//
// Every pause runs as a step on the event loop. A step re-checks what it
// depends on when it runs: a busy redial is made only while the bar is shown,
// T is not timing and no newer dial request has taken over.
#include <cstdint>
#include <ctime>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "core/call_context.h"
#include "core/event_loop.h"
#include "core/message_box.h"
#include "core/modem_commands.h"
#include "core/one_shot_timers.h"
#include "core/serial_port.h"
#include "core/settings_store.h"
#include "ui/timerbar/log_call.h"

namespace pivdor {

// ResponseBuffer keeps at most this much unmatched modem output: enough for
// any answer split across receive events, bounded over a long call.
inline constexpr std::size_t kResponseBufferLimit = 4096;

struct CallHandlingServices {
  EventLoop& loop;
  SerialPort& port;
  MessageBoxes& boxes;
  std::function<std::tm()> localTime;
  std::filesystem::path logFile;  // the default log
};

class CallHandling : public DialHooks {
 public:
  CallHandling(CallContext& ctx, SettingsStore& store, ModemCommands& modem,
               CallHandlingServices services, CallWindows& windows);
  ~CallHandling() override;
  CallHandling(const CallHandling&) = delete;
  CallHandling& operator=(const CallHandling&) = delete;

  // The port's receive event.
  void onReceive();
  // The modem vanished under the open port: the line is as good as lost.
  void onDeviceLost();

  void pressConnect();       // T
  void pressClose();         // C
  void pressLog() override;  // L, Enter on the bar
  void logAndCloseKey();     // F4 on the bar: only while timing
  // The keypad window closing: offers to log an unlogged call first.
  void askBeforeExit();
  void RedialStoredNumber();
  void redialFromNumberField();  // label1 click

  std::optional<Answer> AskToLogCall(int style, const std::string& title) override;

  // One second of CallTimer.
  void tick();
  bool callTimerRunning() const { return callTimer_ != 0; }
  int tickCount() const { return tickCount_; }
  const std::string& responseBuffer() const { return responseBuffer_; }

  // DialHooks
  void pressConnectForAutoConnect() override;
  void stopCallTimer() override;
  void startCallTimer() override;

 private:
  enum class Answered { Busy, NoCarrier, NoDialtone };
  // The first `searched` bytes of the buffer were searched before and held
  // no answer.
  std::optional<Answered> findAnswer(std::size_t searched) const;
  void onBusy();
  void afterBusyHangUp(std::uint64_t request);
  void afterRedialPause(std::uint64_t request);
  void onLineDown(const char* status);
  void toggleTiming();
  void restoreSavedAutoConnect();
  void changed() { windows_.timerBarChanged(); }

  CallContext& ctx_;
  SettingsStore& store_;
  const Settings& settings_ = store_.settings();
  ModemCommands& modem_;
  CallHandlingServices services_;
  CallWindows& windows_;
  OneShotTimers timers_;
  TimerId callTimer_ = 0;
  std::uint16_t tickCount_ = 0;
  std::string responseBuffer_;
};

}  // namespace pivdor
