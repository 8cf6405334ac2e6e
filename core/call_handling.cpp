#include "core/call_handling.h"

#include "core/ask_to_log_call.h"
#include "core/leading_number.h"

namespace pivdor {

CallHandling::CallHandling(CallContext& ctx, SettingsStore& store, ModemLine& line,
                           DialRequests& dials, CallTimer& timer, MessageBoxes& boxes, CallLog& log,
                           CallWindows& windows)
    : ctx_(ctx),
      store_(store),
      line_(line),
      dials_(dials),
      timer_(timer),
      boxes_(boxes),
      log_(log),
      windows_(windows) {
  timer_.setTickHandler([this] { tick(); });
  line_.setAnswers(this);
}

CallHandling::~CallHandling() {
  timer_.stop();
  timer_.setTickHandler({});
  line_.setAnswers(nullptr);
}

// Modem answers ---------------------------------------------------------

void CallHandling::answered(ModemAnswer answer) {
  // Before this request's dial command the modem can only be answering the
  // call before it: a modem gives up a dial still waiting for its answer at
  // the next byte it receives (the new initialisation) with NO CARRIER, or
  // a late BUSY. Taken for news, it hung up the new request before it had
  // dialled.
  if (answer != ModemAnswer::Incomplete && dials_.beforeDialCommand()) return;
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

// As a lost carrier: the dial request waiting ends (no Auto Connect press on
// a dead line); the next dial meets the port's failure.
void CallHandling::lost() { onLineDown("READY..."); }

void CallHandling::onLineDown(const char* status) {
  boxes_.beep();
  ctx_.bar.label1 = status;
  changed();
  endCall();
}

void CallHandling::endCall() {
  dials_.end();
  line_.HangUpModem();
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
  if (requestWasPending && settings_.AutoConnect) line_.HangUpModem();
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
  timer_.stop();
  log_.logCall();
  ctx_.bar.ConnectIcon = kIconIdle;
  changed();
  pressClose();
}

void CallHandling::logAndCloseKey() {
  if (callTimerRunning()) pressLog();
}

std::optional<Answer> CallHandling::AskToLogCall(int style, const std::string& title) {
  return pivdor::AskToLogCall({ctx_, settings_, timer_, boxes_, windows_}, style, title);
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
  if (bar.Focus == TimerBarControl::CallName) bar.StatusBar = log_.timeOfDay();

  long seconds = LeadingNumber(bar.SecBox) + 1;
  long minutes = LeadingNumber(bar.MinBox);
  bar.SecBox = std::to_string(seconds);
  if (seconds >= 60) {
    bar.SecBox = "00";
    ++minutes;
    bar.MinBox = std::to_string(minutes);
  }
  if (minutes >= 60) {
    boxes_.beep();
    bar.HourBox = std::to_string(LeadingNumber(bar.HourBox) + 1);
    bar.MinBox = "0";
  }

  const long reminder = LeadingNumber(settings_.TimerReminder);
  if (reminder != 0 && bar.timing()) {
    if (timer_.ticks == reminder) {
      bar.LED = LedColour::Red;
      windows_.makeTimerBarTopMost();
      if (settings_.ReminderBeep) boxes_.beep();
    } else if (timer_.ticks == reminder + 1) {
      bar.LED = LedColour::Yellow;
      timer_.ticks = 0;
    }
  }
  changed();
}

}  // namespace pivdor
