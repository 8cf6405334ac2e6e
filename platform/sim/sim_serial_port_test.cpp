/*
 * Runs the port against a virtual-time loop, with no hardware involved. The table covers the
 * outcome of opening; the other tests follow bytes, closing and unplugging through the order of
 * queued events. Handlers capture local variables by reference, and the expectations mostly come
 * after the loop has run, because arrivals and device loss are delivered only from it.
 */
#include "platform/sim/sim_serial_port.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/byte_escape.h"

namespace pivdor {
namespace {

using std::chrono_literals::operator""ms;
using std::chrono_literals::operator""s;

struct OpenCase {
  const char* name;
  int number;
  SimDevice device;
  const char* settings;
  PortError expected;
};

class SimPortOpen : public ::testing::TestWithParam<OpenCase> {};

TEST_P(SimPortOpen, ReportsTheFailureKind) {
  const OpenCase& c = GetParam();
  SimEventLoop loop;
  SimSerialPort port(loop);
  // Only port 2 gets the device state of the case; port 7 has no entry at all, as the constructor
  // fills in 1 to 4.
  port.setDevice(2, c.device);
  port.setPortNumber(c.number);
  port.setSettings(c.settings);
  // The results of the two setters are ignored on purpose: their errors are remembered only until
  // open() reports its own.
  EXPECT_EQ(port.open(), c.expected);
  EXPECT_EQ(port.lastError(), c.expected);
  EXPECT_EQ(port.isOpen(), c.expected == PortError::None);
}

INSTANTIATE_TEST_SUITE_P(
    Table, SimPortOpen,
    ::testing::Values(
        OpenCase{"Opens", 2, SimDevice::Present, "9600,N,8,1  ", PortError::None},
        OpenCase{"PortNone", 0, SimDevice::Present, "9600,N,8,1", PortError::DeviceUnavailable},
        OpenCase{"NoSuchPort", 7, SimDevice::Present, "9600,N,8,1", PortError::DeviceUnavailable},
        OpenCase{"Missing", 2, SimDevice::Missing, "9600,N,8,1", PortError::DeviceUnavailable},
        OpenCase{"Busy", 2, SimDevice::Busy, "9600,N,8,1", PortError::DeviceUnavailable},
        OpenCase{"OneAndHalfStopWith8", 2, SimDevice::Present, "9600,N,8,1.5",
                 PortError::InvalidSetting},
        OpenCase{"Malformed", 2, SimDevice::Present, "9600,N,8", PortError::InvalidSetting}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SimSerialPort, SettingsAndNumberFailAtOnceToo) {
  SimEventLoop loop;
  SimSerialPort port(loop);
  EXPECT_EQ(port.setPortNumber(0), PortError::DeviceUnavailable);
  // A valid number replaces the rejected 0, and likewise the valid settings below make the port
  // fit to open again.
  EXPECT_EQ(port.setPortNumber(3), PortError::None);
  EXPECT_EQ(port.setSettings("9600,N,8,1.5"), PortError::InvalidSetting);
  EXPECT_EQ(port.lastError(), PortError::InvalidSetting);
  EXPECT_EQ(port.setSettings("1200,E,7,2"), PortError::None);
  EXPECT_EQ(port.settings(), (PortSettings{1200, Parity::Even, 7, StopBits::Two}));
  ASSERT_EQ(port.open(), PortError::None);
  EXPECT_EQ(port.open(), PortError::Other);  // already open
  EXPECT_EQ(port.setPortNumber(1), PortError::Other);
  // The refused change to 1 left the number as it was.
  EXPECT_EQ(port.portNumber(), 3);
}

TEST(SimSerialPort, HandlerRunsFromTheLoopNeverInsideWrite) {
  SimEventLoop loop;
  SimSerialPort port(loop);
  std::vector<std::string> answers;
  bool writing = false;
  port.setReceiveHandler([&] {
    // Fails if the answer were delivered from inside write(), while the flag is still set.
    EXPECT_FALSE(writing);
    answers.push_back(port.readAll());
  });
  port.onWrite([&](const std::string& bytes) {
    // Even with no delay the answer is an event on the loop, so it waits until the loop runs.
    if (bytes == "ATZ\r") port.receiveAfter(0ms, "OK\r\n");
  });
  ASSERT_EQ(port.open(), PortError::None);

  writing = true;
  port.write("ATZ\r");
  writing = false;
  EXPECT_TRUE(answers.empty());

  loop.runUntilIdle();
  EXPECT_EQ(answers, std::vector<std::string>{"OK\r\n"});
  EXPECT_EQ(port.readAll(), "");
}

TEST(SimSerialPort, ClosedPortLosesBytesAndDropsWrites) {
  SimEventLoop loop;
  SimSerialPort port(loop);
  int calls = 0;
  port.setReceiveHandler([&] { ++calls; });
  // At 1s the port is closed and "early" is lost; it opens at 2s, "late" arrives at 3s and calls
  // the handler once. The handler leaves the bytes unread, so closing at 4s has something to
  // discard.
  port.receiveAt(1s, "early");
  port.receiveAt(3s, "late");
  loop.at(2s, [&] { port.open(); });
  loop.at(4s, [&] {
    port.close();
    port.close();  // closing a closed port does nothing
    port.write("+++ATH\r");
  });

  loop.advance(5s);

  EXPECT_EQ(calls, 1);
  EXPECT_EQ(port.lostBytes(), "early");
  EXPECT_EQ(port.readAll(), "");  // closing empties the receive buffer
  EXPECT_EQ(port.written(), "");
  EXPECT_EQ(EscapeBytes(port.droppedWrites()), "+++ATH<CR>");
  // The second close() has no entry, and arriving bytes never add one.
  EXPECT_EQ(port.journal(),
            (std::vector<std::string>{"open", "close", "write (closed) +++ATH<CR>"}));
}

TEST(SimSerialPort, BuffersEmptyAndUnplugCloses) {
  SimEventLoop loop;
  SimSerialPort port(loop);
  std::string seen;
  port.setReceiveHandler([&] { seen += port.readAll(); });
  ASSERT_EQ(port.open(), PortError::None);
  port.receiveAt(1s, "NO CARRIER\r\n");
  // The arrival at 1s queues the handler as a further event, so this one empties the buffer first
  // and the handler is not called.
  loop.at(1s, [&] { port.clearReceiveBuffer(); });  // before the handler's turn
  port.unplugAt(2s);
  int lost = 0;
  port.setDeviceLostHandler([&] { ++lost; });
  loop.advance(3s);

  EXPECT_EQ(seen, "");
  EXPECT_FALSE(port.isOpen());
  EXPECT_EQ(lost, 1);
  port.setPortNumber(1);
  // The unplug marked device 1 as missing, so choosing the number again does not bring it back.
  EXPECT_EQ(port.open(), PortError::DeviceUnavailable);
  port.unplugAt(4s);  // no open port: nothing to lose
  // Runs from 3s to 5s, past the second unplug at 4s.
  loop.advance(2s);
  EXPECT_EQ(lost, 1);
}

TEST(SimSerialPort, QueuedEventsOutliveThePortHarmlessly) {
  SimEventLoop loop;
  {
    SimSerialPort port(loop);
    port.open();
    port.receiveAt(1s, "late");
    port.unplugAt(2s);
  }
  loop.advance(3s);
  // Both events are still delivered, but each ends at its check of the port's lifetime and posts
  // nothing further.
  EXPECT_EQ(loop.deliveries(), 2u);
}

}  // namespace
}  // namespace pivdor
