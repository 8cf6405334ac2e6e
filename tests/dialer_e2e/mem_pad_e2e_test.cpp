// A click on a memory-pad cell, through the dial request and the call
// handling of the program, to pivdor-modem's pseudo-terminal: the modem gets
// the composed dial command, and the logged call carries the cell's name.
#include <gtest/gtest.h>

#include <QPushButton>
#include <QTest>
#include <ctime>
#include <string>
#include <vector>

#include "core/call_context.h"
#include "core/call_machine.h"
#include "core/settings_store.h"
#include "core/window_commands.h"
#include "log/log_call_from_bar.h"
#include "mempad/mem_pad_model.h"
#include "mempad/mem_pad_window.h"
#include "platform/qt/qt_event_loop.h"
#include "platform/serial/qt_serial_port.h"
#include "platform/sim/sim_message_boxes.h"
#include "platform/sim/sim_screen.h"
#include "tests/dialer_e2e/e2e_fixture.h"

namespace pivdor::e2e {
namespace {

using Lines = std::vector<std::string>;

// Counts the requests to focus the memory pad and leaves the rest of CallWindows to the base
// class.
class PadWindows : public CallWindows {
 public:
  void focusMemoryPad() override { ++padFocused; }
  int padFocused = 0;
};

TEST(MemPadE2e, ACellClickIsDialledAndLoggedWithTheCellsName) {
  ProgramDir dir;
  ASSERT_TRUE(dir.valid());
  dir.writeSettings({"InitString=AT", "ResetString=ATZ", "PulseDialRegister=DT"},
                    {"AutoConnect=0", "AutoTimer=0", "Notify=0"});
  {
    std::string page = "0\r\n\r\nDr Brown     555-0199\r\n";
    for (int i = 2; i < 40; ++i) page += "\r\n";
    QFile file(dir.file("pivdorp1.PBK"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(page.data(), static_cast<qint64>(page.size()));
  }
  ModemProcess modem;
  ASSERT_TRUE(modem.start(dir.link(), dir.file("modem.log"), {"--dial-results", "silent"}));

  std::tm loggedAt{};
  loggedAt.tm_year = 97;
  loggedAt.tm_mon = 2;
  loggedAt.tm_mday = 4;
  loggedAt.tm_hour = 14;
  loggedAt.tm_min = 41;
  loggedAt.tm_sec = 7;
  loggedAt.tm_wday = 2;

  QtEventLoop loop;
  QtSerialPort port([link = dir.link().toStdString()](int n) { return n == 1 ? link : ""; });
  SimMessageBoxes boxes;
  CallContext ctx;
  SettingsStore store(AppDirectory(dir.path().toStdString()), boxes);
  PadWindows windows;
  BarCallLog log(
      ctx, windows, [loggedAt] { return loggedAt; }, dir.file("pivdorpr.log").toStdString());
  CallMachine call(ctx, store, CallServices{loop, port, boxes}, log, windows);
  DialRequests& dials = call.dials;
  CallHandling& calls = call.calls;
  store.LoadSettings();
  ctx.MDialEnabled = true;

  // The pad's dial through the window commands, as the program wires them.
  SimHelp help;
  WindowCommands commands(dials, windows, help);
  MemPadServices services;
  services.boxes = &boxes;
  MemPadModel pad(AppDirectory(dir.path().toStdString()), commands, services, {}, {});
  MemPadWindow window(pad);
  pad.open();
  window.show();
  ASSERT_EQ(window.cell(1)->text(), "Dr Brown     ");
  QTest::mouseClick(window.cell(1), Qt::LeftButton);

  ASSERT_TRUE(modem.waitForLine("ATDT5550199", 1, 20s)) << ::testing::PrintToString(modem.lines());
  EXPECT_EQ(ctx.bar.CallName, "Dr Brown ");
  calls.pressConnect();  // T: the user has the handset; the modem hangs up
  ASSERT_TRUE(WaitUntil([&] { return calls.callTimerRunning() && ctx.bar.SecBox == "1"; }, 20s));
  calls.pressLog();
  EXPECT_EQ(ReadFile(dir.file("pivdorpr.log")),
            "Mar 04 1997 Tu  02:41:07 PM  00:00:01  5550199         Dr Brown \r\n");
  EXPECT_EQ(windows.padFocused, 1);  // the focus goes back to the pad

  port.close();
  ASSERT_TRUE(modem.sendEndMarker(15s));
  EXPECT_EQ(modem.lines(), (Lines{"AT", "ATDT5550199", "+++ATH", "ATZ", kEndMarker}));
  EXPECT_TRUE(boxes.shown().empty());
}

}  // namespace
}  // namespace pivdor::e2e
