// Capture from another X program, end to end: a real server, a real window
// manager and another Qt program holding the text.
#include <gtest/gtest.h>
#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QProcess>
#include <QTest>

#include <memory>
#include <string>

#include "core/text_codec.h"
#include "platform/x11/capture_factory.h"
#include "platform/x11/x11_capture.h"
#include "platform/x11/x11_keystrokes.h"
#include "platform/x11/x11_session.h"
#include "tests/x11/x11_suite_fixture.h"

#include <X11/Xlib.h>

namespace pivdor {
namespace {

using Mode = CaptureService::Mode;
using CaretTo = CaptureService::CaretTo;

class QtClipboard : public Clipboard {
 public:
  std::string text() const override {
    return Windows1252FromUtf8(QGuiApplication::clipboard()->text().toStdString());
  }
  void clear() override { QGuiApplication::clipboard()->clear(); }
};

// The other program: its window and what its field shows.
class Client {
 public:
  bool start(const QString& text, int start, int length) {
    QObject::connect(&process_, &QProcess::readyReadStandardOutput, [this] {
      while (process_.canReadLine()) {
        const QString line = QString::fromUtf8(process_.readLine()).chopped(1);
        if (line.startsWith("window ")) window_ = line.mid(7).toULong();
        if (line == "ready") ready_ = true;
        if (line.startsWith("state ")) state_ = line.mid(6);
      }
    });
    process_.start(LINE_EDIT_CLIENT, {text, QString::number(start), QString::number(length)});
    return QTest::qWaitFor([this] { return ready_; }, 5000);
  }
  ~Client() { stop(); }
  void stop() {
    process_.kill();
    process_.waitForFinished();
  }
  XId window() const { return window_; }
  // "CURSOR SELECTED", e.g. "19 " after End.
  QString state() const { return state_; }
  // The last keys are handled before the sender returns, but their report
  // comes through a pipe: allow it a moment.
  bool reaches(const QString& state) {
    return QTest::qWaitFor([&] { return state_ == state; }, 1000);
  }

 private:
  QProcess process_;
  XId window_ = 0;
  bool ready_ = false;
  QString state_;
};

class CaptureTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto* server = testing::g_server;
    if (!server->windowManagerStarted()) {
      ASSERT_TRUE(server->startWindowManager());
    }
    session_ = X11Session::openForQt();
    ASSERT_TRUE(session_);
    ASSERT_TRUE(QTest::qWaitFor([&] { return session_->windowManagerRunning(); }, 5000));
    capture_ = std::make_unique<X11Capture>(session_);
    keys_ = std::make_unique<X11Keystrokes>(session_);
    ours_.setText("ours 123");
    ours_.setWindowTitle("Pivdor Pro");
    ours_.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&ours_));
    QGuiApplication::clipboard()->setText("555-0000");
  }

  // The user worked in the client, then came to our window.
  void comeToOurs(Client& client) {
    ASSERT_TRUE(QTest::qWaitFor([&] { return session_->activeWindow() == client.window(); }, 5000));
    focusOurs();
  }
  void focusOurs() {
    ASSERT_TRUE(session_->activate(ours_.winId(), Millis(2000)));
    ASSERT_TRUE(QTest::qWaitFor([&] { return ours_.hasFocus(); }, 2000));
  }

  QtClipboard clipboard_;
  std::shared_ptr<X11Session> session_;
  std::unique_ptr<X11Capture> capture_;
  std::unique_ptr<X11Keystrokes> keys_;
  QLineEdit ours_;
};

