#include "core/dial_request.h"

#include <algorithm>
#include <utility>

#include "core/ask_to_log_call.h"
#include "core/dial_rules.h"
#include "core/leading_number.h"
#include "core/post_dial_wait.h"
#include "core/profile_file.h"
#include "core/show_message.h"
#include "core/termination_request.h"
#include "core/trim_spaces.h"

namespace pivdor {
namespace {

// A register key the file lacks (a panel whose boxes were never clicked)
// counts as its box's current state; an empty dial letter pair would make
// the modem refuse the dial command.
std::string Register(const ProfileFile& file, const RegisterString& reg, const Settings& settings) {
  std::string fromFile = file.value(kModemSection, reg.key);
  if (!fromFile.empty()) return fromFile;
  return std::string(RegisterCommand(reg, settings));
}

Millis Seconds(long seconds) { return Millis(std::max(0L, seconds) * 1000); }

}  // namespace

DialRequests::DialRequests(CallContext& ctx, SettingsStore& store, ModemLine& line,
                           CallTimer& timer, DialServices services, CallWindows& windows)
    : ctx_(ctx),
      store_(store),
      line_(line),
      timer_(timer),
      services_(std::move(services)),
      windows_(windows),
      timers_(services_.loop) {}

void DialRequests::DialNumber(DialRequest request) {
  if (!ctx_.MDialEnabled || services_.loop.shuttingDown() || TerminationSignalArrived()) return;
  // What the windows show of the request from here on (the log's focus
  // return reads the source, even when the answer below logs the last call).
  ctx_.dial.DialNum = request.text;
  ctx_.dial.source = request.source;
  if (!offerToLogLastCall()) return;
  const std::optional<std::string> dialString = compose(request.text);
  if (!dialString) return;
  current_ = std::move(request);
  if (!takePort()) return;
  // The first byte goes to the modem before any window work: the bar is
  // built (on the first call) and repainted after it, which no user can
  // tell apart from the other order.
  const ModemRegisters registers = readRegisters();
  line_.send(InitialisationCommand(registers));
  beforeDial_ = true;
  prepareBar(current_);
  step_ = timers_.after(kCommandPause,
                        [this, dialString = *dialString, letters = registers.PulseDialRegister] {
                          step_ = 0;
                          sendDialCommand(dialString, "AT" + letters + dialString);
                        });
}

// Yes logs the last call and Cancel keeps it on the bar: either way this
// request is given up.
bool DialRequests::offerToLogLastCall() {
  const std::uint64_t takenBefore = taken_;
  const std::optional<Answer> answer = AskToLogCall(
      {ctx_, settings_, timer_, services_.boxes, windows_}, kStyleYesNoCancel, "Dialing...");
  if (answer == Answer::Yes) {
    if (services_.pressLog) services_.pressLog();
    return false;
  }
  if (answer == Answer::Cancel) return false;
  // Another request was made while the question was open: it owns the call,
  // and DialNum holds its number now.
  return taken_ == takenBefore && !services_.loop.shuttingDown();
}

// The dial string, or nothing when the number is rejected ("Number Not
// Valid" shown) or the dial command went off meanwhile.
std::optional<std::string> DialRequests::compose(const std::string& text) {
  const std::optional<ComposedDial> composed =
      ComposeDialString(text, ctx_.callMode, settings_,
                        ctx_.MDialEnabled ? DialCommand::Enabled : DialCommand::Disabled);
  if (!composed) return std::nullopt;
  ctx_.dial.DialNum = composed->dial_num;
  if (ctx_.dial.DialNum == kRejectedNumber) {
    ShowMessage(services_.boxes, "Number Not Valid", kStyleInfoOk, kErrorTitle);
    return std::nullopt;
  }
  // Only an accepted request replaces the number of the call on the bar,
  // which the log and the busy store still read.
  if (composed->log_number) ctx_.LogNumber = *composed->log_number;
  return ctx_.dial.DialNum;
}

// This request owns the line from here: an older request's remaining steps,
// its redial pause and a hang-up still waiting to close the port are
// dropped. False (the failure reported) when the port does not open.
bool DialRequests::takePort() {
  ++taken_;
  beforeDial_ = false;
  for (OneShotTimers::Token* token : {&step_, &redialPause_, &fieldPause_}) {
    timers_.cancel(*token);
    *token = 0;
  }
  return line_.open();
}

void DialRequests::prepareBar(const DialRequest& request) {
  TimerBarState& bar = ctx_.bar;
  bar.ConnectIcon = kIconIdle;
  bar.PasteIcon = kIconPasteLine;
  bar.CloseIcon = kIconClose;
  bar.LogIcon = kIconLog;
  bar.Visible = true;
  setRecipient(request);
  timer_.stop();
  bar.resetElapsed();
  FocusTimerBar(ctx_, TimerBarControl::ConnectBut, settings_.TimerPosition);
  windows_.timerBarChanged();
  // Every dial, not only the one that first shows the bar: the keys go to
  // the call (Enter logs it) until the call's source gets the focus back.
  windows_.activateTimerBar();
}

void DialRequests::setRecipient(const DialRequest& request) {
  const NumberSource source = request.source;
  if (source == NumberSource::MemoryPad || source == NumberSource::LogViewer) {
    ctx_.bar.CallName = std::string(TrimAny(request.recipient, " ")) + " ";
  } else if (source == NumberSource::Keypad) {
    ctx_.bar.CallName = settings_.KeyPadName;
  } else if (source == NumberSource::Capture) {
    ctx_.bar.CallName.clear();
  } else if (source == NumberSource::Stored) {
    // Set here, after the question about the previous call, so that logging
    // that call keeps its own recipient.
    ctx_.bar.CallName = request.recipient;
  }
}

// From the file, not the record: the panel writes the register keys the
// moment a box is clicked, before OK.
ModemRegisters DialRequests::readRegisters() const {
  const ProfileFile& file = store_.readFile().file;
  ModemRegisters registers;
  registers.PulseDialRegister = Register(file, kPulseDialRegister, settings_);
  registers.InitString = file.value(kModemSection, SettingName(SettingKey::InitString));
  registers.SpeakerOffRegister = Register(file, kSpeakerOffRegister, settings_);
  registers.SpeedDialRegister = Register(file, kSpeedDialRegister, settings_);
  registers.VolLowRegister = Register(file, kVolLowRegister, settings_);
  return registers;
}

// The dial command was built when the request began: a later request may
// rewrite DialNum meanwhile.
void DialRequests::sendDialCommand(const std::string& dialString, const std::string& dialCommand) {
  beforeDial_ = false;
  ctx_.bar.label1 = Leading(dialString, 15);
  windows_.timerBarChanged();
  line_.send(dialCommand);
  step_ = timers_.after(PostDialWait(dialCommand), [this] {
    step_ = 0;
    afterPostDialWait();
  });
}

void DialRequests::afterPostDialWait() {
  if (!settings_.AutoConnect || current_.autoConnect == AutoConnectFor::Suspended) return;
  handLineToUser();
}

// Auto Connect presses T for the user and hangs the modem up: timing runs
// from here when Auto Timer is on. No T press ended this request, so the bar
// is not timing yet: the press starts timing, and the Auto Timer decides
// whether it goes on.
void DialRequests::handLineToUser() {
  restoreAutoConnect();
  ctx_.bar.ConnectIcon = settings_.AutoTimer ? kIconTiming : kIconIdle;
  timer_.ticks = 0;
  timer_.stop();
  if (settings_.AutoTimer) timer_.start();
  windows_.timerBarChanged();
  line_.HangUpModem();
}

void DialRequests::end() {
  timers_.cancel(step_);
  step_ = 0;
  beforeDial_ = false;
}

// Busy redial --------------------------------------------------------------

void DialRequests::redialBusyLine() {
  end();
  ctx_.bar.label1 = "LINE IS BUSY...";
  // The escape goes out before the beep and the bar's repaint, so that the
  // line is freed at once; within that millisecond nobody sees the order.
  line_.HangUpModem([this] { afterBusyHangUp(); });
  services_.boxes.beep();
  windows_.timerBarChanged();
}

void DialRequests::afterBusyHangUp() {
  store_.set(&Settings::ReDialNumber, ctx_.LogNumber);
  store_.set(&Settings::ReCipient, ctx_.bar.CallName.empty() ? "No name" : ctx_.bar.CallName);
  ctx_.bar.label1 = "REDIAL ON...";
  windows_.timerBarChanged();
  timers_.cancel(redialPause_);
  redialPause_ = timers_.after(Seconds(LeadingNumber(settings_.RedialInterval)), [this] {
    redialPause_ = 0;
    afterRedialPause();
  });
}

void DialRequests::afterRedialPause() {
  if (ctx_.bar.timing()) {
    ctx_.bar.label1 = "REDIAL OFF...";
    windows_.timerBarChanged();
    line_.HangUpModem();
    return;
  }
  ctx_.bar.label1 = "REDIALING...";
  windows_.timerBarChanged();
  if (!ctx_.bar.Visible) return;
  // The same request again, from the number as its caller gave it: the dial
  // string composed a second time would not grow by the access code,
  // carrier and card again.
  DialNumber(current_);
}

// Stored-number redials -------------------------------------------------------

void DialRequests::RedialStoredNumber(AutoConnectFor autoConnect) {
  if (settings_.ReDialNumber.empty()) {
    ShowMessage(services_.boxes, "No Number Stored", kStyleInfoOk, "Redial Stored...");
    return;
  }
  FocusTimerBar(ctx_, TimerBarControl::ConnectBut, settings_.TimerPosition);
  DialNumber(
      DialRequest{settings_.ReDialNumber, NumberSource::Stored, settings_.ReCipient, autoConnect});
}

void DialRequests::redialFromNumberField() {
  std::string& caption = ctx_.bar.ConnectCaption;
  if (caption != kConnectCaption) return;
  caption += settings_.AutoConnect ? '1' : '0';
  windows_.timerBarChanged();
  timers_.cancel(fieldPause_);
  fieldPause_ = timers_.after(kCommandPause, [this] {
    fieldPause_ = 0;
    // T or C restored Auto Connect meanwhile: switching it off now would
    // leave it off with nothing to restore it.
    if (ctx_.bar.ConnectCaption == kConnectCaption) return;
    store_.setQuietly(&Settings::AutoConnect, false);
    RedialStoredNumber(AutoConnectFor::Suspended);
  });
}

void DialRequests::restoreAutoConnect() {
  std::string& caption = ctx_.bar.ConnectCaption;
  if (caption == kConnectCaption) return;
  store_.set(&Settings::AutoConnect, !caption.empty() && caption.back() == '1');
  caption = kConnectCaption;
}

}  // namespace pivdor
