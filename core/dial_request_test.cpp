// The dial request and the hang-up against the simulated port and boxes,
// with nothing answering the modem.
#include <gtest/gtest.h>

#include <algorithm>

#include "tests/support/dial_fixture.h"

namespace pivdor {
namespace {

// The disabled flag is the first thing DialNumber checks, so it returns before the question about
// the last call, the number check and the port. ReportPortError is then called directly to show
// that it stays silent as well. Running the loop for 20 seconds gives a wrongly scheduled step
// time to show up in the port's journal.
TEST(DialRequest, DisabledDialAsksNothingAndTouchesNoPort) {
  DialRig rig;
  rig.ctx.MDialEnabled = false;
  rig.store.set(&Settings::CommPort, 0);
  rig.store.set(&Settings::Notify, true);
  rig.ctx.bar.SecBox = "12";  // an unrecorded call would be asked about
  rig.dial("5551234");
  rig.line.ReportPortError();
  rig.run(Millis(20000));
  EXPECT_TRUE(rig.boxes.shown().empty());
  EXPECT_TRUE(rig.port.journal().empty());
  EXPECT_FALSE(rig.ctx.bar.Visible);
}

// Only No lets the request go on. Yes presses L through the services and gives the request up, and
// Cancel gives it up without logging, so in both cases takePort is never reached and the port is
// not opened.
TEST(DialRequest, UnloggedCallQuestionDecidesWhetherToDial) {
  struct Case {
    Answer answer;
    bool logs;
    bool dials;
  };
  for (const Case c : {Case{Answer::Yes, true, false}, Case{Answer::Cancel, false, false},
                       Case{Answer::No, false, true}}) {
    SCOPED_TRACE(static_cast<int>(c.answer));
    DialRig rig;
    rig.store.set(&Settings::Notify, true);
    rig.ctx.bar.Visible = true;
    rig.ctx.bar.SecBox = "12";
    rig.boxes.answerNext(c.answer);
    rig.dial("5551234");
    // Half a second beyond the one-second pause between initialisation and dial command, so the No
    // case has its dial command out by the time the counts are checked.
    rig.run(Millis(1500));
    ASSERT_GE(rig.boxes.shown().size(), 1u);
    EXPECT_EQ(rig.boxes.shown()[0].title, "Dialing...");
    EXPECT_EQ(rig.boxes.shown()[0].style, 4147);
    EXPECT_EQ(rig.boxes.shown()[0].text,
              "Last phone call was not recorded in log.\rDo you want to make a log entry for "
              "this call?");
    EXPECT_EQ(rig.logPresses, c.logs ? 1 : 0);
    EXPECT_EQ(rig.port.opens(), c.dials ? 1 : 0);
    EXPECT_EQ(rig.dialCommands().size(), c.dials ? 1u : 0u);
  }
}

// A failed open ends the request inside takePort, before the registers are read and before
// prepareBar. That is why no byte is sent, the bar stays hidden and it is not activated. The first
// case fails on the line settings although the device is present; the other two fail on the device
// itself.
TEST(DialRequest, PortFailuresShowTheirMessageAndStop) {
  struct Case {
    int stopBits;
    SimDevice device;
    std::string text;
  };
  const Case cases[] = {
      {1, SimDevice::Present,
       "Stopbits (SB 1.5) Setting generated an error.\r\rPlease change SB or select 5 Databits "
       "(DB)."},
      {0, SimDevice::Busy,
       "Comm 2 is either not supported or is\rbeing used by another device.\r\rSelect another "
       "port."},
      {0, SimDevice::Missing,
       "Comm 2 is either not supported or is\rbeing used by another device.\r\rSelect another "
       "port."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    DialRig rig;
    rig.store.set(&Settings::StopBits, c.stopBits);  // with 8 data bits
    rig.port.setDevice(2, c.device);
    rig.dial("5551234");
    rig.run(Millis(20000));
    // Exactly one box after 20 simulated seconds also shows that a failed request leaves no step
    // behind that would try again or report twice.
    ASSERT_EQ(rig.boxes.shown().size(), 1u);
    EXPECT_EQ(rig.boxes.shown()[0].text, c.text);
    EXPECT_EQ(rig.boxes.shown()[0].style, 4144);
    EXPECT_EQ(rig.boxes.shown()[0].title, "Pivdor Error...");
    EXPECT_EQ(rig.boxes.shown()[0].beepsBefore, 1);
    EXPECT_EQ(rig.sent(), "");
    EXPECT_FALSE(rig.ctx.bar.Visible);
    EXPECT_EQ(rig.windows.barActivations, 0);
  }
}

// A new user follows the first-run notice and chooses only the port: the line
// settings are the usual ones. Without a port the message says so.
TEST(DialRequest, WithNothingStoredButThePortTheCallIsDialled) {
  for (const int port : {2, kNoChoice}) {
    SCOPED_TRACE(port);
    DialRig rig;
    // Assigning a default Settings wipes whatever the fixture had set, so the call runs on the
    // defaults alone plus the port chosen here.
    rig.store.edit([port](Settings& s) {
      s = Settings{};
      s.CommPort = port;
    });
    rig.dial("5551234");
    rig.run(Millis(3000));
    const auto& journal = rig.port.journal();
    if (port == 2) {
      // The two trailing spaces belong to the journal entry; the search compares whole strings, so
      // dropping them would make it fail.
      EXPECT_TRUE(rig.boxes.shown().empty());
      EXPECT_NE(std::find(journal.begin(), journal.end(), "setSettings 9600,N,8,1  "),
                journal.end());
      EXPECT_EQ(rig.dialCommands(), std::vector<std::string>{"ATDT5551234<CR>"});
    } else {
      ASSERT_EQ(rig.boxes.shown().size(), 1u);
      EXPECT_EQ(rig.boxes.shown()[0].text,
                "No Comm Port is selected.\r\rSelect a port in Set Up (File menu).");
      EXPECT_EQ(rig.port.opens(), 0);
    }
  }
}

// The rejection happens in compose, before takePort, so a bad number can't disturb the port or the
// steps of an earlier request. The message appears within the dial call itself, which is why the
// box is checked before the loop runs. The 41-digit text is one over kLongestCleanedNumber.
TEST(DialRequest, RejectedNumberSendsNothing) {
  // Too short; too long once cleaned (as a 131,071-digit command line or a
  // hand-over can bring it).
  for (const std::string& text :
       {std::string("555-12"), std::string(41, '5'), std::string(131071, '5')}) {
    // The trace shows the length rather than the text, since one of the texts has 131,071 digits.
    SCOPED_TRACE(text.size());
    DialRig rig;
    rig.dial(text);
    ASSERT_EQ(rig.boxes.shown().size(), 1u);
    EXPECT_EQ(rig.boxes.shown()[0].text, "Number Not Valid");
    EXPECT_EQ(rig.boxes.shown()[0].style, 4160);
    EXPECT_EQ(rig.port.opens(), 0);
    rig.run(Millis(20000));
    EXPECT_EQ(rig.sent(), "");
    EXPECT_EQ(rig.windows.barActivations, 0);
  }
}

// A non-empty InitString is sent alone and replaces the speaker, speed and volume registers, as in
// the AT&F case. Otherwise those three are joined in that order, followed by the fixed S6, S7 and
// S10 settings. The dial letters come from their own key in both cases, so AT&F is still followed
// by ATDP.
TEST(DialRequest, SendsInitialisationThenDialCommandASecondLater) {
  struct Case {
    std::map<std::string, std::string> ini;
    bool rotary;
    std::string init;
    std::string dial;
  };
  const Case cases[] = {
      {{{"InitString", ""},
        {"SpeakerOffRegister", "M0"},
        {"SpeedDialRegister", "S11=55"},
        {"VolLowRegister", "L0"},
        {"PulseDialRegister", "DP"}},
       false,
       "ATM0S11=55L0S6=2S7=30S10=14<CR>",
       "ATDP5551234<CR>"},
      {{{"InitString", "AT&F"}, {"PulseDialRegister", "DP"}}, false, "AT&F<CR>", "ATDP5551234<CR>"},
      // A fresh set-up whose boxes were never clicked has no register keys:
      // the boxes' states stand in for them.
      {{}, false, "ATM2S11=100L3S6=2S7=30S10=14<CR>", "ATDT5551234<CR>"},
      {{}, true, "ATM2S11=100L3S6=2S7=30S10=14<CR>", "ATDP5551234<CR>"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.init);
    DialRig rig;
    rig.ini = c.ini;
    // The rotary box counts only where the file has no PulseDialRegister key: the first case dials
    // with DP although the box is off.
    rig.store.set(&Settings::RotaryDialCheck, c.rotary);
    rig.dial("555-1234");
    EXPECT_EQ(rig.sent(), c.init);
    // 999 ms and then 1 ms pin the pause to exactly one second: the dial command may not go out a
    // millisecond early or late.
    rig.run(Millis(999));
    EXPECT_EQ(rig.sent(), c.init);
    rig.run(Millis(1));
    EXPECT_EQ(rig.sent(), c.init + c.dial);
  }
}

// An empty InitString in the file is taken as empty, with no fallback to the value in the
// settings, so the first dial builds its initialisation from the registers. The second dial must
// pick up both changed keys without a restart or a save.
TEST(DialRequest, ReadsTheRegistersFromTheFileAtEachDial) {
  DialRig rig;
  rig.store.set(&Settings::InitString, "AT&F");  // not saved yet: the file's value counts
  rig.ini = {{"PulseDialRegister", "DP"}, {"InitString", ""}};
  rig.dial("5551234");
  // The first dial command has to be out before the file changes and the next request begins,
  // because a newer request cancels the pending step of the older one.
  rig.run(Millis(1000));
  rig.ini = {{"PulseDialRegister", "DT"}, {"InitString", "ATE0"}};
  rig.dial("5551234");
  rig.run(Millis(1000));
  EXPECT_EQ(rig.sent(), "ATM2S11=100L3S6=2S7=30S10=14<CR>ATDP5551234<CR>ATE0<CR>ATDT5551234<CR>");
}

TEST(DialRequest, TheInitialisationGoesOutBeforeTheBarIsDrawn) {
  DialRig rig;
  std::vector<std::string> sentAtRepaint;
  // Each repaint records what the modem had received by then. The first entry is the one that
  // matters: it must already hold the initialisation.
  rig.windows.onTimerBarChanged = [&rig, &sentAtRepaint] { sentAtRepaint.push_back(rig.sent()); };
  rig.dial("5551234");
  ASSERT_FALSE(sentAtRepaint.empty());
  EXPECT_EQ(sentAtRepaint.front(), "ATZ<CR>");
  EXPECT_TRUE(rig.ctx.bar.Visible);
}

// The hour and the paste icon start with leftover values, so the checks show that they are reset
// rather than merely untouched. Everything up to the status bar is checked before the loop runs,
// because prepareBar works within the dial call; only the label waits for the dial command.
TEST(DialRequest, PreparesTheBar) {
  DialRig rig;
  rig.ctx.bar.HourBox = "1";
  rig.ctx.bar.PasteIcon = kIconPasteSelection;
  rig.dial("12345678901234567890", NumberSource::MemoryPad);
  rig.recipient = "changed later";
  EXPECT_TRUE(rig.ctx.bar.Visible);
  EXPECT_EQ(rig.ctx.bar.HourBox, "0");
  EXPECT_EQ(rig.ctx.bar.ConnectIcon, kIconIdle);
  EXPECT_EQ(rig.ctx.bar.PasteIcon, kIconPasteLine);
  EXPECT_EQ(rig.ctx.bar.Focus, TimerBarControl::ConnectBut);
  EXPECT_EQ(rig.ctx.bar.StatusBar, "HANGUP / START TIMER...");
  rig.run(Millis(1000));
  // The string has to be longer than 15 characters, or the check of the shortened label would
  // prove nothing. The label is cut, while the modem gets the whole string.
  ASSERT_GT(rig.ctx.dial.DialNum.size(), 15u);
  EXPECT_EQ(rig.ctx.bar.label1, rig.ctx.dial.DialNum.substr(0, 15));
  EXPECT_EQ(rig.dialCommands(), std::vector<std::string>{"ATDT" + rig.ctx.dial.DialNum + "<CR>"});
  EXPECT_EQ(rig.windows.barActivations, 1);
  // A dial while the bar is still shown gives it the keyboard again.
  rig.dial("5551234");
  EXPECT_EQ(rig.windows.barActivations, 2);
}

// The memory pad and the log viewer trim the name and add one space, so "  Jane Doe   " becomes
// "Jane Doe ". A stored recipient is shown unchanged, and the keypad and capture ignore the name
// passed in. The old name is there so that clearing it for a capture can be seen.
TEST(DialRequest, RecipientBySource) {
  struct Case {
    NumberSource source;
    std::string before;
    std::string expected;
  };
  const Case cases[] = {
      {NumberSource::Keypad, "old", "Keypad Name"},   {NumberSource::Capture, "old", ""},
      {NumberSource::MemoryPad, "old", "Jane Doe "},  {NumberSource::LogViewer, "old", "Jane Doe "},
      {NumberSource::Stored, "old", "  Jane Doe   "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(NumberSourceTag(c.source)));
    DialRig rig;
    rig.ctx.bar.CallName = c.before;
    rig.recipient = "  Jane Doe   ";
    rig.dial("5551234", c.source);
    EXPECT_EQ(rig.ctx.bar.CallName, c.expected);
  }
}

// An empty ResetString falls back to ATZ; any other text is sent as it stands. Escape, hang-up and
// reset go out within the call, but the port is closed by a later step, so it is still open when
// the call returns.
TEST(HangUp, EscapesResetsAndClosesASecondLater) {
  struct Case {
    std::string reset;
    std::string sent;
  };
  for (const Case& c : {Case{"", "+++ATH<CR>ATZ<CR>"}, Case{"AT&F0", "+++ATH<CR>AT&F0<CR>"}}) {
    DialRig rig;
    rig.store.set(&Settings::ResetString, c.reset);
    rig.dial("5551234");
    rig.run(Millis(1000));
    // Drops the initialisation and dial command from the record, leaving only what the hang-up
    // sends.
    rig.port.clearRecords();
    rig.line.HangUpModem();
    EXPECT_EQ(rig.sent(), c.sent);
    EXPECT_EQ(rig.ctx.bar.StatusBar, "Reseting..");
    EXPECT_TRUE(rig.port.isOpen());
    rig.run(Millis(1000));
    EXPECT_FALSE(rig.port.isOpen());
    EXPECT_EQ(rig.ctx.bar.StatusBar, "Ready..");
  }
}

// Without an open port there is nothing to hang up: no bytes, no close, and the status text keeps
// its value.
TEST(HangUp, ClosedPortDoesNothing) {
  DialRig rig;
  rig.ctx.bar.StatusBar = "as before";
  rig.line.HangUpModem();
  rig.run(Millis(2000));
  EXPECT_TRUE(rig.port.journal().empty());
  EXPECT_EQ(rig.ctx.bar.StatusBar, "as before");
}

// The wait is counted from the dial command, so the line is handed over at one second plus
// kPostDialWait, checked to the millisecond. Auto Timer decides only whether timing starts; the
// modem is hung up either way, and the port closes a second after that.
TEST(AutoConnect, HandsTheLineOverAfterThePostDialWait) {
  for (const bool autoTimer : {false, true}) {
    SCOPED_TRACE(autoTimer);
    DialRig rig;
    rig.store.set(&Settings::AutoConnect, true);
    rig.store.set(&Settings::AutoTimer, autoTimer);
    rig.dial("5551234");
    rig.run(Millis(1000) + kPostDialWait - Millis(1));
    EXPECT_TRUE(rig.port.isOpen());
    EXPECT_EQ(rig.ctx.bar.ConnectIcon, kIconIdle);
    rig.run(Millis(1));
    EXPECT_EQ(rig.ctx.bar.ConnectIcon, autoTimer ? kIconTiming : kIconIdle);
    EXPECT_EQ(rig.timer.running(), autoTimer);
    EXPECT_EQ(rig.sent(), "ATZ<CR>ATDT5551234<CR>+++ATH<CR>ATZ<CR>");
    rig.run(Millis(1000));
    EXPECT_FALSE(rig.port.isOpen());
  }
}

TEST(AutoConnect, WaitsUntilTheWholeCardCallIsDialled) {
  // 101235551234,,,4445556666: the card's digits go out about 12.4 s after
  // the dial command; a fixed 8 s wait hung up before the first of them.
  DialRig rig;
  rig.store.set(&Settings::AutoConnect, true);
  rig.store.set(&Settings::LongDistanceCarrier, "10123");
  rig.store.set(&Settings::CardNumber, "4445556666");
  rig.store.set(&Settings::CreditCardPause, "6");
  rig.dial("^5551234");
  rig.run(Millis(1000));
  // An assertion that stops the test, because the wait checked below depends on this exact string.
  // The carrier comes first, the pause setting of 6 gives three commas, and the card number ends
  // it.
  ASSERT_EQ(rig.dialCommands(), std::vector<std::string>{"ATDT101235551234,,,4445556666<CR>"});
  // The expected wait is 12,400 + 3,000 = 15,400 ms after the dial command, and the last
  // millisecond is held back to catch an early hang-up.
  rig.run(Millis(12400 + 3000) - Millis(1));
  EXPECT_EQ(rig.sent().find("+++"), std::string::npos);
  EXPECT_TRUE(rig.port.isOpen());
  rig.run(Millis(1));
  EXPECT_NE(rig.sent().find("+++ATH<CR>"), std::string::npos);
}

// With Auto Connect off, the end of the post-dial wait does nothing. A minute is far beyond that
// wait, so a hang-up would have shown in what was sent.
TEST(AutoConnect, OffLeavesTheModemOffHook) {
  DialRig rig;
  rig.dial("5551234");
  rig.run(Millis(60000));
  EXPECT_TRUE(rig.port.isOpen());
  EXPECT_EQ(rig.sent(), "ATZ<CR>ATDT5551234<CR>");
}

}  // namespace
}  // namespace pivdor
