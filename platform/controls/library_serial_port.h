#pragma once
// The modem port of the communications control library (PIVDORCM.VBX),
// made at the port's first use: the library, Qt's serial port and udev load
// at the first dial, not at the start. Until then the port is closed and
// holds what it was given (its handlers).
#include <functional>
#include <memory>
#include <string>

#include "core/serial_port.h"
#include "platform/controls/control_loader.h"

namespace pivdor {

class LibrarySerialPort : public SerialPort {
 public:
  // `tell` gets the library's message when it does not load; the port then
  // reports itself unavailable at each use, and tells only the first time.
  LibrarySerialPort(ControlLibraries& libraries, PortPathLookup lookup,
                    std::function<void(const std::string& message)> tell);
  ~LibrarySerialPort() override;

  PortError setPortNumber(int number) override;
  PortError setSettings(const std::string& text) override;
  PortError open() override;
  void close() override;
  bool isOpen() const override;
  PortError lastError() const override;
  void write(const std::string& bytes) override;
  std::string readAll() override;
  void clearReceiveBuffer() override;
  void clearTransmitBuffer() override;
  void setReceiveHandler(std::function<void()> handler) override;
  void setDeviceLostHandler(std::function<void()> handler) override;

 private:
  SerialPort* port();

  ControlLibraries& libraries_;
  PortPathLookup lookup_;
  std::function<void(const std::string&)> tell_;
  std::unique_ptr<SerialPort> port_;
  bool failed_ = false;
  std::function<void()> receive_;
  std::function<void()> deviceLost_;
};

}  // namespace pivdor
