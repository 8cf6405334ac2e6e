// pivdorpr itself against pivdor-modem: the number on the command line is
// dialled at once, Auto Connect and Auto Timer take the call without a click,
// and SIGTERM closes the program in order. The modem's log shows every
// command line the dialer sent, in order; the settings file what it saved.
#include <gtest/gtest.h>

#include <pthread.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <QFile>
#include <QFileInfo>
#include <QProcess>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "platform/qt/qt_single_instance.h"
#include "tests/dialer_e2e/e2e_fixture.h"

namespace pivdor::e2e {
namespace {

using Lines = std::vector<std::string>;

class DialerProcessTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(dir_.valid()); }

  void startModem(const QStringList& scenario) {
    ASSERT_TRUE(modem_.start(dir_.link(), dir_.file("modem.log"), scenario));
  }

  // Ends the dialer with `signal` and checks that it went in order, then that
  // the modem heard nothing from it after `expected`.
  void terminateAndExpect(DialerProcess& dialer, const Lines& expected, int signal = SIGTERM) {
    ASSERT_TRUE(dialer.signal(signal, 10s)) << "still running after signal " << signal;
    EXPECT_TRUE(dialer.exitedNormally()) << dialer.output().toStdString();
    ASSERT_TRUE(modem_.sendEndMarker(15s));
    Lines withMarker = expected;
    withMarker.push_back(kEndMarker);
    EXPECT_EQ(modem_.lines(), withMarker);
  }

  ProgramDir dir_;
  ModemProcess modem_;
};

const Lines kDialAndAutoConnect = {"AT", "ATDT5551234", "+++ATH", "ATZ"};

TEST_F(DialerProcessTest, BusyTwiceIsRedialledThenAutoConnectHangsUpAndTheNumberIsStored) {
  // Notify on: the call is being timed when the signal comes, and a signal
  // asks nothing.
  dir_.writeSettings({"InitString=AT", "ResetString=ATZ"},
                     {"AutoConnect=1", "AutoTimer=1", "Notify=1", "RedialInterval=1"});
  // The answers come 0.2 s after each dial: inside the post-dial wait, whose
  // Auto Connect must then not fire for the superseded attempt.
  startModem({"--dial-results", "BUSY,BUSY", "--delay", "0.2"});
  DialerProcess dialer(dir_);
  ASSERT_TRUE(dialer.start({"5551234"}));

  ASSERT_TRUE(modem_.waitForLine("ATZ", 3, 40s)) << ::testing::PrintToString(modem_.lines());
  Lines expected;
  for (int attempt = 0; attempt < 3; ++attempt) {
    expected.insert(expected.end(), kDialAndAutoConnect.begin(), kDialAndAutoConnect.end());
  }
  terminateAndExpect(dialer, expected);

  const std::string saved = dir_.settingsText();
  EXPECT_NE(saved.find(IniLine("ReDialNumber=5551234")), std::string::npos) << saved;
  EXPECT_NE(saved.find(IniLine("ReCipient=No name")), std::string::npos) << saved;
  // The whole file is rewritten in place: the section it does not know stays.
  EXPECT_NE(saved.find(IniLine("[Ports]") + IniLine("COM1=" + dir_.link().toStdString())),
            std::string::npos)
      << saved;
}

TEST_F(DialerProcessTest, BuiltInitialisationPulseDialAndNoCarrierWithoutAutoConnect) {
  // No InitString: the register keys make the initialisation; no
  // ResetString: the reset is ATZ.
  dir_.writeSettings({"InitString=", "ResetString=", "SpeakerOffRegister=M0",
                      "SpeedDialRegister=S11=55", "VolLowRegister=L0", "PulseDialRegister=DP"},
                     {"AutoConnect=0", "AutoTimer=0", "Notify=0", "RedialInterval=1"});
  startModem({"--dial-results", "NO CARRIER", "--delay", "0.2"});
  DialerProcess dialer(dir_);
  ASSERT_TRUE(dialer.start({"555-1234"}));

  ASSERT_TRUE(modem_.waitForLine("ATZ", 1, 20s)) << ::testing::PrintToString(modem_.lines());
  terminateAndExpect(dialer, {"ATM0S11=55L0S6=2S7=30S10=14", "ATDP5551234", "+++ATH", "ATZ"});
  EXPECT_NE(dir_.settingsText().find(IniLine("ReDialNumber=")), std::string::npos);
}

