#pragma once
// The modem's line: the one owner of the serial port. It opens the port for
// a dial, writes the command lines, reads what the modem sends into the
// response buffer, hangs up and closes the port, and tells the call what the
// modem answered (LineAnswers). It decides nothing about the call: the dial
// request says what to send when, the call handling what an answer means.
// The command texts are modem_commands.h's.
//
// The hang-up's pause is a step scheduled on the event loop: events are
// handled while it runs.
#include <functional>
#include <string>
#include <vector>

#include "core/call_context.h"
#include "core/event_loop.h"
#include "core/message_box.h"
#include "core/modem_answers.h"
#include "core/one_shot_timers.h"
#include "core/serial_port.h"
#include "core/settings.h"

namespace pivdor {

// What the line tells the call. Neither comes while the program is closing
// or while our own hang-up runs: what the modem says then answers the escape
// (a modem aborting its dial says NO CARRIER), and the call is over anyway.
class LineAnswers {
 public:
  virtual ~LineAnswers() = default;
  // BUSY, NO CARRIER or NO DIALTONE found in the modem's output.
  virtual void answered(ModemAnswer answer) = 0;
  // The device behind the open port vanished (a modem unplugged).
  virtual void lost() = 0;
};

struct ModemLineServices {
  EventLoop& loop;
  SerialPort& port;
  MessageBoxes& boxes;
};

class ModemLine {
 public:
  ModemLine(CallContext& ctx, const Settings& settings, ModemLineServices services,
            CallWindows& windows);
  ~ModemLine();
  ModemLine(const ModemLine&) = delete;
  ModemLine& operator=(const ModemLine&) = delete;

  // The call that hears the answers; none until one is set.
  void setAnswers(LineAnswers* answers) { answers_ = answers; }

  // A new dial takes the port: a hang-up waiting to close it is dropped with
  // what was to follow it, the port is closed and emptied, and opened afresh
  // with the chosen port and framing. False, the failure shown, when it does
  // not open.
  bool open();

  // One command line: the text and a CR. Nothing once the program is closing.
  void send(const std::string& command);

  // Escape, reset, and a second later close the port. `done` runs after the
  // close, unless a dial took the port over meanwhile; with the port already
  // closed it runs at once.
  void HangUpModem(std::function<void()> done = {});
  // A hang-up has sent its escape and not yet closed the port.
  bool hangUpPending() const { return hangUp_ != 0; }

  // Shows the message for ctx.lastPortError (open() stores its failure
  // there), else for the port's last failure.
  void ReportPortError();

  // What the modem sent that holds no answer yet.
  const std::string& responseBuffer() const { return responseBuffer_.text(); }

 private:
  void abandonHangUp();
  void onReceive();
  void onDeviceLost();

  CallContext& ctx_;
  const Settings& settings_;
  ModemLineServices services_;
  CallWindows& windows_;
  LineAnswers* answers_ = nullptr;
  ResponseBuffer responseBuffer_;
  OneShotTimers timers_;
  OneShotTimers::Token hangUp_ = 0;
  std::vector<std::function<void()>> hangUpDone_;
};

}  // namespace pivdor