TEST_F(CaptureTest, TakesTheHighlightOrTheCaretsLine) {
  // The dial button leaves the caret at the line's end; the timer bar's
  // paste at its start.
  const struct {
    const char* text;
    int start, length;
    Mode mode;
    CaretTo caret;
    std::string captured;
  } cases[] = {
      {"Call 555-1234 today", 5, 8, Mode::CopySelection, CaretTo::End, "555-1234"},
      {"Call 555-1234 today", 7, 0, Mode::SelectLineFirst, CaretTo::End, "Call 555-1234 today"},
      {"Caf\xc3\xa9 555-1234 \xe2\x82\xac 5", 2, 0, Mode::SelectLineFirst, CaretTo::End,
       "Caf\xe9 555-1234 \x80 5"},
      {"Acme Corp", 3, 0, Mode::SelectLineFirst, CaretTo::Home, "Acme Corp"},
      {"Acme Corp", 0, 4, Mode::CopySelection, CaretTo::Home, "Acme"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    Client client;
    ASSERT_TRUE(client.start(QString::fromUtf8(c.text), c.start, c.length));
    comeToOurs(client);

    EXPECT_EQ(capture_->capture(c.mode, c.caret), c.captured);
    // The other program stays in front with its caret moved, as after End
    // or Home.
    EXPECT_EQ(session_->activeWindow(), client.window());
    const int caretAt = c.caret == CaretTo::End ? QString::fromUtf8(c.text).size() : 0;
    EXPECT_TRUE(client.reaches(QString::number(caretAt) + " ")) << client.state().toStdString();
    // Left on the clipboard, where the copy keys would have put it.
    EXPECT_EQ(clipboard_.text(), c.captured);
    EXPECT_EQ(ours_.text(), "ours 123");
  }
}

// Nothing new captured: never the clipboard's text, which may be what an
// earlier capture left there.
TEST_F(CaptureTest, NothingHighlightedCapturesNothing) {
  {
    Client earlier;
    ASSERT_TRUE(earlier.start("Call 555-1234 today", 5, 8));
    comeToOurs(earlier);
    ASSERT_EQ(capture_->capture(Mode::CopySelection, CaretTo::End), "555-1234");
  }
  Client client;
  ASSERT_TRUE(client.start("Fax 555-9876", 3, 0));
  comeToOurs(client);
  EXPECT_EQ(capture_->capture(Mode::CopySelection, CaretTo::End), "");
  EXPECT_EQ(session_->activeWindow(), client.window());

  // Our own highlight is not the other program's.
  QGuiApplication::clipboard()->setText("999-9999", QClipboard::Selection);
  focusOurs();
  EXPECT_EQ(capture_->capture(Mode::CopySelection, CaretTo::End), "");
  EXPECT_EQ(session_->activeWindow(), client.window());

  // Nor is a third program's highlight.
  QProcess third;
  third.start("xclip", {"-selection", "primary", "-loops", "1"});
  ASSERT_TRUE(third.waitForStarted());
  third.write("777-7777");
  third.closeWriteChannel();
  ASSERT_TRUE(QTest::qWaitFor(
      [&] { return QGuiApplication::clipboard()->text(QClipboard::Selection) == "777-7777"; },
      3000));
  focusOurs();
  EXPECT_EQ(capture_->capture(Mode::CopySelection, CaretTo::End), "");
  third.kill();
  third.waitForFinished();
}

TEST_F(CaptureTest, WithNoOtherWindowOurFieldsGetNoKeys) {
  ours_.setCursorPosition(2);
  focusOurs();
  EXPECT_EQ(capture_->capture(Mode::SelectLineFirst, CaretTo::End), "");
  keys_->sendWaiting("%{tab}{home}+{end}^{insert}{end}");
  QTest::qWait(100);
  EXPECT_EQ(ours_.text(), "ours 123");
  EXPECT_EQ(ours_.cursorPosition(), 2);
  EXPECT_FALSE(ours_.hasSelectedText());
  EXPECT_EQ(clipboard_.text(), "555-0000");
}

TEST_F(CaptureTest, KeysSentWaitingAreHandledOnReturn) {
  Client client;
  ASSERT_TRUE(client.start("Call 555-1234 today", 7, 0));
  comeToOurs(client);
  // The timer bar's paste: the line copied, the caret back at its start.
  keys_->sendWaiting("%{tab}{home}+{end}^{insert}{home}");
  EXPECT_EQ(session_->activeWindow(), client.window());
  EXPECT_EQ(clipboard_.text(), "Call 555-1234 today");
  EXPECT_TRUE(client.reaches("0 ")) << client.state().toStdString();

  // The return after logging.
  focusOurs();
  keys_->sendWaiting("%{tab}");
  EXPECT_EQ(session_->activeWindow(), client.window());
}

TEST_F(CaptureTest, WindowManagerGoneCapturesThroughTheInputFocus) {
  Client client;
  ASSERT_TRUE(client.start("Call 555-1234 today", 7, 0));
  comeToOurs(client);
  testing::g_server->killWindowManager();
  ASSERT_TRUE(QTest::qWaitFor([&] { return !session_->windowManagerRunning(); }, 3000));
  focusOurs();

  EXPECT_EQ(capture_->capture(Mode::SelectLineFirst, CaretTo::End), "Call 555-1234 today");
  EXPECT_EQ(session_->activeWindow(), client.window());

  // A window that vanished: the X error is counted and the program goes on.
  const XId gone = client.window();
  client.stop();
  const unsigned long errors = session_->errorCount();
  EXPECT_FALSE(session_->activate(gone, Millis(500)));
  EXPECT_GT(session_->errorCount(), errors);
  EXPECT_TRUE(session_->connected());
  QGuiApplication::clipboard()->setText("555-0000");
  focusOurs();
  EXPECT_EQ(capture_->capture(Mode::SelectLineFirst, CaretTo::End), "");
}

TEST_F(CaptureTest, LostConnectionEndsNothing) {
  auto doomed = X11Session::openForQt();
  ASSERT_TRUE(doomed);
  X11Capture capture(doomed);
  // The server drops our connection, as when the session is killed.
  Display* other = XOpenDisplay(nullptr);
  ASSERT_NE(other, nullptr);
  XKillClient(other, doomed->utilityWindow());
  XSync(other, False);
  XCloseDisplay(other);
  ASSERT_TRUE(QTest::qWaitFor(
      [&] {
        doomed->activeWindow();
        return !doomed->connected();
      },
      3000));
  EXPECT_EQ(capture.capture(Mode::SelectLineFirst, CaretTo::End), "");
  X11Keystrokes(doomed).sendWaiting("%{tab}");
  EXPECT_TRUE(session_->connected());
}

TEST(DesktopServices, OnX11CaptureGoesThroughTheServer) {
  DesktopServices services = makeDesktopServices();
  ASSERT_TRUE(services.session);
  EXPECT_NE(dynamic_cast<X11Capture*>(services.capture.get()), nullptr);
  EXPECT_NE(dynamic_cast<X11Keystrokes*>(services.keystrokes.get()), nullptr);
}

}  // namespace
}  // namespace pivdor