// "tel:%" used to go off-hook with no number, "tel:%G1" to dial a 1: a link
// that is not one says "Number Not Valid", in the first copy and through a
// hand-over alike, and nothing reaches the modem.
TEST_F(DialerProcessTest, AMalformedTelLinkDialsNothing) {
  dir_.writeSettings({"InitString=AT"}, {"AutoConnect=0", "Notify=0", "LongDistancePrefix=1"});
  startModem({});
  // A first start from a link goes on detached: the start ends once the
  // running copy it left has the link.
  DialerProcess first(dir_);
  ASSERT_TRUE(first.start({"tel:%"}));
  ASSERT_TRUE(first.waitForExit(20s));
  EXPECT_TRUE(first.exitedNormally()) << first.output().toStdString();
  const pid_t running = RunningCopyIn(dir_.path());
  ASSERT_GT(running, 0);
  ASSERT_TRUE(WaitUntil([&] { return CatchesSigterm(running); }, 10s));
  DialerProcess second(dir_);
  ASSERT_TRUE(second.start({"tel:%G1"}));
  ASSERT_TRUE(second.waitForExit(20s));
  EXPECT_TRUE(second.exitedNormally()) << second.output().toStdString();
  EXPECT_EQ(RunningCopyIn(dir_.path()), running) << "the link was not handed over";
  ::kill(running, SIGTERM);
  ASSERT_TRUE(WaitUntil([&] { return ::kill(running, 0) != 0; }, 10s));
  ASSERT_TRUE(modem_.sendEndMarker(15s));
  EXPECT_EQ(modem_.lines(), Lines{kEndMarker});
}

// Without a display a start says in one line that it needs one, instead of
// Qt's abort; a number still goes to a running copy, which dials it.
TEST_F(DialerProcessTest, WithoutADisplayAStartSaysSoAndStillHandsItsNumberOver) {
  dir_.writeSettings({"InitString=AT"}, {"AutoConnect=0", "Notify=0"});
  startModem({});
  DialerProcess alone(dir_);
  alone.setPlatform("");
  ASSERT_TRUE(alone.start({"5551234"}));
  ASSERT_TRUE(alone.waitForExit(20s));
  EXPECT_FALSE(alone.exitedNormally());
  const QString said = alone.output().trimmed();
  EXPECT_TRUE(said.startsWith("pivdorpr: a graphical session is needed")) << said.toStdString();
  EXPECT_FALSE(said.contains('\n')) << said.toStdString();

  DialerProcess running(dir_);
  ASSERT_TRUE(running.start({}));
  ASSERT_TRUE(WaitUntil([&] { return running.catchesSigterm(); }, 10s));
  DialerProcess second(dir_);
  second.setPlatform("");
  ASSERT_TRUE(second.start({"5559876"}));
  ASSERT_TRUE(second.waitForExit(20s));
  EXPECT_TRUE(second.exitedNormally()) << second.output().toStdString();
  EXPECT_TRUE(modem_.waitForLine("ATDT5559876", 1, 20s))
      << ::testing::PrintToString(modem_.lines());
  ASSERT_TRUE(running.terminate(10s));
}

