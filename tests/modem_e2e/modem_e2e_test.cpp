// The real serial service and event loop against pivdor-modem on a
// pseudo-terminal: the bytes the program writes are the commands the modem
// logs, and its answers come back through the receive handler.
#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>
#include <string>
#include <vector>

#include "core/byte_escape.h"
#include "platform/qt/qt_event_loop.h"
#include "platform/serial/qt_serial_port.h"

namespace pivdor {
namespace {

using std::chrono_literals::operator""ms;

class ModemE2e : public ::testing::Test {
 protected:
  // Our end closes before the modem is ended. A modem still running 5 seconds after terminate() is
  // killed; one that a test has already killed skips this part.
  void TearDown() override {
    port_.close();
    if (modem_.state() != QProcess::NotRunning) {
      modem_.terminate();
      if (!modem_.waitForFinished(5000)) modem_.kill();
    }
  }

  // Starts the modem with `scenario` and opens COM1 on its link.
  void start(const QStringList& scenario) {
    ASSERT_TRUE(dir_.isValid());
    link_ = dir_.filePath("modem").toStdString();
    log_ = dir_.filePath("modem.log");
    modem_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    modem_.start(PIVDOR_MODEM_EXE,
                 QStringList{"--link", QString::fromStdString(link_), "--log", log_} + scenario);
    ASSERT_TRUE(modem_.waitForStarted(5000));
    // A started process may not have made its link yet, and port 1 resolves to that path, so it
    // has to be there before open().
    ASSERT_TRUE(waitFor([&] { return QFileInfo::exists(QString::fromStdString(link_)); }))
        << "no link at " << link_;
    ASSERT_EQ(port_.setPortNumber(1), PortError::None);
    ASSERT_EQ(port_.setSettings("9600,N,8,1  "), PortError::None);
    ASSERT_EQ(port_.open(), PortError::None);
    // Appended, since one answer may arrive in several reads.
    port_.setReceiveHandler([&] { received_ += port_.readAll(); });
  }

  // Runs the event loop between checks, which lets the receive handler fill received_. The
  // condition is tested before the first wait and again after the last, so the default limit is
  // 250 waits of 20 ms, about 5 seconds.
  template <typename Done>
  bool waitFor(Done done, int steps = 250) {
    for (int i = 0; i < steps && !done(); ++i) loop_.wait(20ms);
    return done();
  }

  // Sends `command` and waits until the answer holds `expected`.
  ::testing::AssertionResult answers(const std::string& command, const std::string& expected) {
    // Cleared before the write, so that an "OK" left from the previous command cannot pass for
    // this one's answer.
    received_.clear();
    port_.write(command);
    if (waitFor([&] { return received_.find(expected) != std::string::npos; })) {
      return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure()
           << EscapeBytes(command) << " got \"" << EscapeBytes(received_) << "\", not " << expected;
  }

  // Reads the whole log afresh at each call, so it can be polled. Trimming drops a carriage return
  // at a line's end; a log that cannot be opened gives no lines.
  std::vector<std::string> loggedLines() {
    QFile file(log_);
    std::vector<std::string> lines;
    if (!file.open(QIODevice::ReadOnly)) return lines;
    for (const QByteArray& line : file.readAll().split('\n')) {
      if (!line.trimmed().isEmpty()) lines.push_back(line.trimmed().toStdString());
    }
    return lines;
  }

  QTemporaryDir dir_;
  std::string link_;
  QString log_;
  QProcess modem_;
  QtEventLoop loop_;
  // Reads link_ when the port asks for the name, not at construction, when it is still empty.
  QtSerialPort port_{[this](int number) { return number == 1 ? link_ : std::string(); }};
  std::string received_;
};

TEST_F(ModemE2e, ResetAnswersOk) {
  start({});
  EXPECT_TRUE(answers("ATZ\r", "OK"));
}

TEST_F(ModemE2e, BusyScenarioAnswersBusyAndTheLogHoldsTheExactCommands) {
  start({"--dial-results", "BUSY"});
  ASSERT_TRUE(answers("ATZ\r", "OK"));
  ASSERT_TRUE(answers("ATDT5551234\r", "BUSY"));
  port_.close();
  // The log comes from another process, so its lines are polled for; the exact comparison then
  // also catches an extra command.
  EXPECT_TRUE(waitFor([&] { return loggedLines().size() >= 2; }));
  EXPECT_EQ(loggedLines(), (std::vector<std::string>{"ATZ", "ATDT5551234"}));
}

TEST_F(ModemE2e, ModemThatVanishesMidDialClosesThePort) {
  start({"--dial-results", "silent"});
  ASSERT_TRUE(answers("ATZ\r", "OK"));
  port_.write("ATDT5551234\r");
  // Gives the event loop time to send the dial command before the modem is killed.
  loop_.wait(50ms);
  modem_.kill();
  ASSERT_TRUE(modem_.waitForFinished(5000));

  EXPECT_TRUE(waitFor([&] { return !port_.isOpen(); }));
  EXPECT_LE(port_.deviceErrors(), 3);
  port_.write("+++ATH\r");  // a write to the vanished modem fails silently
}

}  // namespace
}  // namespace pivdor
