#include "ui/timerbar/call_handling.h"

#include <utility>

#include "core/ask_to_log_call.h"
#include "core/leading_number.h"
#include "ui/timerbar/log_call_from_bar.h"

namespace pivdor {
namespace {}  // namespace

CallHandling::CallHandling(CallContext& ctx, SettingsStore& store, ModemCommands& modem,
                           DialRequests& dials, CallTimer& timer, CallHandlingServices services,
                           CallWindows& windows)
    : ctx_(ctx),
      store_(store),
      modem_(modem),
      dials_(dials),
      timer_(timer),
      services_(std::move(services)),
      windows_(windows) {
  timer_.setTickHandler([this] { tick(); });
  services_.port.setReceiveHandler([this] { onReceive(); });
  services_.port.setDeviceLostHandler([this] { onDeviceLost(); });
}

CallHandling::~CallHandling() {
  timer_.stop();
  timer_.setTickHandler({});
  services_.port.setReceiveHandler({});
  services_.port.setDeviceLostHandler({});
}

// Modem answers ---------------------------------------------------------

void CallHandling::onReceive() {
  SerialPort& port = services_.port;
  if (!port.isOpen()) {
    responseBuffer_.clear();
    return;
  }
  const ModemAnswer answer = responseBuffer_.take(port.readAll());
  if (services_.loop.shuttingDown()) return;
  // What the modem says while our own hang-up runs answers the escape (a
  // modem aborting its dial says NO CARRIER): the call is over, and acting on
  // it would beep at a line handed to the user, or redial it.
  if (modem_.hangUpPending()) {
    responseBuffer_.clear();
    return;
  }
  switch (answer) {
    case ModemAnswer::Incomplete:
      break;
    case ModemAnswer::Busy:
      dials_.redialBusyLine();
      break;
    case ModemAnswer::NoCarrier:
      onLineDown("READY...");
      break;
    case ModemAnswer::NoDialtone:
      onLineDown("NO DIALTONE...");
      break;
  }
}

void CallHandling::onDeviceLost() {
  responseBuffer_.clear();
  // Our own hang-up was closing the port anyway and goes on as it would.
  if (services_.loop.shuttingDown() || modem_.hangUpPending()) return;
  // As a lost carrier: the dial request waiting ends (no Auto Connect press
  // on a dead line); the next dial meets the port's failure.
  onLineDown("READY...");
}

void CallHandling::onLineDown(const char* status) {
  services_.boxes.beep();
  ctx_.bar.label1 = status;
  changed();
  endCall();
}

void CallHandling::endCall() {
  dials_.end();
  modem_.HangUpModem();
}

// T, C, L ------------------------------------------------------------------

void CallHandling::toggleTiming() {
  TimerBarState& bar = ctx_.bar;
  if (bar.timing()) {
    bar.ConnectIcon = kIconIdle;
    timer_.stop();
  } else {
    bar.ConnectIcon = kIconTiming;
    timer_.start();
    if (!settings_.AutoConnect) endCall();
    timer_.ticks = 0;
  }
  changed();
}

void CallHandling::pressConnect() {
  dials_.restoreAutoConnect();
  // The user has the line: the dial request still waiting must neither
  // press T a second time nor dial into the call, and the hang-up it would
  // have made with Auto Connect is made now.
  const bool requestWasPending = dials_.pending();
  dials_.end();
  toggleTiming();
  if (requestWasPending && settings_.AutoConnect) modem_.HangUpModem();
}

void CallHandling::pressClose() {
  dials_.restoreAutoConnect();
  endCall();
  const std::optional<Answer> answer = AskToLogCall(kStyleYesNoCancel, "Close Timer...");
  if (answer == Answer::Yes) {
    pressLog();
    return;
  }
  if (answer == Answer::Cancel) return;
  timer_.stop();
  timer_.ticks = 0;
  ctx_.bar.LED = LedColour::Yellow;
  ctx_.bar.Visible = false;
  changed();
}

void CallHandling::pressLog() {
  LogCallServices log{services_.localTime, services_.logFile, [this] { timer_.stop(); }};
  LogCall(ctx_, windows_, log);
  ctx_.bar.ConnectIcon = kIconIdle;
  changed();
  pressClose();
}

void CallHandling::logAndCloseKey() {
  if (callTimerRunning()) pressLog();
}

std::optional<Answer> CallHandling::AskToLogCall(int style, const std::string& title) {
  return pivdor::AskToLogCall({ctx_, settings_, timer_, services_.boxes, windows_}, style, title);
}

void CallHandling::askBeforeExit() {
  if (AskToLogCall(kStyleYesNo, "Exit Pivdor...") == Answer::Yes) pressLog();
}

// Elapsed time ---------------------------------------------------------------

void CallHandling::tick() {
  TimerBarState& bar = ctx_.bar;
  if (!bar.Visible) {
    timer_.stop();
    return;
  }
  ++timer_.ticks;
  if (bar.Focus == TimerBarControl::CallName && services_.localTime) {
    bar.StatusBar = TimeOfDayText(services_.localTime());
  }

  long seconds = LeadingNumber(bar.SecBox) + 1;
  long minutes = LeadingNumber(bar.MinBox);
  bar.SecBox = std::to_string(seconds);
  if (seconds >= 60) {
    bar.SecBox = "00";
    ++minutes;
    bar.MinBox = std::to_string(minutes);
  }
  if (minutes >= 60) {
    services_.boxes.beep();
    bar.HourBox = std::to_string(LeadingNumber(bar.HourBox) + 1);
    bar.MinBox = "0";
  }

  const long reminder = LeadingNumber(settings_.TimerReminder);
  if (reminder != 0 && bar.timing()) {
    if (timer_.ticks == reminder) {
      bar.LED = LedColour::Red;
      windows_.makeTimerBarTopMost();
      if (settings_.ReminderBeep) services_.boxes.beep();
    } else if (timer_.ticks == reminder + 1) {
      bar.LED = LedColour::Yellow;
      timer_.ticks = 0;
    }
  }
  changed();
}

}  // namespace pivdor
