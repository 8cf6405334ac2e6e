#pragma once
// The modem's serial port as the dial request and the call handling use it.
// Settings text is parsed and checked here, not by the device layer, because
// the device layer accepts impossible framings silently.
#include <functional>
#include <string>

namespace pivdor {

enum class PortError {
  None,
  InvalidSetting,     // the port cannot take this framing (1.5 stop bits, >5 data bits)
  DeviceUnavailable,  // missing, busy or no serial device, nothing behind it, port number 0
  Other,
};

class SerialPort {
 public:
  virtual ~SerialPort() = default;

  // Each returns the failure kind; the last failure also stays readable.
  virtual PortError setPortNumber(int number) = 0;
  virtual PortError setSettings(const std::string& text) = 0;
  virtual PortError open() = 0;
  virtual void close() = 0;  // closing a closed port does nothing
  virtual bool isOpen() const = 0;
  virtual PortError lastError() const = 0;

  // Queued at once; never blocks, never reports.
  virtual void write(const std::string& bytes) = 0;
  // Every received byte not yet read, removed from the receive buffer.
  virtual std::string readAll() = 0;
  virtual void clearReceiveBuffer() = 0;
  virtual void clearTransmitBuffer() = 0;

  // Raised from the event loop (never inside another handler) whenever
  // received bytes wait; also inside waits.
  virtual void setReceiveHandler(std::function<void()> handler) = 0;

  // Raised from the event loop, once, after the device behind an open port
  // vanished (a modem unplugged) and the port closed itself.
  // By value: the ports that report a loss move the handler in.
  // NOLINTNEXTLINE(performance-unnecessary-value-param)
  virtual void setDeviceLostHandler(std::function<void()> /*handler*/) {}
};

}  // namespace pivdor