// A copy that answers a start's check for it and is gone before the
// hand-over: that start is the running copy then, and dials its number.
// Here the "copy" is a socket that takes one connection and never accepts:
// the check's connection waits in its queue, the next one finds it full.
TEST_F(DialerProcessTest, ACopyGoneBeforeTheHandOverLeavesTheStartToDialItself) {
  dir_.writeSettings({"InitString=AT", "ResetString=ATZ"},
                     {"AutoConnect=1", "AutoTimer=1", "Notify=0"});
  startModem({});
  const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
  qputenv("XDG_RUNTIME_DIR", dir_.path().toLocal8Bit());  // as the dialer is started
  const QByteArray path = SingleInstance::ServerPathFor(dir_.path().toStdString()).toLocal8Bit();
  qputenv("XDG_RUNTIME_DIR", runtime);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  ASSERT_LT(static_cast<std::size_t>(path.size()), sizeof address.sun_path);
  std::copy(path.begin(), path.end(), address.sun_path);
  const int listener = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  ASSERT_GE(listener, 0);
  ASSERT_EQ(::bind(listener, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
  ASSERT_EQ(::listen(listener, 0), 0);

  DialerProcess dialer(dir_);
  ASSERT_TRUE(dialer.start({"5551234"}));
  ASSERT_TRUE(modem_.waitForLine("ATZ", 1, 30s)) << ::testing::PrintToString(modem_.lines());
  EXPECT_TRUE(dialer.catchesSigterm()) << dialer.output().toStdString();
  terminateAndExpect(dialer, kDialAndAutoConnect);
  ::close(listener);
}

// A save killed half-way leaves a temporary copy beside the file; the next
// start removes those of processes that are gone.
TEST_F(DialerProcessTest, StartUpRemovesWhatKilledSavesLeft) {
  dir_.writeSettings({"InitString=AT"}, {"Notify=0"});
  QProcess gone;
  gone.start("true");
  ASSERT_TRUE(gone.waitForStarted(5000));
  const QString pid = QString::number(gone.processId());
  ASSERT_TRUE(gone.waitForFinished(5000));
  const QStringList leftovers = {".pivdorpr.ini.tmp" + pid + "-1",
                                 ".pivdorp1.PBK.tmp" + pid + "-3"};
  for (const QString& name : leftovers) {
    QFile file(dir_.file(name));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("[Pivdor]\r\nCreditCardNumber=secret\r\n");
  }
  DialerProcess dialer(dir_);
  ASSERT_TRUE(dialer.start({}));
  ASSERT_TRUE(WaitUntil([&] { return dialer.catchesSigterm(); }, 10s));
  for (const QString& name : leftovers)
    EXPECT_FALSE(QFileInfo::exists(dir_.file(name))) << name.toStdString();
  ASSERT_TRUE(dialer.terminate(10s));
}

struct HandOverCase {
  const char* name;
  const char* dialResults;
  const char* redialInterval;
  Lines before;     // logged when the second copy starts
  bool portClosed;  // and the first has let go of the port
};

void PrintTo(const HandOverCase& c, std::ostream* os) { *os << c.name; }

class HandOverTest : public DialerProcessTest,
                     public ::testing::WithParamInterface<HandOverCase> {};

TEST_P(HandOverTest, SecondStartHandsItsNumberOverAndTheFirstRequestDoesNothingMore) {
  const HandOverCase& c = GetParam();
  dir_.writeSettings(
      {"InitString=AT", "ResetString=ATZ"},
      {"AutoConnect=1", "AutoTimer=1", "Notify=0", QString("RedialInterval=") + c.redialInterval});
  startModem({"--dial-results", c.dialResults, "--delay", "0.2"});
  DialerProcess first(dir_);
  ASSERT_TRUE(first.start({"5551234"}));
  ASSERT_TRUE(modem_.waitForLine(c.before.back(), 1, 20s));
  const QString device = QFileInfo(dir_.link()).canonicalFilePath();
  ASSERT_TRUE(WaitUntil([&] { return first.holdsOpen(device) != c.portClosed; }, 10s));

  DialerProcess second(dir_);
  ASSERT_TRUE(second.start({"tel:555-9876"}));
  ASSERT_TRUE(second.waitForExit(10s));
  EXPECT_TRUE(second.exitedNormally()) << second.output().toStdString();

  // The second call's Auto Connect comes a post-dial wait after its dial
  // command: later than anything left of the first request would have run.
  Lines expected = c.before;
  expected.insert(expected.end(), {"AT", "ATDT5559876", "+++ATH", "ATZ"});
  ASSERT_TRUE(modem_.waitForLines(expected.size(), 30s))
      << ::testing::PrintToString(modem_.lines());
  terminateAndExpect(first, expected);
}

INSTANTIATE_TEST_SUITE_P(
    Waits, HandOverTest,
    ::testing::Values(
        // The first dial is cut short: its port is closed under it.
        HandOverCase{"InThePostDialWait", "silent", "1", {"AT", "ATDT5551234"}, false},
        // The first number's busy redial is due 5 s after the hang-up.
        HandOverCase{"InTheRedialPause", "BUSY", "5", kDialAndAutoConnect, true}),
    [](const auto& info) { return std::string(info.param.name); });

struct TerminationCase {
  const char* name;
  const char* dialResults;
  Lines before;     // logged when the signal is sent
  bool portClosed;  // and the dialer has let go of the port
  int signal;
  const char* savedRedial;  // the settings are saved all the same
};

void PrintTo(const TerminationCase& c, std::ostream* os) { *os << c.name; }

class TerminationTest : public DialerProcessTest,
                        public ::testing::WithParamInterface<TerminationCase> {};

TEST_P(TerminationTest, SignalEndsTheProgramAndNothingMoreIsSent) {
  // A redial pause far longer than the test waits for the exit.
  dir_.writeSettings({"InitString=AT", "ResetString=ATZ"},
                     {"AutoConnect=1", "AutoTimer=1", "Notify=0", "RedialInterval=60"});
  startModem({"--dial-results", GetParam().dialResults, "--delay", "0.2"});
  DialerProcess dialer(dir_);
  ASSERT_TRUE(dialer.start({"5551234"}));
  const Lines& before = GetParam().before;
  ASSERT_TRUE(modem_.waitForLine(before.back(), 1, 20s))
      << ::testing::PrintToString(modem_.lines());
  const QString device = QFileInfo(dir_.link()).canonicalFilePath();
  ASSERT_TRUE(WaitUntil([&] { return dialer.holdsOpen(device) != GetParam().portClosed; }, 10s));
  terminateAndExpect(dialer, before, GetParam().signal);
  const std::string saved = dir_.settingsText();
  EXPECT_NE(saved.find(IniLine(std::string("ReDialNumber=") + GetParam().savedRedial)),
            std::string::npos)
      << saved;
}

INSTANTIATE_TEST_SUITE_P(
    Waits, TerminationTest,
    ::testing::Values(
        TerminationCase{"SigtermInTheRedialPause", "BUSY", kDialAndAutoConnect, true, SIGTERM,
                        "5551234"},
        TerminationCase{
            "SigtermInThePostDialWait", "silent", {"AT", "ATDT5551234"}, false, SIGTERM, ""},
        TerminationCase{"SigintInTheRedialPause", "BUSY", kDialAndAutoConnect, true, SIGINT,
                        "5551234"},
        TerminationCase{
            "SighupInThePostDialWait", "silent", {"AT", "ATDT5551234"}, false, SIGHUP, ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DialerProcessTest, ModemThatVanishesMidDialIsLetGoAndANewOneAtTheLinkDials) {
  dir_.writeSettings({"InitString=AT", "ResetString=ATZ"},
                     {"AutoConnect=0", "Notify=0", "RedialInterval=1"});
  startModem({"--dial-results", "silent"});
  DialerProcess dialer(dir_);
  ASSERT_TRUE(dialer.start({"5551234"}));
  ASSERT_TRUE(modem_.waitForLine("ATDT5551234", 1, 20s));
  const QString vanished = QFileInfo(dir_.link()).canonicalFilePath();
  ASSERT_TRUE(dialer.holdsOpen(vanished));
  ASSERT_TRUE(modem_.kill());
  ASSERT_TRUE(WaitUntil([&] { return !dialer.holdsOpen(vanished); }, 10s))
      << "the port of the vanished modem is still open";

  ModemProcess replugged;
  ASSERT_TRUE(replugged.start(dir_.link(), dir_.file("modem2.log"), {"--dial-results", "silent"}));
  DialerProcess second(dir_);
  ASSERT_TRUE(second.start({"5559876"}));
  ASSERT_TRUE(second.waitForExit(10s));
  ASSERT_TRUE(replugged.waitForLine("ATDT5559876", 1, 20s))
      << ::testing::PrintToString(replugged.lines());
  ASSERT_TRUE(dialer.terminate(10s));
  EXPECT_TRUE(dialer.exitedNormally()) << dialer.output().toStdString();
  ASSERT_TRUE(replugged.sendEndMarker(15s));
  EXPECT_EQ(replugged.lines(), (Lines{"AT", "ATDT5559876", kEndMarker}));
}

// A message box that opens before the main loop runs (the notice of a first
// start, the port failure of the command line's number) must not outlive a
// SIGTERM: the program ends.
TEST_F(DialerProcessTest, SigtermWhileAStartUpMessageIsOpenEndsTheProgram) {
  for (const bool firstStart : {true, false}) {
    SCOPED_TRACE(firstStart ? "first start" : "no modem at the port");
    ProgramDir dir;
    ASSERT_TRUE(dir.valid());
    if (!firstStart) {
      dir.writeSettings({"InitString=AT"}, {"AutoConnect=1", "Notify=0"});  // nobody at the link
    }
    DialerProcess dialer(dir);
    ASSERT_TRUE(dialer.start({"5551234"}));
    ASSERT_TRUE(WaitUntil([&] { return dialer.catchesSigterm(); }, 10s));
    ASSERT_TRUE(dialer.terminate(10s)) << "still running after SIGTERM";
    EXPECT_TRUE(dialer.exitedNormally()) << dialer.output().toStdString();
  }
}

// The help window alone (--show-help, the installer's help item) ends at a
// termination signal too: a logout or a Ctrl+C must not leave it running.
TEST_F(DialerProcessTest, TheHelpWindowAloneEndsAtATerminationSignal) {
  for (const int signal : {SIGTERM, SIGINT, SIGHUP}) {
    SCOPED_TRACE(signal);
    DialerProcess dialer(dir_);
    ASSERT_TRUE(dialer.start({"--show-help"}));
    ASSERT_TRUE(WaitUntil([&] { return dialer.catchesSigterm(); }, 10s));
    ASSERT_TRUE(dialer.signal(signal, 10s)) << "still running after signal " << signal;
    EXPECT_TRUE(dialer.exitedNormally()) << dialer.output().toStdString();
  }
}

// A SIGTERM that arrives before the handlers exist (the toolkit takes tens
// of milliseconds to start) ends the program in order once they do, and the
// settings it saves are those it loaded. Started with the signal blocked, the
// program gets it pending whatever the timing.
TEST_F(DialerProcessTest, SigtermBeforeTheHandlersExistEndsTheProgramInOrder) {
  dir_.writeSettings({"InitString=AT"}, {"AreaCode=617", "Notify=0"});
  DialerProcess dialer(dir_);
  sigset_t term, before;
  sigemptyset(&term);
  sigaddset(&term, SIGTERM);
  pthread_sigmask(SIG_BLOCK, &term, &before);
  const bool started = dialer.start({});
  pthread_sigmask(SIG_SETMASK, &before, nullptr);
  ASSERT_TRUE(started);
  ASSERT_TRUE(dialer.terminate(10s)) << "still running after SIGTERM";
  EXPECT_TRUE(dialer.exitedNormally()) << dialer.output().toStdString();
  EXPECT_NE(dir_.settingsText().find(IniLine("AreaCode=617")), std::string::npos)
      << dir_.settingsText();
}

}  // namespace
}  // namespace pivdor::e2e
