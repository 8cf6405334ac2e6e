#pragma once
// A serial port with a scripted device behind it. Tests say which port
// numbers have a device (missing or held by another program), inject the
// modem's answers at virtual times, and read back every byte the program
// wrote. Settings text goes through the same reader as on the real port.
//
// It is not a modem: it answers nothing by itself. A test that wants answers
// to commands sets an onWrite hook that schedules them.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/port_settings.h"
#include "core/serial_port.h"
#include "platform/sim/sim_event_loop.h"

namespace pivdor {

enum class SimDevice { Present, Missing, Busy };

class SimSerialPort : public SerialPort {
 public:
  // Ports 1 to 4 have a device until told otherwise.
  explicit SimSerialPort(SimEventLoop& loop);

  // SerialPort
  PortError setPortNumber(int number) override;
  PortError setSettings(const std::string& text) override;
  PortError open() override;
  void close() override;
  bool isOpen() const override { return open_; }
  PortError lastError() const override { return lastError_; }
  void write(const std::string& bytes) override;
  std::string readAll() override;
  void clearReceiveBuffer() override;
  void clearTransmitBuffer() override;
  void setReceiveHandler(std::function<void()> handler) override;
  void setDeviceLostHandler(std::function<void()> handler) override;

  // The device behind a port number.
  void setDevice(int number, SimDevice device);
  // Bytes from the device at virtual time `time` (or `delay` from now). They
  // are lost when the port is not open then, as with a real line.
  void receiveAt(Millis time, std::string bytes);
  void receiveAfter(Millis delay, std::string bytes);
  // The device vanishes at `time`: an open port on it closes, and the
  // device-lost handler runs as its own event.
  void unplugAt(Millis time);
  // Called after every write on the open port, with the bytes written; it may
  // schedule answers but must not expect the receive handler to run inside.
  void onWrite(std::function<void(const std::string&)> hook) { onWrite_ = std::move(hook); }

  // Records.
  std::string written() const;                                        // every byte sent, in order
  const std::vector<std::string>& writes() const { return writes_; }  // one per write()
  const std::string& droppedWrites() const { return dropped_; }       // written while closed
  const std::string& lostBytes() const { return lost_; }              // arrived while closed
  // One line per operation ("open", "write ATZ<CR>", "close", ...), for tests
  // that check the order of port operations.
  const std::vector<std::string>& journal() const { return journal_; }
  int portNumber() const { return number_; }
  const PortSettings& settings() const { return settings_; }
  int opens() const { return opens_; }
  void clearRecords();

 private:
  PortError remember(PortError error);
  void arrive(const std::string& bytes);

  SimEventLoop& loop_;
  // Events still queued on the loop when the port goes away do nothing.
  std::shared_ptr<int> alive_ = std::make_shared<int>(0);
  std::map<int, SimDevice> devices_;
  int number_ = 1;
  PortSettings settings_;
  bool settingsValid_ = true;
  bool open_ = false;
  int opens_ = 0;
  PortError lastError_ = PortError::None;
  std::string received_;
  std::function<void()> handler_;
  std::function<void()> lostHandler_;
  std::function<void(const std::string&)> onWrite_;
  std::vector<std::string> writes_;
  std::string dropped_;
  std::string lost_;
  std::vector<std::string> journal_;
};

}  // namespace pivdor
