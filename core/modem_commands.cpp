#include "core/modem_commands.h"

#include <array>
#include <utility>

#include "core/dial_rules.h"
#include "core/profile_file.h"
#include "core/show_message.h"
#include "core/trim_spaces.h"

namespace pivdor {
namespace {

constexpr const char* kCR = "\r";

// The list items exactly as the settings panel shows them.
constexpr std::array<const char*, 5> kPortItems = {"None", "Comm 1", "Comm 2", "Comm 3", "Comm 4"};
constexpr std::array<const char*, 5> kBaudItems = {"1200      0", "2400      1", "4800      2",
                                                   "9600      3", "14400     4"};
constexpr std::array<const char*, 3> kParityItems = {"None    0", "Odd     1", "Even    2"};
constexpr std::array<const char*, 4> kDataBitsItems = {"5       0", "6       1", "7       2",
                                                       "8       3"};
constexpr std::array<const char*, 3> kStopBitsItems = {"1     0", "1.5   1", "2     2"};

template <std::size_t N>
std::string Item(const std::array<const char*, N>& items, int index) {
  if (index < 0 || static_cast<std::size_t>(index) >= N) return {};
  return items[static_cast<std::size_t>(index)];
}

std::string TrimRight(std::string text) {
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

std::string Trim(const std::string& text) { return std::string(TrimAny(text, " ")); }

// A register key the file lacks (a panel whose boxes were never clicked)
// counts as its box's current state; an empty dial letter pair would make
// the modem refuse the dial command.
std::string Register(const std::string& fromFile, bool checked, const char* on, const char* off) {
  if (!fromFile.empty()) return fromFile;
  return checked ? on : off;
}

}  // namespace

std::string PortItemText(int commPort) { return Item(kPortItems, commPort); }
std::string StopBitsItemText(int stopBits) { return Item(kStopBitsItems, stopBits); }

std::string PortSettingsText(const Settings& s) {
  return TrimRight(Leading(Item(kBaudItems, s.BaudSpeed), 6)) + "," +
         Leading(Item(kParityItems, s.Parity), 1) + "," +
         Leading(Item(kDataBitsItems, s.DataBits), 1) + "," +
         Leading(Item(kStopBitsItems, s.StopBits), 3);
}

int PortNumber(const Settings& settings) {
  const std::string item = PortItemText(settings.CommPort);
  if (item.empty()) return 0;
  const char last = item.back();
  return last >= '0' && last <= '9' ? last - '0' : 0;
}

std::string BuiltInitialisation(const ModemRegisters& r) {
  return "AT" + r.SpeakerOffRegister + r.SpeedDialRegister + r.VolLowRegister + "S6=2S7=30S10=14";
}

std::string InitialisationCommand(const ModemRegisters& r) {
  return r.InitString.empty() ? BuiltInitialisation(r) : r.InitString;
}

std::string ResetCommand(const Settings& settings) {
  return settings.ResetString.empty() ? "ATZ" : settings.ResetString;
}

std::string PortErrorText(PortError error, const Settings& settings) {
  switch (error) {
    case PortError::InvalidSetting:
      return "Stopbits (SB " + Leading(StopBitsItemText(settings.StopBits), 3) +
             ") Setting generated an error.\r\rPlease change SB or select 5 Databits (DB).";
    case PortError::DeviceUnavailable:
      if (PortItemText(settings.CommPort).empty()) {
        return "No Comm Port is selected.\r\rSelect a port in Set Up (File menu).";
      }
      return PortItemText(settings.CommPort) +
             " is either not supported or is\rbeing used by another device.\r\rSelect another "
             "port.";
    case PortError::None:
    case PortError::Other:
      break;
  }
  return {};
}

ModemCommands::ModemCommands(CallContext& ctx, SettingsStore& store, ModemServices services,
                             CallWindows& windows)
    : ctx_(ctx),
      store_(store),
      services_(std::move(services)),
      windows_(windows),
      timers_(services_.loop) {}

void ModemCommands::write(const std::string& command) {
  if (services_.loop.shuttingDown()) return;
  services_.port.write(command + kCR);
}

void ModemCommands::endDialRequest() {
  timers_.cancel(pending_);
  pending_ = 0;
}

void ModemCommands::DialNumber() {
  if (!ctx_.MDialEnabled || services_.loop.shuttingDown()) return;
  const std::string callerText = ctx_.dial.DialNum;
  const std::uint64_t requestsBefore = requests_;
  if (hooks_) {
    const std::optional<Answer> answer = hooks_->AskToLogCall(kStyleYesNoCancel, "Dialing...");
    if (answer == Answer::Yes) {
      hooks_->pressLog();
      return;
    }
    if (answer == Answer::Cancel) return;
    // Another request was made while the question was open: it owns the
    // call, and DialNum holds its number now.
    if (requests_ != requestsBefore || services_.loop.shuttingDown()) return;
  }

  const std::optional<ComposedDial> composed =
      ComposeDialString(callerText, ctx_.callMode, settings_,
                        ctx_.MDialEnabled ? DialCommand::Enabled : DialCommand::Disabled);
  if (!composed) return;
  ctx_.dial.DialNum = composed->dial_num;
  if (ctx_.dial.DialNum == kRejectedNumber) {
    ShowMessage(services_.boxes, "Number Not Valid", kStyleInfoOk, kErrorTitle);
    return;
  }
  // Only an accepted request replaces the number of the call on the bar,
  // which the log and the busy store still read.
  if (composed->log_number) ctx_.LogNumber = *composed->log_number;
  ctx_.dial.CallerText = callerText;

  // This request owns the port from here: an older request's remaining
  // steps and a hang-up still waiting to close the port are dropped.
  ++requests_;
  endDialRequest();
  timers_.cancel(hangUp_);
  hangUp_ = 0;
  hangUpDone_.clear();
  SerialPort& port = services_.port;
  if (port.isOpen()) port.close();
  port.clearReceiveBuffer();
  port.clearTransmitBuffer();

  PortError failure = port.setPortNumber(PortNumber(settings_));
  const PortError settingsFailure = port.setSettings(PortSettingsText(settings_));
  if (failure == PortError::None) failure = settingsFailure;
  const PortError openFailure = port.open();
  if (failure == PortError::None) failure = openFailure;
  ctx_.lastPortError = failure;
  if (failure != PortError::None) {
    if (port.isOpen()) port.close();
    ReportPortError();
    return;
  }

  TimerBarState& bar = ctx_.bar;
  bar.ConnectIcon = kIconIdle;
  bar.PasteIcon = kIconPasteLine;
  bar.CloseIcon = kIconClose;
  bar.LogIcon = kIconLog;
  bar.Visible = true;
  setRecipient();
  if (hooks_) hooks_->stopCallTimer();
  bar.resetElapsed();
  FocusTimerBar(ctx_, TimerBarControl::ConnectBut, settings_.TimerPosition);
  windows_.timerBarChanged();

  // From the file, not the record: the panel writes the register keys the
  // moment a box is clicked, before OK.
  const ProfileFile file = ReadProfileFile(SettingsFilePath(store_.directory())).file;
  auto read = [&file](const char* key) { return file.value(kModemSection, key); };
  ModemRegisters registers;
  registers.PulseDialRegister =
      Register(read("PulseDialRegister"), settings_.RotaryDialCheck, "DP", "DT");
  registers.InitString = read("InitString");
  registers.SpeakerOffRegister =
      Register(read("SpeakerOffRegister"), settings_.SpeakerOffCheck, "M0", "M2");
  registers.SpeedDialRegister =
      Register(read("SpeedDialRegister"), settings_.SpeedDialCheck, "S11=55", "S11=100");
  registers.VolLowRegister = Register(read("VolLowRegister"), settings_.VolumeLowCheck, "L0", "L3");

  write(InitialisationCommand(registers));
  // The dial string is taken now: a later request may rewrite DialNum.
  pending_ = timers_.after(
      kCommandPause, [this, pulse = registers.PulseDialRegister, dialString = ctx_.dial.DialNum] {
        pending_ = 0;
        ctx_.bar.label1 = Leading(dialString, 15);
        windows_.timerBarChanged();
        write("AT" + pulse + dialString);
        pending_ = timers_.after(kPostDialWait, [this] {
          pending_ = 0;
          afterPostDialWait();
        });
      });
}

void ModemCommands::setRecipient() {
  const std::string& source = ctx_.dial.NumberSource;
  if (source == kSourceMemoryPad || source == kSourceLogViewer) {
    ctx_.bar.CallName = Trim(ctx_.dial.Recipient) + " ";
  } else if (source == kSourceKeypad) {
    ctx_.bar.CallName = settings_.KeyPadName;
  } else if (source == kSourceCapture) {
    ctx_.bar.CallName.clear();
  } else if (source == kSourceStored) {
    // Set here, after the question about the previous call, so that logging
    // that call keeps its own recipient.
    ctx_.bar.CallName = ctx_.dial.Recipient;
  }
}

void ModemCommands::afterPostDialWait() {
  if (!settings_.AutoConnect || !hooks_) return;
  hooks_->pressConnectForAutoConnect();
  if (!settings_.AutoTimer) ctx_.bar.ConnectIcon = kIconIdle;
  hooks_->stopCallTimer();
  if (settings_.AutoTimer) hooks_->startCallTimer();
  windows_.timerBarChanged();
  HangUpModem();
}

void ModemCommands::HangUpModem(std::function<void()> done) {
  if (services_.loop.shuttingDown()) return;
  endDialRequest();
  SerialPort& port = services_.port;
  if (!port.isOpen()) {
    if (done) done();
    return;
  }
  if (done) hangUpDone_.push_back(std::move(done));
  // A second hang-up while the first waits to close joins it.
  if (hangUp_ != 0) return;
  port.clearReceiveBuffer();
  write("+++ATH");
  ctx_.bar.StatusBar = "Reseting..";
  windows_.timerBarChanged();
  write(ResetCommand(settings_));
  hangUp_ = timers_.after(kCommandPause, [this] {
    hangUp_ = 0;
    services_.port.close();
    ctx_.bar.StatusBar = "Ready..";
    windows_.timerBarChanged();
    std::vector<std::function<void()>> done = std::move(hangUpDone_);
    hangUpDone_.clear();
    for (auto& step : done) step();
  });
}

void ModemCommands::ReportPortError() {
  if (!ctx_.MDialEnabled) return;
  PortError error = ctx_.lastPortError;
  if (error == PortError::None) error = services_.port.lastError();
  ShowMessage(services_.boxes, PortErrorText(error, settings_), kStyleExclamationOk, kErrorTitle);
}

}  // namespace pivdor
