// Capture and paste from a terminal emulator (xterm): it selects nothing by
// keys and passes them to the program inside, so none may reach it, and the
// line the user highlighted is what is taken.
#include <gtest/gtest.h>
#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QLineEdit>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <memory>
#include <string>

#include "platform/x11/x11_capture.h"
#include "platform/x11/x11_keystrokes.h"
#include "platform/x11/x11_session.h"
#include "tests/x11/x11_suite_fixture.h"

namespace pivdor {
namespace {

using Mode = CaptureService::Mode;
using CaretTo = CaptureService::CaretTo;

// Two lines on an xterm whose program records every byte the terminal sends
// it (keys arrive as escape sequences).
class Terminal {
 public:
  // `windowClass` renames the terminal, as an emulator our table lacks.
  bool start(const QString& windowClass = "XTerm") {
    if (!dir_.isValid()) return false;
    const QString script =
        "printf 'Call 555-1234 ext 99 about the order\\nFax 555-9876\\n'; "
        "stty -icanon -echo min 1; echo \"$WINDOWID\" > \"$1\"; exec cat > \"$2\"";
    process_.start("xterm", {"-geometry", "60x4+0+0", "-fn", "fixed", "-class", windowClass, "-e",
                             "sh", "-c", script, "sh", path("window"), path("received")});
    if (!QTest::qWaitFor([&] { return window() != 0; }, 5000)) return false;
    return QTest::qWaitFor([&] { return QFile::exists(path("received")); }, 2000);
  }
  ~Terminal() {
    process_.kill();
    process_.waitForFinished();
  }
  // Its text area (the fixed font: 6 x 13 pixels, a border of 2).
  XId window() {
    QFile file(path("window"));
    if (!file.open(QIODevice::ReadOnly)) return 0;
    return file.readAll().trimmed().toULong();
  }
  // Highlights row `row` as a user does: a triple click.
  bool tripleClick(int row) {
    // Clicks closer together than the terminal's double-click time would
    // continue the last highlight instead of starting a new one.
    QTest::qWait(600);
    const QStringList args{"mousemove",
                           "--window",
                           QString::number(window()),
                           "20",
                           QString::number(2 + 13 * row + 6),
                           "click",
                           "--repeat",
                           "3",
                           "--delay",
                           "60",
                           "1"};
    return QProcess::execute("xdotool", args) == 0;
  }
  // The bytes the program inside received, once the marker typed after them
  // came through.
  QByteArray received(X11Keystrokes& keys) {
    keys.sendWaiting("#");
    QByteArray bytes;
    (void)QTest::qWaitFor(
        [&] {
          QFile file(path("received"));
          if (file.open(QIODevice::ReadOnly)) bytes = file.readAll();
          return bytes.endsWith('#');
        },
        3000);
    return bytes;
  }

 private:
  QString path(const char* name) const { return dir_.filePath(name); }
  QTemporaryDir dir_;
  QProcess process_;
};

class TerminalCapture : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!testing::HaveProgram("xterm") || !testing::HaveProgram("xdotool")) {
      GTEST_SKIP() << "xterm or xdotool missing";
    }
    auto* server = testing::g_server;
    if (!server->windowManagerStarted()) {
      ASSERT_TRUE(server->startWindowManager());
    }
    session_ = X11Session::openForQt();
    ASSERT_TRUE(session_);
    ASSERT_TRUE(QTest::qWaitFor([&] { return session_->windowManagerRunning(); }, 5000));
    capture_ = std::make_unique<X11Capture>(session_);
    keys_ = std::make_unique<X11Keystrokes>(session_);
    ours_.setWindowTitle("Pivdor Pro");
    ours_.move(0, 300);
    ours_.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&ours_));
  }

  // The user highlighted a row in the terminal, then came to our window.
  void highlightThenComeToOurs(Terminal& terminal, int row) {
    ASSERT_TRUE(terminal.tripleClick(row));
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
          const XId active = session_->activeWindow();
          return active != 0 && !session_->isOwn(active);
        },
        5000));
    ASSERT_TRUE(session_->activate(ours_.winId(), Millis(2000)));
    ASSERT_TRUE(QTest::qWaitFor([&] { return ours_.hasFocus(); }, 2000));
  }

  std::shared_ptr<X11Session> session_;
  std::unique_ptr<X11Capture> capture_;
  std::unique_ptr<X11Keystrokes> keys_;
  QLineEdit ours_;
};

TEST_F(TerminalCapture, TakesTheHighlightedLineAndTypesNothing) {
  Terminal terminal;
  ASSERT_TRUE(terminal.start());
  // The dial button in both capture modes, then P on the timer bar in both
  // paste modes.
  const struct {
    Mode mode;
    CaretTo caret;
    int row;
    std::string taken;
  } cases[] = {
      {Mode::CopySelection, CaretTo::End, 0, "Call 555-1234 ext 99 about the order"},
      {Mode::SelectLineFirst, CaretTo::End, 1, "Fax 555-9876"},
      {Mode::SelectLineFirst, CaretTo::Home, 0, "Call 555-1234 ext 99 about the order"},
      {Mode::CopySelection, CaretTo::Home, 1, "Fax 555-9876"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.taken);
    highlightThenComeToOurs(terminal, c.row);
    EXPECT_EQ(capture_->capture(c.mode, c.caret), c.taken);
    EXPECT_EQ(QGuiApplication::clipboard()->text().toStdString(), c.taken);
  }
  EXPECT_EQ(terminal.received(*keys_), "#");
}

// An earlier capture left its text on the clipboard; the new highlight is
// what is dialled, never that text again.
TEST_F(TerminalCapture, ALaterCaptureNeverRepeatsTheEarlierOne) {
  Terminal terminal;
  ASSERT_TRUE(terminal.start());
  highlightThenComeToOurs(terminal, 0);
  ASSERT_EQ(capture_->capture(Mode::CopySelection, CaretTo::End),
            "Call 555-1234 ext 99 about the order");
  highlightThenComeToOurs(terminal, 1);
  EXPECT_EQ(capture_->capture(Mode::SelectLineFirst, CaretTo::End), "Fax 555-9876");
}

// A terminal the table does not know gets the keys; that they changed no
// selection shows they selected nothing, and the highlight is taken.
TEST_F(TerminalCapture, KeysThatSelectNothingLeaveTheHighlight) {
  Terminal terminal;
  ASSERT_TRUE(terminal.start("SomeTerm"));
  highlightThenComeToOurs(terminal, 0);
  QGuiApplication::clipboard()->setText("555-0000");
  EXPECT_EQ(capture_->capture(Mode::SelectLineFirst, CaretTo::End),
            "Call 555-1234 ext 99 about the order");
}

}  // namespace
}  // namespace pivdor
