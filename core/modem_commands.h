#pragma once
// The modem's command texts, the initialisation built from the register
// keys, the settings text given to the port, and the modem's side of a
// hang-up. It sends commands and never waits for an answer: the dial
// request (DialRequests) decides what to send when, and the modem's answers
// are the call handling's.
//
// The hang-up's pause is a step scheduled on the event loop: events are
// handled while it runs.
#include <functional>
#include <string>
#include <vector>

#include "core/call_context.h"
#include "core/event_loop.h"
#include "core/message_box.h"
#include "core/one_shot_timers.h"
#include "core/serial_port.h"
#include "core/settings.h"

namespace pivdor {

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

struct ModemServices {
  EventLoop& loop;
  SerialPort& port;
  MessageBoxes& boxes;
};

class ModemCommands {
 public:
  ModemCommands(CallContext& ctx, const Settings& settings, ModemServices services,
                CallWindows& windows);

  // One command line: the text and a CR. Nothing once the program is closing.
  void send(const std::string& command);

  // Escape, reset, and a second later close the port. `done` runs after the
  // close, unless a dial request took the port over meanwhile; with the
  // port already closed it runs at once.
  void HangUpModem(std::function<void()> done = {});
  // A dial request takes the port: a hang-up waiting to close it is dropped,
  // with what was to follow it.
  void abandonHangUp();
  // A hang-up has sent its escape and not yet closed the port.
  bool hangUpPending() const { return hangUp_ != 0; }

  // Shows the message for ctx.lastPortError (a caller that opens the port
  // itself stores its failure there), else for the port's last failure.
  void ReportPortError();

 private:
  CallContext& ctx_;
  const Settings& settings_;
  ModemServices services_;
  CallWindows& windows_;
  OneShotTimers timers_;
  OneShotTimers::Token hangUp_ = 0;
  std::vector<std::function<void()>> hangUpDone_;
};

}  // namespace pivdor
