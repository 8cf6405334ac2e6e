#pragma once
// The dial request's road to the modem and the modem's side of a hang-up.
// This layer sends commands and never waits for an answer: the modem's
// answers are the call handling's (which implements DialHooks).
//
// Each pause is a step scheduled on the event loop, not a wait nested in the
// caller: events (clicks, ticks, modem answers) are handled while it runs,
// and the request that scheduled it can be ended or superseded in the
// meantime. An ended request does nothing more; a newer request closes the
// port and starts over.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/call_context.h"
#include "core/event_loop.h"
#include "core/message_box.h"
#include "core/one_shot_timers.h"
#include "core/serial_port.h"
#include "core/settings_store.h"

namespace pivdor {

// The fixed wait after the dial command, after which Auto Connect hands the
// line to the user. The modem waits up to 2 s for dial tone (S6=2), then
// dials: a tone digit takes about 0.2 s (S11=100), so a 15-digit tone string
// is out after about 5 s; 8 s leaves a margin and a busy signal time to be
// heard. Hanging up earlier cuts the dialling short, later keeps the user
// waiting. Pulse digits take about a second each: a long pulse-dialled
// number may still be dialling when Auto Connect hangs up.
inline constexpr Millis kPostDialWait{8000};
inline constexpr Millis kCommandPause{1000};

inline constexpr int kStyleInfoOk = 4160;
inline constexpr int kStyleExclamationOk = 4144;
inline constexpr int kStyleYesNoCancel = 4147;
inline constexpr int kStyleYesNo = 4148;
inline constexpr const char* kErrorTitle = "Pivdor Error...";

// The texts of the settings panel's port lists, by index.
std::string PortItemText(int commPort);
std::string StopBitsItemText(int stopBits);

// "9600,N,8,1  " from the chosen list items.
std::string PortSettingsText(const Settings& settings);
// 1..4, or 0 for "None" and no choice (which the port rejects).
int PortNumber(const Settings& settings);

// The register keys as the dial reads them from the settings file.
struct ModemRegisters {
  std::string PulseDialRegister;
  std::string InitString;
  std::string SpeakerOffRegister;
  std::string SpeedDialRegister;
  std::string VolLowRegister;
};

// "AT" + the three registers + the fixed S-registers.
std::string BuiltInitialisation(const ModemRegisters& registers);
// InitString when not empty, else the built initialisation; no CR.
std::string InitialisationCommand(const ModemRegisters& registers);
std::string ResetCommand(const Settings& settings);

// The text ReportPortError shows for a failure; empty for other failures.
std::string PortErrorText(PortError error, const Settings& settings);

// The call handling's side of a dial request.
class DialHooks {
 public:
  virtual ~DialHooks() = default;
  // nullopt when not asked.
  virtual std::optional<Answer> AskToLogCall(int style, const std::string& title) = 0;
  virtual void pressLog() = 0;
  // T pressed by Auto Connect.
  virtual void pressConnectForAutoConnect() = 0;
  virtual void stopCallTimer() = 0;
  virtual void startCallTimer() = 0;
};

struct ModemServices {
  EventLoop& loop;
  SerialPort& port;
  MessageBoxes& boxes;
};

class ModemCommands {
 public:
  ModemCommands(CallContext& ctx, SettingsStore& store, ModemServices services,
                CallWindows& windows);

  void setHooks(DialHooks* hooks) { hooks_ = hooks; }

  // The dial request: the caller has put the number into ctx.dial.DialNum,
  // the source into ctx.dial.NumberSource and, for "mp" and "tl", the name
  // into ctx.dial.Recipient. Returns once the initialisation is sent; the
  // dial command and Auto Connect follow from the loop.
  void DialNumber();

  // Escape, reset, and a second later close the port. `done` runs after the
  // close, unless a newer dial request took the port over meanwhile; with the
  // port already closed it runs at once.
  void HangUpModem(std::function<void()> done = {});

  // Shows the message for ctx.lastPortError (a caller that opens the port
  // itself stores its failure there), else for the port's last failure.
  void ReportPortError();

  // The current request does nothing more (its call was ended by an answer,
  // T or C). Has no effect on a hang-up in progress.
  void endDialRequest();
  bool dialRequestPending() const { return pending_ != 0; }
  // Counts the dial requests that took the port; a step scheduled for one
  // request compares it to know that a newer one has begun.
  std::uint64_t requestCount() const { return requests_; }
  // A hang-up has sent its escape and not yet closed the port.
  bool hangUpPending() const { return hangUp_ != 0; }

 private:
  void sendDialCommand(std::string pulseRegister);
  void afterPostDialWait();
  void setRecipient();
  void write(const std::string& command);

  CallContext& ctx_;
  SettingsStore& store_;
  const Settings& settings_ = store_.settings();
  ModemServices services_;
  CallWindows& windows_;
  DialHooks* hooks_ = nullptr;
  OneShotTimers timers_;
  OneShotTimers::Token pending_ = 0;
  OneShotTimers::Token hangUp_ = 0;
  std::uint64_t requests_ = 0;
  std::vector<std::function<void()>> hangUpDone_;
};

}  // namespace pivdor
