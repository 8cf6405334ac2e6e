#include "core/modem_line.h"

#include <utility>

#include "core/modem_commands.h"
#include "core/show_message.h"
#include "core/termination_request.h"

namespace pivdor {
namespace {

constexpr const char* kCR = "\r";

}  // namespace

ModemLine::ModemLine(CallContext& ctx, const Settings& settings, ModemLineServices services,
                     CallWindows& windows)
    : ctx_(ctx),
      settings_(settings),
      services_(services),
      windows_(windows),
      timers_(services_.loop) {
  services_.port.setReceiveHandler([this] { onReceive(); });
  services_.port.setDeviceLostHandler([this] { onDeviceLost(); });
}

ModemLine::~ModemLine() {
  services_.port.setReceiveHandler({});
  services_.port.setDeviceLostHandler({});
}

bool ModemLine::open() {
  abandonHangUp();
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
  if (failure == PortError::None) return true;
  if (port.isOpen()) port.close();
  ReportPortError();
  return false;
}

void ModemLine::send(const std::string& command) {
  if (services_.loop.shuttingDown() || TerminationSignalArrived()) return;
  services_.port.write(command + kCR);
}

void ModemLine::HangUpModem(std::function<void()> done) {
  if (services_.loop.shuttingDown()) return;
  SerialPort& port = services_.port;
  if (!port.isOpen()) {
    if (done) done();
    return;
  }
  if (done) hangUpDone_.push_back(std::move(done));
  // A second hang-up while the first waits to close joins it.
  if (hangUp_ != 0) return;
  // The escape first: the modem answers it only after its guard time, so
  // what the clearing drops is what came before, and the line is freed a
  // few system calls sooner.
  send("+++ATH");
  port.clearReceiveBuffer();
  ctx_.bar.StatusBar = "Reseting..";
  windows_.timerBarChanged();
  send(ResetCommand(settings_));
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

void ModemLine::abandonHangUp() {
  timers_.cancel(hangUp_);
  hangUp_ = 0;
  hangUpDone_.clear();
}

void ModemLine::ReportPortError() {
  if (!ctx_.MDialEnabled) return;
  PortError error = ctx_.lastPortError;
  if (error == PortError::None) error = services_.port.lastError();
  ShowMessage(services_.boxes, PortErrorText(error, settings_), kStyleExclamationOk, kErrorTitle);
}

void ModemLine::onReceive() {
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
  if (hangUpPending()) {
    responseBuffer_.clear();
    return;
  }
  if (answer != ModemAnswer::Incomplete && answers_ != nullptr) answers_->answered(answer);
}

void ModemLine::onDeviceLost() {
  responseBuffer_.clear();
  // Our own hang-up was closing the port anyway and goes on as it would.
  if (services_.loop.shuttingDown() || hangUpPending()) return;
  if (answers_ != nullptr) answers_->lost();
}

}  // namespace pivdor
