#include "ui/timerbar/call_handling.h"

#include <algorithm>
#include <string_view>
#include <utility>

#include "core/leading_number.h"
#include "core/show_message.h"
#include "ui/timerbar/log_call.h"

namespace pivdor {
namespace {

constexpr const char* kUnloggedQuestion =
    "Last phone call was not recorded in log.\rDo you want to make a log entry for this call?";

Millis Seconds(long seconds) { return Millis(std::max(0L, seconds) * 1000); }

}  // namespace

CallHandling::CallHandling(CallContext& ctx, SettingsStore& store, ModemCommands& modem,
                           CallHandlingServices services, CallWindows& windows)
    : ctx_(ctx),
      store_(store),
      modem_(modem),
      services_(std::move(services)),
      windows_(windows),
      timers_(services_.loop) {
  modem_.setHooks(this);
  services_.port.setReceiveHandler([this] { onReceive(); });
  services_.port.setDeviceLostHandler([this] { onDeviceLost(); });
}

CallHandling::~CallHandling() {
  stopCallTimer();
  services_.port.setReceiveHandler({});
  services_.port.setDeviceLostHandler({});
  modem_.setHooks(nullptr);
}

// Modem answers ---------------------------------------------------------

void CallHandling::onReceive() {
  SerialPort& port = services_.port;
  if (!port.isOpen()) {
    responseBuffer_.clear();
    return;
  }
  const std::size_t searched = responseBuffer_.size();
  responseBuffer_ += port.readAll();
  if (services_.loop.shuttingDown()) return;
  // What the modem says while our own hang-up runs answers the escape (a
  // modem aborting its dial says NO CARRIER): the call is over, and acting on
  // it would beep at a line handed to the user, or redial it.
  if (modem_.hangUpPending()) {
    responseBuffer_.clear();
    return;
  }
  const std::optional<Answered> answer = findAnswer(searched);
  if (!answer) {
    if (responseBuffer_.size() > kResponseBufferLimit) {
      responseBuffer_.erase(0, responseBuffer_.size() - kResponseBufferLimit / 2);
    }
    return;
  }
  responseBuffer_.clear();
  switch (*answer) {
    case Answered::Busy:
      onBusy();
      break;
    case Answered::NoCarrier:
      onLineDown("READY...");
      break;
    case Answered::NoDialtone:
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

std::optional<CallHandling::Answered> CallHandling::findAnswer(std::size_t searched) const {
  // In this order: a buffer holding both a busy signal and a lost carrier
  // is busy.
  static constexpr std::pair<std::string_view, Answered> kAnswers[] = {
      {"BUSY", Answered::Busy},
      {"NO CARRIER", Answered::NoCarrier},
      {"NO DIALTONE", Answered::NoDialtone},
  };
  // An answer found earlier would have emptied the buffer, so one can only
  // end in the new bytes; it may begin just before them.
  std::size_t longest = 0;
  for (const auto& entry : kAnswers) longest = std::max(longest, entry.first.size());
  const std::size_t from = searched - std::min(searched, longest - 1);
  for (const auto& [text, answer] : kAnswers) {
    if (responseBuffer_.find(text, from) != std::string::npos) return answer;
  }
  return std::nullopt;
}

void CallHandling::onBusy() {
  services_.boxes.beep();
  ctx_.bar.label1 = "LINE IS BUSY...";
  changed();
  const std::uint64_t request = modem_.requestCount();
  modem_.HangUpModem([this, request] { afterBusyHangUp(request); });
}

void CallHandling::afterBusyHangUp(std::uint64_t request) {
  store_.set(&Settings::ReDialNumber, ctx_.LogNumber);
  store_.set(&Settings::ReCipient, ctx_.bar.CallName.empty() ? "No name" : ctx_.bar.CallName);
  ctx_.bar.label1 = "REDIAL ON...";
  changed();
  timers_.after(Seconds(LeadingNumber(settings_.RedialInterval)),
                [this, request] { afterRedialPause(request); });
}

void CallHandling::afterRedialPause(std::uint64_t request) {
  // A dial request made during the pause owns the call now.
  if (modem_.requestCount() != request) return;
  if (ctx_.bar.timing()) {
    ctx_.bar.label1 = "REDIAL OFF...";
    changed();
    modem_.HangUpModem();
    return;
  }
  ctx_.bar.label1 = "REDIALING...";
  changed();
  if (!ctx_.bar.Visible) return;
  // The same number again: DialNum holds the composed dial string, which
  // composing a second time would extend by the access code, carrier and
  // card once more; start from the text the caller gave.
  ctx_.dial.DialNum = ctx_.dial.CallerText;
  modem_.DialNumber();
}

void CallHandling::onLineDown(const char* status) {
  services_.boxes.beep();
  ctx_.bar.label1 = status;
  changed();
  modem_.HangUpModem();
}

// T, C, L ------------------------------------------------------------------

void CallHandling::restoreSavedAutoConnect() {
  std::string& caption = ctx_.bar.ConnectCaption;
  if (caption == kConnectCaption) return;
  store_.set(&Settings::AutoConnect, !caption.empty() && caption.back() == '1');
  caption = kConnectCaption;
}

void CallHandling::toggleTiming() {
  TimerBarState& bar = ctx_.bar;
  if (bar.timing()) {
    bar.ConnectIcon = kIconIdle;
    stopCallTimer();
  } else {
    bar.ConnectIcon = kIconTiming;
    startCallTimer();
    if (!settings_.AutoConnect) modem_.HangUpModem();
    tickCount_ = 0;
  }
  changed();
}

void CallHandling::pressConnect() {
  restoreSavedAutoConnect();
  // The user has the line: the dial request still waiting must neither
  // press T a second time nor dial into the call, and the hang-up it would
  // have made with Auto Connect is made now.
  const bool requestWasPending = modem_.dialRequestPending();
  modem_.endDialRequest();
  toggleTiming();
  if (requestWasPending && settings_.AutoConnect) modem_.HangUpModem();
}

void CallHandling::pressConnectForAutoConnect() {
  restoreSavedAutoConnect();
  toggleTiming();
}

void CallHandling::pressClose() {
  restoreSavedAutoConnect();
  modem_.HangUpModem();
  const std::optional<Answer> answer = AskToLogCall(kStyleYesNoCancel, "Close Timer...");
  if (answer == Answer::Yes) {
    pressLog();
    return;
  }
  if (answer == Answer::Cancel) return;
  stopCallTimer();
  tickCount_ = 0;
  ctx_.bar.LED = LedColour::Yellow;
  ctx_.bar.Visible = false;
  changed();
}

void CallHandling::pressLog() {
  LogCallServices log{services_.localTime, services_.logFile, [this] { stopCallTimer(); }};
  LogCall(ctx_, windows_, log);
  ctx_.bar.ConnectIcon = kIconIdle;
  changed();
  pressClose();
}

void CallHandling::logAndCloseKey() {
  if (callTimerRunning()) pressLog();
}

std::optional<Answer> CallHandling::AskToLogCall(int style, const std::string& title) {
  if (!settings_.Notify || !ctx_.bar.unrecorded()) return std::nullopt;
  ctx_.bar.ConnectIcon = kIconIdle;
  stopCallTimer();
  changed();
  return ShowMessage(services_.boxes, kUnloggedQuestion, style, title);
}

void CallHandling::askBeforeExit() {
  if (AskToLogCall(kStyleYesNo, "Exit Pivdor...") == Answer::Yes) pressLog();
}

// Redials ------------------------------------------------------------------

void CallHandling::RedialStoredNumber() {
  if (settings_.ReDialNumber.empty()) {
    ShowMessage(services_.boxes, "No Number Stored", kStyleInfoOk, "Redial Stored...");
    return;
  }
  ctx_.dial.DialNum = settings_.ReDialNumber;
  FocusTimerBar(ctx_, TimerBarControl::ConnectBut, settings_.TimerPosition);
  ctx_.dial.NumberSource = kSourceStored;
  ctx_.dial.Recipient = settings_.ReCipient;
  modem_.DialNumber();
}

void CallHandling::redialFromNumberField() {
  std::string& caption = ctx_.bar.ConnectCaption;
  if (caption != kConnectCaption) return;
  caption += settings_.AutoConnect ? '1' : '0';
  changed();
  const std::uint64_t request = modem_.requestCount();
  timers_.after(kCommandPause, [this, request] {
    // T or C restored Auto Connect meanwhile, or another dial took over:
    // switching it off now would leave it off with nothing to restore it.
    if (ctx_.bar.ConnectCaption == kConnectCaption || modem_.requestCount() != request) return;
    store_.set(&Settings::AutoConnect, false);
    RedialStoredNumber();
  });
}

// Elapsed time ---------------------------------------------------------------

void CallHandling::startCallTimer() {
  if (callTimer_ != 0) return;
  callTimer_ = services_.loop.startTimer(Millis(1000), [this] { tick(); });
}

void CallHandling::stopCallTimer() {
  if (callTimer_ == 0) return;
  services_.loop.stopTimer(callTimer_);
  callTimer_ = 0;
}

void CallHandling::tick() {
  TimerBarState& bar = ctx_.bar;
  if (!bar.Visible) {
    stopCallTimer();
    return;
  }
  ++tickCount_;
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
    if (tickCount_ == reminder) {
      bar.LED = LedColour::Red;
      windows_.makeTimerBarTopMost();
      if (settings_.ReminderBeep) services_.boxes.beep();
    } else if (tickCount_ == reminder + 1) {
      bar.LED = LedColour::Yellow;
      tickCount_ = 0;
    }
  }
  changed();
}

}  // namespace pivdor
