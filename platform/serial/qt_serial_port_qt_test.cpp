#include "platform/serial/qt_serial_port.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <QTimer>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "core/byte_escape.h"
#include "core/modem_commands.h"
#include "core/setting_fields.h"
#include "platform/qt/qt_event_loop.h"

namespace pivdor {
namespace {

using std::chrono_literals::operator""ms;

// A pseudo-terminal pair: the port opens the slave by path, the test plays
// the modem on the master.
class Pty {
 public:
  Pty() {
    master_ = posix_openpt(O_RDWR | O_NOCTTY);
    if (master_ < 0 || grantpt(master_) != 0 || unlockpt(master_) != 0) return;
    fcntl(master_, F_SETFL, fcntl(master_, F_GETFL) | O_NONBLOCK);
    slave_ = ptsname(master_);
  }
  ~Pty() { hangUp(); }
  Pty(const Pty&) = delete;
  Pty& operator=(const Pty&) = delete;

  bool ok() const { return master_ >= 0 && !slave_.empty(); }
  const std::string& slave() const { return slave_; }
  void send(const std::string& bytes) {
    ASSERT_EQ(::write(master_, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
  }
  std::string receive() {
    std::string got;
    char chunk[256];
    for (ssize_t n; (n = ::read(master_, chunk, sizeof chunk)) > 0;) got.append(chunk, n);
    return got;
  }
  void hangUp() {
    if (master_ >= 0) ::close(master_);
    master_ = -1;
  }

 private:
  int master_ = -1;
  std::string slave_;
};

// Lets the loop run in short waits until `done` holds, for at most `steps` waits.
template <typename Done>
bool WaitFor(QtEventLoop& loop, Done done, int steps = 250) {
  for (int i = 0; i < steps && !done(); ++i) loop.wait(20ms);
  return done();
}

PortPathLookup Only(const std::string& path) {
  return [path](int number) { return number == 1 ? path : std::string(); };
}

// A pseudo-terminal whose slave is still locked: opening the slave fails with
// an I/O error, as a serial device node with no UART behind it does.
class LockedPty {
 public:
  LockedPty() {
    master_ = posix_openpt(O_RDWR | O_NOCTTY);
    if (master_ >= 0 && grantpt(master_) == 0) slave_ = ptsname(master_);
  }
  ~LockedPty() {
    if (master_ >= 0) ::close(master_);
  }
  LockedPty(const LockedPty&) = delete;
  LockedPty& operator=(const LockedPty&) = delete;
  const std::string& slave() const { return slave_; }

 private:
  int master_ = -1;
  std::string slave_;
};

TEST(QtSerialPort, TellsTheFailureKindsApart) {
  Pty pty;
  ASSERT_TRUE(pty.ok());

  QtSerialPort missing(Only("/nonexistent/ttyPIVDOR"));
  missing.setPortNumber(1);
  EXPECT_EQ(missing.open(), PortError::DeviceUnavailable);
  EXPECT_FALSE(missing.isOpen());

  QtSerialPort none(Only(pty.slave()));
  EXPECT_EQ(none.setPortNumber(0), PortError::DeviceUnavailable);
  EXPECT_EQ(none.open(), PortError::DeviceUnavailable);

  QtSerialPort framing(Only(pty.slave()));
  framing.setPortNumber(1);
  EXPECT_EQ(framing.setSettings("9600,N,8,1.5"), PortError::InvalidSetting);
  EXPECT_EQ(framing.open(), PortError::InvalidSetting);
  EXPECT_EQ(framing.lastError(), PortError::InvalidSetting);
  EXPECT_EQ(framing.setSettings("9600,N,5,1.5"), PortError::None);

  QtSerialPort holder(Only(pty.slave()));
  holder.setPortNumber(1);
  ASSERT_EQ(holder.open(), PortError::None);
  EXPECT_EQ(holder.open(), PortError::Other);  // already open
  QtSerialPort second(Only(pty.slave()));
  second.setPortNumber(1);
  EXPECT_EQ(second.open(), PortError::DeviceUnavailable);
  EXPECT_EQ(second.lastError(), PortError::DeviceUnavailable);
  holder.close();
  holder.close();  // closing a closed port does nothing
  EXPECT_EQ(second.open(), PortError::None);

  // Whatever keeps a device from opening, the remedy is another port: a
  // device node that answers with an I/O error (a COM port with no UART
  // behind it), a directory, a file that is no terminal.
  LockedPty locked;
  ASSERT_FALSE(locked.slave().empty());
  for (const std::string& path : {locked.slave(), std::filesystem::temp_directory_path().string(),
                                  std::string("/dev/null")}) {
    SCOPED_TRACE(path);
    QtSerialPort port(Only(path));
    port.setPortNumber(1);
    EXPECT_EQ(port.open(), PortError::DeviceUnavailable);
    EXPECT_EQ(port.lastError(), PortError::DeviceUnavailable);
    EXPECT_FALSE(port.isOpen());
  }
}

// A pseudo-terminal carries bytes, not a line: it takes no framing but 8 bits
// without parity, yet the simulated modem sits on one. Every framing the
// settings panel's lists can make opens there, except the impossible one.
TEST(QtSerialPort, APseudoTerminalOpensWithEveryFramingOfTheLists) {
  Pty pty;
  ASSERT_TRUE(pty.ok());
  Settings s;
  for (s.BaudSpeed = 0; s.BaudSpeed < ChoiceCount(SettingKey::BaudSpeed); ++s.BaudSpeed) {
    for (s.Parity = 0; s.Parity < ChoiceCount(SettingKey::Parity); ++s.Parity) {
      for (s.DataBits = 0; s.DataBits < ChoiceCount(SettingKey::DataBits); ++s.DataBits) {
        for (s.StopBits = 0; s.StopBits < ChoiceCount(SettingKey::StopBits); ++s.StopBits) {
          const std::string text = PortSettingsText(s);
          SCOPED_TRACE(text);
          const bool possible = ParsePortSettings(text).has_value();
          QtSerialPort port(Only(pty.slave()));
          port.setPortNumber(1);
          port.setSettings(text);
          EXPECT_EQ(port.open(), possible ? PortError::None : PortError::InvalidSetting);
          EXPECT_EQ(port.isOpen(), possible);
          port.close();
        }
      }
    }
  }
}

TEST(QtSerialPort, WritesReachTheDeviceWithoutBlocking) {
  Pty pty;
  ASSERT_TRUE(pty.ok());
  QtEventLoop loop;
  QtSerialPort port(Only(pty.slave()));
  port.setPortNumber(1);
  ASSERT_EQ(port.setSettings("9600,N,8,1  "), PortError::None);
  ASSERT_EQ(port.open(), PortError::None);

  port.write("ATZ\r");
  // On the line before the program gets back to its event loop (where the
  // windows would be painted first).
  EXPECT_EQ(EscapeBytes(pty.receive()), "ATZ<CR>");
  port.write("ATDT5551234\r");
  std::string got = "ATZ\r";
  EXPECT_TRUE(WaitFor(loop, [&] {
    got += pty.receive();
    return got.size() >= 16;
  }));
  EXPECT_EQ(EscapeBytes(got), "ATZ<CR>ATDT5551234<CR>");
}

TEST(QtSerialPort, BytesArrivingDuringWaitsAreAllDelivered) {
  Pty pty;
  ASSERT_TRUE(pty.ok());
  QtEventLoop loop;
  QtSerialPort port(Only(pty.slave()));
  port.setPortNumber(1);
  ASSERT_EQ(port.open(), PortError::None);

  // The first answer's handler waits itself, as the call handling does; the
  // second answer comes in during that wait and must not go unseen.
  std::vector<std::string> seen;
  port.setReceiveHandler([&] {
    seen.push_back(EscapeBytes(port.readAll()) + " depth " + std::to_string(loop.waitDepth()));
    if (seen.size() == 1) {
      QTimer::singleShot(10ms, [&] { pty.send("NO CARRIER\r\n"); });
      WaitFor(loop, [&] { return seen.size() >= 2; });
    }
  });
  QTimer::singleShot(10ms, [&] { pty.send("BUSY\r\n"); });

  EXPECT_TRUE(WaitFor(loop, [&] { return seen.size() >= 2; }));
  EXPECT_EQ(seen, (std::vector<std::string>{"BUSY<CR><LF> depth 1", "NO CARRIER<CR><LF> depth 2"}));
}

TEST(QtSerialPort, VanishedDeviceClosesThePortAtOnce) {
  Pty pty;
  ASSERT_TRUE(pty.ok());
  QtEventLoop loop;
  QtSerialPort port(Only(pty.slave()));
  port.setPortNumber(1);
  ASSERT_EQ(port.open(), PortError::None);
  int handlerCalls = 0;
  port.setReceiveHandler([&] { ++handlerCalls; });
  int lostCalls = 0;
  bool openWhenLost = true;
  port.setDeviceLostHandler([&] {
    ++lostCalls;
    openWhenLost = port.isOpen();
  });

  pty.hangUp();
  EXPECT_TRUE(WaitFor(loop, [&] { return !port.isOpen(); }));
  loop.wait(100ms);  // a port left open would raise the error many thousand times here

  EXPECT_FALSE(port.isOpen());
  EXPECT_EQ(lostCalls, 1);
  EXPECT_FALSE(openWhenLost);
  EXPECT_GE(port.deviceErrors(), 1);
  EXPECT_LE(port.deviceErrors(), 3);
  EXPECT_EQ(handlerCalls, 0);
  port.write("+++ATH\r");  // fails silently
  port.close();
}

}  // namespace
}  // namespace pivdor
