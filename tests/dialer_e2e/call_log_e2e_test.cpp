// The call handling of the program over the real event loop and serial
// service, on pivdor-modem's pseudo-terminal: a call dialled, redialled while
// busy, taken by Auto Connect, timed and logged with L. The log is checked
// byte for byte; the clock of the entry is fixed, the seconds are real.
#include <gtest/gtest.h>

#include <QFile>
#include <QLocale>
#include <clocale>
#include <ctime>
#include <string>
#include <vector>

#include "core/call_context.h"
#include "core/call_machine.h"
#include "core/settings_store.h"
#include "log/log_call_from_bar.h"
#include "platform/qt/qt_event_loop.h"
#include "platform/serial/qt_serial_port.h"
#include "platform/sim/sim_message_boxes.h"
#include "tests/dialer_e2e/e2e_fixture.h"

namespace pivdor::e2e {
namespace {

using Lines = std::vector<std::string>;

std::tm At(int year, int month, int day, int hour, int minute, int second) {
  std::tm t{};
  t.tm_year = year - 1900;
  t.tm_mon = month - 1;
  t.tm_mday = day;
  t.tm_hour = hour;
  t.tm_min = minute;
  t.tm_sec = second;
  std::tm copy = t;
  timegm(&copy);  // the weekday
  t.tm_wday = copy.tm_wday;
  return t;
}

class CallLogE2e : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(dir_.valid()); }

  // The program's parts for one call, as the dialer wires them.
  struct Call {
    explicit Call(const ProgramDir& dir, std::tm loggedAt)
        : port([link = dir.link().toStdString()](int n) { return n == 1 ? link : std::string(); }),
          store(AppDirectory(dir.path().toStdString()), boxes),
          log(
              ctx, windows, [loggedAt] { return loggedAt; },
              dir.file("pivdorpr.log").toStdString()),
          call(ctx, store, CallServices{loop, port, boxes}, log, windows) {
      store.LoadSettings();
      ctx.MDialEnabled = true;
    }
    ~Call() { port.close(); }

    void dialFromKeypad(const std::string& number) {
      dials.DialNumber(DialRequest{number, NumberSource::Keypad});
    }
    // L once the call has been timed for `seconds`: pressed from the loop's
    // own turn, so no tick comes between the check and the press.
    bool logAfter(int seconds, Deadline limit) {
      const std::string shown = std::to_string(seconds);
      if (!WaitUntil([&] { return calls.callTimerRunning() && ctx.bar.SecBox == shown; }, limit)) {
        return false;
      }
      calls.pressLog();
      return true;
    }

    QtEventLoop loop;
    QtSerialPort port;
    SimMessageBoxes boxes;
    CallContext ctx;
    SettingsStore store;
    CallWindows windows;
    BarCallLog log;
    CallMachine call;
    DialRequests& dials = call.dials;
    CallHandling& calls = call.calls;
  };

  void startModem(const QStringList& scenario) {
    ASSERT_TRUE(modem_.start(dir_.link(), dir_.file("modem.log"), scenario));
  }
  std::string logFile() const { return ReadFile(dir_.file("pivdorpr.log")); }

  ProgramDir dir_;
  ModemProcess modem_;
};

TEST_F(CallLogE2e, BusyRedialAutoConnectTimingAndL) {
  dir_.writeSettings({"InitString=AT", "ResetString=ATZ", "PulseDialRegister=DT"},
                     {"AutoConnect=1", "AutoTimer=1", "Notify=0", "RedialInterval=1",
                      QString::fromUtf8("KeyPadName=Bj\u00f6rk Caf\u00e9")});
  startModem({"--dial-results", "BUSY,BUSY", "--delay", "0.2"});
  Call call(dir_, At(1997, 3, 4, 14, 41, 7));
  call.dialFromKeypad("555-1234");

  ASSERT_TRUE(call.logAfter(2, 40s)) << ::testing::PrintToString(modem_.lines());
  EXPECT_EQ(logFile(),
            "Mar 04 1997 Tu  02:41:07 PM  00:00:02  5551234         Bj\xf6rk Caf\xe9\r\n");
  EXPECT_FALSE(call.ctx.bar.Visible);
  EXPECT_EQ(call.ctx.bar.SecBox, "0");
  EXPECT_EQ(call.store.settings().ReDialNumber, "5551234");
  EXPECT_EQ(call.store.settings().ReCipient, "Bj\xf6rk Caf\xe9");

  ASSERT_TRUE(modem_.sendEndMarker(15s));
  Lines expected;
  for (int attempt = 0; attempt < 3; ++attempt) {
    expected.insert(expected.end(), {"AT", "ATDT5551234", "+++ATH", "ATZ"});
  }
  expected.push_back(kEndMarker);
  EXPECT_EQ(modem_.lines(), expected);
  EXPECT_EQ(call.boxes.beeps(), 2);  // one for each busy line
  EXPECT_TRUE(call.boxes.shown().empty());
}

