#pragma once
// The modem port on QSerialPort. The settings text is checked by our own
// reader first (the device layer takes impossible framings silently); the
// port number becomes a device path through a lookup (see port_paths.h).
//
// Received bytes are drained into our buffer inside readyRead and handed on
// through a queued call, so the receive handler may wait: readyRead is not
// re-emitted while its slot runs, and a handler waiting there would miss
// everything that arrives meanwhile. A device that vanishes (read or resource
// error) closes the port at once; left open, QSerialPort repeats the error in
// a tight loop. The device-lost handler hears of it through a queued call, as
// the error may be raised inside a write or a read of ours.
#include <QObject>
#include <QSerialPort>
#include <functional>
#include <memory>
#include <string>

#include "core/port_settings.h"
#include "core/serial_port.h"
#include "platform/qt/port_paths.h"

namespace pivdor {

class QtSerialPort : public SerialPort {
 public:
  explicit QtSerialPort(PortPathLookup lookup);
  ~QtSerialPort() override;
  QtSerialPort(const QtSerialPort&) = delete;
  QtSerialPort& operator=(const QtSerialPort&) = delete;

  PortError setPortNumber(int number) override;
  PortError setSettings(const std::string& text) override;
  PortError open() override;
  void close() override;
  bool isOpen() const override;
  PortError lastError() const override { return lastError_; }
  void write(const std::string& bytes) override;
  std::string readAll() override;
  void clearReceiveBuffer() override;
  void clearTransmitBuffer() override;
  void setReceiveHandler(std::function<void()> handler) override;
  void setDeviceLostHandler(std::function<void()> handler) override;

  // The device path the current port number maps to (empty when none).
  const std::string& devicePath() const { return path_; }
  // Device errors seen while open: each vanished device counts once or a
  // few times, never the storm QSerialPort raises on an open, dead port.
  int deviceErrors() const { return deviceErrors_; }

 private:
  PortError remember(PortError error);
  bool applySettings();
  void drain();
  void onError(QSerialPort::SerialPortError error);

  PortPathLookup lookup_;
  std::unique_ptr<QObject> context_;  // queued notifications die with the port
  std::unique_ptr<QSerialPort> port_;
  int number_ = 0;
  std::string path_;
  PortSettings settings_;
  bool settingsValid_ = true;
  PortError lastError_ = PortError::None;
  std::string received_;
  bool notifyQueued_ = false;
  std::function<void()> handler_;
  std::function<void()> lostHandler_;
  int deviceErrors_ = 0;
};

}  // namespace pivdor
