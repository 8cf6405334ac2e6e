/*
 * Simulates the port as a small state machine driven by the event loop. Number and settings are
 * stored first and judged together with the device table in open(); bytes from the device then
 * collect in one receive buffer until the program reads them. Arrivals and device loss reach the
 * handlers through posted events. Operations that return a PortError also leave it as the last
 * error, and most operations add a line to the journal.
 */
#include "platform/sim/sim_serial_port.h"

#include <utility>

#include "core/byte_escape.h"

namespace pivdor {
namespace {

const char* ErrorName(PortError error) {
  switch (error) {
    case PortError::None:
      return "None";
    case PortError::InvalidSetting:
      return "InvalidSetting";
    case PortError::DeviceUnavailable:
      return "DeviceUnavailable";
    case PortError::Other:
      return "Other";
  }
  return "?";
}

}  // namespace

SimSerialPort::SimSerialPort(SimEventLoop& loop) : loop_(loop) {
  for (int number = 1; number <= 4; ++number) devices_[number] = SimDevice::Present;
}

// Stores the result and hands it back, so a success also overwrites an earlier error.
PortError SimSerialPort::remember(PortError error) {
  lastError_ = error;
  return error;
}

PortError SimSerialPort::setPortNumber(int number) {
  journal_.push_back("setPortNumber " + std::to_string(number));
  if (open_) return remember(PortError::Other);  // the device cannot change under an open port
  number_ = number;
  // Only numbers below 1 fail here. Number 7 without a device is accepted and fails in open(). A
  // number that fails here is still stored, so a later open() fails too.
  return remember(number < 1 ? PortError::DeviceUnavailable : PortError::None);
}

PortError SimSerialPort::setSettings(const std::string& text) {
  journal_.push_back("setSettings " + EscapeBytes(text));
  const auto parsed = ParsePortSettings(text);
  if (!parsed) {
    // An open port keeps running its old framing; the next open refuses.
    settingsValid_ = false;
    return remember(PortError::InvalidSetting);
  }
  settings_ = *parsed;
  settingsValid_ = true;
  return remember(PortError::None);
}

PortError SimSerialPort::open() {
  PortError error = PortError::None;
  // The order decides which error is reported: an open port comes before bad settings, and bad
  // settings before a missing or busy device.
  if (open_) {
    error = PortError::Other;
  } else if (!settingsValid_) {
    error = PortError::InvalidSetting;
  } else {
    const auto device = devices_.find(number_);
    if (number_ < 1 || device == devices_.end() || device->second != SimDevice::Present) {
      error = PortError::DeviceUnavailable;
    }
  }
  journal_.push_back(error == PortError::None ? "open"
                                              : std::string("open failed ") + ErrorName(error));
  if (error == PortError::None) {
    open_ = true;
    ++opens_;
    received_.clear();
  }
  return remember(error);
}

void SimSerialPort::close() {
  // Returns before the journal line, so closing twice leaves a single "close".
  if (!open_) return;
  journal_.push_back("close");
  open_ = false;
  received_.clear();
}

void SimSerialPort::write(const std::string& bytes) {
  if (!open_) {
    journal_.push_back("write (closed) " + EscapeBytes(bytes));
    dropped_ += bytes;
    return;
  }
  journal_.push_back("write " + EscapeBytes(bytes));
  // Recorded before the hook runs, so the hook already finds this write in writes() and written().
  writes_.push_back(bytes);
  if (onWrite_) {
    auto hook = onWrite_;  // a copy: the hook may replace itself
    hook(bytes);
  }
}

// Hands over the whole buffer and leaves it empty, so each byte is read once.
std::string SimSerialPort::readAll() { return std::exchange(received_, {}); }

void SimSerialPort::clearReceiveBuffer() {
  journal_.push_back("clearReceiveBuffer");
  received_.clear();
}

void SimSerialPort::clearTransmitBuffer() {
  // Writes reach the device at once here, so there is never anything to drop.
  journal_.push_back("clearTransmitBuffer");
}

void SimSerialPort::setReceiveHandler(std::function<void()> handler) {
  handler_ = std::move(handler);
}

void SimSerialPort::setDeviceLostHandler(std::function<void()> handler) {
  lostHandler_ = std::move(handler);
}

void SimSerialPort::setDevice(int number, SimDevice device) { devices_[number] = device; }

void SimSerialPort::arrive(const std::string& bytes) {
  if (!open_) {
    lost_ += bytes;
    return;
  }
  received_ += bytes;
  // Delivered as its own event, as the real port hands bytes on through a
  // queued call: the handler never runs inside another handler.
  loop_.post([this, alive = std::weak_ptr<int>(alive_)] {
    if (alive.expired()) return;
    // Checked when the event runs, not when the bytes arrived. If two arrivals are queued and the
    // first handler call reads everything, the second event finds an empty buffer and skips the
    // call. Without a handler the bytes stay for readAll().
    if (open_ && !received_.empty() && handler_) {
      auto handler = handler_;
      handler();
    }
  });
}

void SimSerialPort::receiveAt(Millis time, std::string bytes) {
  loop_.at(time, [this, alive = std::weak_ptr<int>(alive_), bytes = std::move(bytes)] {
    // The weak pointer is tested before any member is touched, since `this` may be gone by then.
    if (!alive.expired()) arrive(bytes);
  });
}

void SimSerialPort::receiveAfter(Millis delay, std::string bytes) {
  receiveAt(loop_.now() + delay, std::move(bytes));
}

void SimSerialPort::unplugAt(Millis time) {
  loop_.at(time, [this, alive = std::weak_ptr<int>(alive_)] {
    if (alive.expired()) return;
    // The number is read when the event fires, so the port selected at that moment loses its
    // device, open or not.
    devices_[number_] = SimDevice::Missing;
    if (open_) {
      journal_.push_back("unplugged");
      open_ = false;
      received_.clear();
      // The port may be destroyed between this post and its turn, hence the second check of
      // `alive`.
      loop_.post([this, alive] {
        if (alive.expired() || !lostHandler_) return;
        auto handler = lostHandler_;
        handler();
      });
    }
  });
}

std::string SimSerialPort::written() const {
  std::string all;
  for (const auto& w : writes_) all += w;
  return all;
}

// Clears what tests look at, but not the port's state: an open port stays open, and unread bytes,
// settings and the last error remain.
void SimSerialPort::clearRecords() {
  writes_.clear();
  dropped_.clear();
  lost_.clear();
  journal_.clear();
  opens_ = 0;
}

}  // namespace pivdor