// A calling-card call dialled at a real modem's pace: Auto Connect waits until
// the card's digits are out, so the busy signal after them is still heard.
TEST_F(CallLogE2e, AutoConnectLetsTheModemDialTheWholeCardCall) {
  dir_.writeSettings({"InitString=AT", "ResetString=ATZ", "PulseDialRegister=DT"},
                     {"AutoConnect=1", "AutoTimer=1", "Notify=0", "RedialInterval=60",
                      "LongDistanceCarrier=10123", "CreditCardPause=6"});
  startModem({"--dial-results", "BUSY", "--delay", "0.2", "--dialling", "realistic"});
  Call call(dir_, At(1997, 3, 4, 14, 41, 7));
  call.store.set(&Settings::CardNumber, "4445556666");
  call.dialFromKeypad("^5551234");
  // About 12.4 s of dialling: dial tone, 22 digits, three commas.
  ASSERT_TRUE(WaitUntil([&] { return call.ctx.bar.label1 == "REDIAL ON..."; }, 40s))
      << ::testing::PrintToString(modem_.lines());
  EXPECT_EQ(call.store.settings().ReDialNumber, "^5551234");
  EXPECT_FALSE(call.calls.callTimerRunning());
  ASSERT_TRUE(modem_.sendEndMarker(15s));
  EXPECT_EQ(modem_.lines(),
            (Lines{"AT", "ATDT101235551234,,,4445556666", "+++ATH", "ATZ", kEndMarker}));
}

// The entry's names are English whatever the user's language; a second entry
// goes after the first.
TEST_F(CallLogE2e, EntryNamesStayEnglishUnderAnotherLocaleAndEntriesAppend) {
  const QLocale before;
  QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
  const bool cLocale = std::setlocale(LC_ALL, "de_DE.UTF-8") != nullptr;
  if (!cLocale) std::printf("de_DE.UTF-8 not installed: the C library stays in its locale\n");
  dir_.writeSettings({"InitString=AT", "ResetString=ATZ", "PulseDialRegister=DT"},
                     {"AutoConnect=0", "AutoTimer=0", "Notify=0", "RedialInterval=1"});
  {
    QFile log(dir_.file("pivdorpr.log"));
    ASSERT_TRUE(log.open(QIODevice::WriteOnly));
    log.write("Mar 04 1997 Tu  02:41:07 PM  00:00:02  5551234         Home Office\r\n");
  }
  startModem({"--dial-results", "silent"});
  Call call(dir_, At(2025, 12, 21, 0, 5, 9));
  call.dialFromKeypad("5551234");
  ASSERT_TRUE(modem_.waitForLine("ATDT5551234", 1, 20s));
  call.calls.pressConnect();  // T: the user has the handset; the modem hangs up

  ASSERT_TRUE(call.logAfter(1, 20s));
  EXPECT_EQ(logFile(),
            "Mar 04 1997 Tu  02:41:07 PM  00:00:02  5551234         Home Office\r\n"
            "Dec 21 2025 Su  12:05:09 AM  00:00:01  5551234         NO NAME\r\n");
  ASSERT_TRUE(modem_.sendEndMarker(15s));
  EXPECT_EQ(modem_.lines(), (Lines{"AT", "ATDT5551234", "+++ATH", "ATZ", kEndMarker}));

  std::setlocale(LC_ALL, "C");
  QLocale::setDefault(before);
}

}  // namespace
}  // namespace pivdor::e2e
