// The collapsed keypad window under a real X server and window manager: the
// user highlights a number in another program, comes to the dialer and
// presses F4; the number goes to the modem. Both capture modes.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QProcess>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "tests/dialer_e2e/e2e_fixture.h"
#include "tests/x11/x_server.h"

namespace pivdor::e2e {
namespace {

// xdotool's answer; nothing when it failed or took longer than `limit`.
std::optional<QString> Xdotool(const QStringList& arguments, Deadline limit = 10s) {
  QProcess tool;
  tool.start("xdotool", arguments);
  if (!tool.waitForFinished(static_cast<int>(limit.count())) || tool.exitCode() != 0) {
    tool.kill();
    tool.waitForFinished();
    return std::nullopt;
  }
  return QString::fromUtf8(tool.readAllStandardOutput()).trimmed();
}

// The other program: one line of text, highlighted in part or with the caret
// in it, once its window is active.
class LineEditClient {
 public:
  ~LineEditClient() {
    process_.kill();
    process_.waitForFinished();
  }
  bool start(const QString& text, int start, int length) {
    process_.start(LINE_EDIT_CLIENT, {text, QString::number(start), QString::number(length)});
    QByteArray said;
    return WaitUntil(
        [&] {
          said += process_.readAllStandardOutput();
          return said.contains("\nready\n");
        },
        10s);
  }

 private:
  QProcess process_;
};

struct CaptureCase {
  const char* name;
  const char* hilightMode;  // 1: Auto Hilight, the whole line is selected first
  int start, length;        // what the user left highlighted, or the caret
  const char* dialCommand;
};

// Whose digits all make the dial string: a capture of the whole line and
// one of the highlight dial different numbers.
constexpr const char* kClientText = "Call 555-1234 ext 99";

void PrintTo(const CaptureCase& c, std::ostream* os) { *os << c.name; }

class X11DialTest : public ::testing::TestWithParam<CaptureCase> {};

TEST_P(X11DialTest, F4InTheCollapsedKeypadDialsWhatTheOtherProgramShows) {
  const CaptureCase& c = GetParam();
  ProgramDir dir;
  ASSERT_TRUE(dir.valid());
  dir.writeSettings({"InitString=AT", "ResetString=ATZ"},
                    {"AutoConnect=0", "Notify=0", QString("HilightMode=") + c.hilightMode});
  ModemProcess modem;
  ASSERT_TRUE(modem.start(dir.link(), dir.file("modem.log"), {"--dial-results", "silent"}));

  DialerProcess dialer(dir);
  dialer.setPlatform("xcb");
  ASSERT_TRUE(dialer.start({}));
  const std::optional<QString> keypad =
      Xdotool({"search", "--sync", "--onlyvisible", "--pid", QString::number(dialer.pid()),
               "--name", "^Pivdor Pro$"});
  ASSERT_TRUE(keypad && !keypad->isEmpty()) << dialer.output().toStdString();

  LineEditClient client;  // the window manager makes it the active window
  ASSERT_TRUE(client.start(kClientText, c.start, c.length));
  ASSERT_TRUE(Xdotool({"windowactivate", "--sync", *keypad}));
  ASSERT_TRUE(Xdotool({"key", "F4"}));

  ASSERT_TRUE(modem.waitForLine(c.dialCommand, 1, 20s)) << ::testing::PrintToString(modem.lines());
  ASSERT_TRUE(dialer.terminate(10s));
  EXPECT_TRUE(dialer.exitedNormally()) << dialer.output().toStdString();
  ASSERT_TRUE(modem.sendEndMarker(15s));
  EXPECT_EQ(modem.lines(), (std::vector<std::string>{"AT", c.dialCommand, kEndMarker}));
}

INSTANTIATE_TEST_SUITE_P(
    CaptureModes, X11DialTest,
    ::testing::Values(CaptureCase{"CopyTheSelection", "0", 5, 8, "ATDT5551234"},
                      CaptureCase{"SelectTheLineFirst", "1", 7, 0, "ATDT555123499"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace pivdor::e2e

// A private X server and window manager for the whole run; 77 (skipped) when
// a program the tests need is missing.
int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  for (const char* program : {"Xvfb", "openbox", "xdotool"}) {
    if (!pivdor::testing::HaveProgram(program)) {
      std::printf("%s missing: X11 tests skipped\n", program);
      return 77;
    }
  }
  unsetenv("WAYLAND_DISPLAY");
  pivdor::testing::XServer server;
  if (!server.start() || !server.startWindowManager()) {
    std::fprintf(stderr, "%s\n", server.error().c_str());
    return 1;
  }
  // For the other program; DialerProcess sets the dialer's own.
  setenv("QT_QPA_PLATFORM", "xcb", 1);
  QCoreApplication app(argc, argv);
  return RUN_ALL_TESTS();
}
