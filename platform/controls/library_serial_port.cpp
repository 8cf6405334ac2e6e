/*
 * Stands in for the real serial port and passes calls on to it once it exists. Setting the port
 * number, changing settings and opening go through port(), which creates the real one; the
 * remaining calls use it only if it is already there. Handlers are stored here as well, so those
 * set early reach the port when it is made.
 */
#include "platform/controls/library_serial_port.h"

#include <utility>

namespace pivdor {

LibrarySerialPort::LibrarySerialPort(ControlLibraries& libraries, PortPathLookup lookup,
                                     std::function<void(const std::string& message)> tell)
    : libraries_(libraries), lookup_(std::move(lookup)), tell_(std::move(tell)) {}

LibrarySerialPort::~LibrarySerialPort() = default;

SerialPort* LibrarySerialPort::port() {
  // One failure is final: later calls return null at once, without another attempt or message.
  if (port_ || failed_) return port_.get();
  const ControlLibraryInfo* comm = libraries_.use(ControlKind::Comm);
  if (comm != nullptr && comm->createSerialPort != nullptr) {
    // The lookup is copied and not moved, so this object keeps its own.
    port_.reset(comm->createSerialPort(lookup_));
  }
  if (!port_) {
    failed_ = true;
    if (tell_) tell_(libraries_.error());
    return nullptr;
  }
  // Hands over handlers that were set before the port existed.
  if (receive_) port_->setReceiveHandler(receive_);
  if (deviceLost_) port_->setDeviceLostHandler(deviceLost_);
  return port_.get();
}

PortError LibrarySerialPort::setPortNumber(int number) {
  SerialPort* p = port();
  return p != nullptr ? p->setPortNumber(number) : PortError::DeviceUnavailable;
}

PortError LibrarySerialPort::setSettings(const std::string& text) {
  SerialPort* p = port();
  return p != nullptr ? p->setSettings(text) : PortError::DeviceUnavailable;
}

PortError LibrarySerialPort::open() {
  SerialPort* p = port();
  return p != nullptr ? p->open() : PortError::DeviceUnavailable;
}

void LibrarySerialPort::close() {
  if (port_) port_->close();
}

bool LibrarySerialPort::isOpen() const { return port_ && port_->isOpen(); }

// Before first use there is no error; after a failed creation it is the same one that open()
// returns.
PortError LibrarySerialPort::lastError() const {
  if (port_) return port_->lastError();
  return failed_ ? PortError::DeviceUnavailable : PortError::None;
}

void LibrarySerialPort::write(const std::string& bytes) {
  if (port_) port_->write(bytes);
}

std::string LibrarySerialPort::readAll() { return port_ ? port_->readAll() : std::string(); }

void LibrarySerialPort::clearReceiveBuffer() {
  if (port_) port_->clearReceiveBuffer();
}

void LibrarySerialPort::clearTransmitBuffer() {
  if (port_) port_->clearTransmitBuffer();
}

void LibrarySerialPort::setReceiveHandler(std::function<void()> handler) {
  // Stored even when a port exists, so the member holds the latest handler.
  receive_ = std::move(handler);
  if (port_) port_->setReceiveHandler(receive_);
}

void LibrarySerialPort::setDeviceLostHandler(std::function<void()> handler) {
  deviceLost_ = std::move(handler);
  if (port_) port_->setDeviceLostHandler(deviceLost_);
}

}  // namespace pivdor
