// Modem answers, the busy redial, T, C, L and who owns a call after a wait.
#include "core/call_handling.h"

#include <gtest/gtest.h>

#include "tests/support/call_fixture.h"

namespace pivdor {
namespace {

// Running this long plays the 1 s pause between ATZ and the dial command. Answers fed in sooner
// would be dropped by CallHandling::answered as belonging to the call before.
constexpr Millis kDialed = Millis(1000);  // the dial command is out

TEST(ModemAnswers, FirstTextOfTheTableDecides) {
  struct Case {
    std::vector<std::string> parts;
    std::string label;
    bool redialStored;
  };
  // The split parts show that a text is found across two reads. In the third case NO CARRIER comes
  // first in the same read, yet BUSY wins: the order of the table counts, not the order of
  // arrival.
  const Case cases[] = {
      {{"BUSY\r\n"}, "REDIAL ON...", true},
      {{"BU", "SY\r\n"}, "REDIAL ON...", true},
      {{"\r\nNO CARRIER\r\nBUSY\r\n"}, "REDIAL ON...", true},
      {{"NO CARR", "IER\r\n"}, "READY...", false},
      {{"NO DIALTONE\r\n"}, "NO DIALTONE...", false},
      {{"OK\r\n", "CONNECT 2400\r\n"}, "5551234", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    CallRig rig;
    rig.dial("5551234");
    rig.run(kDialed);
    for (const auto& part : c.parts) {
      rig.port.receiveAfter(Millis(100), part);
      rig.run(Millis(100));
    }
    // A busy line needs this second: the label becomes "REDIAL ON..." only once the hang-up has
    // closed the port.
    rig.run(Millis(1000));
    EXPECT_EQ(rig.ctx.bar.label1, c.label);
    EXPECT_EQ(rig.store.settings().ReDialNumber, c.redialStored ? "5551234" : "");
    // A label still showing the number means that no answer was acted on, so there must be no
    // beep, an open port and the unmatched text still in the buffer.
    const bool handled = c.label != "5551234";
    EXPECT_EQ(rig.boxes.beeps(), handled ? 1 : 0);
    EXPECT_EQ(rig.port.isOpen(), !handled);
    if (!handled) {
      EXPECT_EQ(rig.line.responseBuffer(), "OK\r\nCONNECT 2400\r\n");
    }
  }
}

TEST(DialQuestion, YesLogsTheLastCallAndDialsNothing) {
  CallRig rig;
  rig.store.set(&Settings::Notify, true);
  rig.ctx.bar.Visible = true;
  // An elapsed field above "0" makes the bar count as holding an unlogged call, which together
  // with Notify brings up the question when the next number is dialled.
  rig.ctx.bar.SecBox = "12";
  rig.boxes.answerNext(Answer::Yes);
  rig.dial("5551234");
  rig.run(Millis(20000));
  ASSERT_EQ(rig.logged().size(), 1u);
  EXPECT_EQ(rig.logged()[0].substr(29, 8), "00:00:12");
  EXPECT_EQ(rig.port.opens(), 0);
  EXPECT_FALSE(rig.ctx.bar.Visible);
}

TEST(BusyRedial, RedialsTheSameDialStringAfterTheInterval) {
  CallRig rig;
  rig.store.set(&Settings::OutsideAccessCode, "9");
  rig.store.set(&Settings::PauseOption, true);
  rig.store.set(&Settings::RedialInterval, "5");
  rig.dial("555-1234");
  rig.ctx.bar.CallName = "";
  rig.run(kDialed);
  rig.port.receiveAfter(Millis(3000), "BUSY\r\n");
  rig.run(Millis(3000));
  EXPECT_EQ(rig.ctx.bar.label1, "LINE IS BUSY...");
  rig.run(Millis(1000));  // the hang-up closes the port
  EXPECT_EQ(rig.ctx.bar.label1, "REDIAL ON...");
  EXPECT_EQ(rig.store.settings().ReDialNumber, "5551234");
  EXPECT_EQ(rig.store.settings().ReCipient, "No name");
  // Counted from the first dial at 0 ms: dial command at 1000, BUSY at 4000, port closed at 5000.
  // The 5 s interval starts at the close, so the port must still be unopened at 9999 and open
  // again at 10000.
  rig.run(Millis(4999));
  EXPECT_EQ(rig.port.opens(), 1);
  rig.run(Millis(1));
  EXPECT_EQ(rig.port.opens(), 2);
  rig.run(kDialed);
  // The redial sends the composed string as it is. Putting it through the calling rules again
  // would risk a second access code in front, as in "9,9,5551234".
  const std::vector<std::string> expected = {"ATDT9,5551234<CR>", "ATDT9,5551234<CR>"};
  EXPECT_EQ(rig.dialCommands(), expected);
  EXPECT_EQ(rig.ctx.LogNumber, "5551234");

  rig.calls.pressConnect();
  rig.run(Millis(3000));
  rig.calls.pressLog();
  ASSERT_EQ(rig.logged().size(), 1u);
  // The text from column 29 on starts with the elapsed time: three ticks of the call timer after T
  // give 00:00:03.
  EXPECT_EQ(rig.logged()[0].substr(29), "00:00:03  5551234         Keypad Name");
}

TEST(BusyRedial, ADayOfBusySignalsKeepsTheStackFlat) {
  CallRig rig;
  rig.store.set(&Settings::RedialInterval, "10");
  // A line that is always busy: every dial command is answered 3 s later.
  rig.port.onWrite([&rig](const std::string& bytes) {
    if (bytes.rfind("ATD", 0) == 0) rig.port.receiveAfter(Millis(3000), "BUSY\r\n");
  });
  rig.dial("5551234");
  // Each round: 1 s init pause, 3 s to BUSY, 1 s hang-up, 10 s pause.
  rig.run(Millis(15000) * 1200);
  EXPECT_GE(rig.dialCommands().size(), 1200u);
  // A redial started from inside the wait of the round before would nest one level deeper each
  // time, about 1200 levels by the end; a depth of 1 shows that every round returns before the
  // next one starts.
  EXPECT_LE(rig.loop.maxWaitDepth(), 1);
  EXPECT_LE(rig.loop.activeTimers(), 2u);
  EXPECT_LE(rig.loop.pendingEvents(), 2u);
  EXPECT_EQ(rig.port.droppedWrites(), "");
}

TEST(BusyRedial, PauseRechecksTheBar) {
  // C during the pause: no redial. T during the pause: "REDIAL OFF...",
  // timing runs, no redial.
  for (const bool pressT : {false, true}) {
    SCOPED_TRACE(pressT);
    CallRig rig;
    rig.dial("5551234");
    rig.run(kDialed);
    rig.port.receiveAfter(Millis(100), "BUSY\r\n");
    // BUSY comes after 100 ms and the hang-up takes 1 s, so at 2000 ms the redial pause has been
    // running for 900 ms.
    rig.run(Millis(2000));
    if (pressT) {
      rig.calls.pressConnect();
    } else {
      rig.calls.pressClose();
    }
    rig.run(Millis(10000));
    EXPECT_EQ(rig.port.opens(), 1);
    EXPECT_EQ(rig.dialCommands().size(), 1u);
    EXPECT_EQ(rig.ctx.bar.Visible, pressT);
    if (pressT) {
      EXPECT_EQ(rig.ctx.bar.label1, "REDIAL OFF...");
      EXPECT_TRUE(rig.calls.callTimerRunning());
    }
  }
}

TEST(CallOwner, AnAnsweredCallIsNotTakenOverByAutoConnect) {
  CallRig rig;
  rig.store.set(&Settings::AutoConnect, true);
  rig.store.set(&Settings::AutoTimer, true);
  rig.store.set(&Settings::RedialInterval, "30");
  rig.dial("5551234");
  rig.run(kDialed);
  rig.port.receiveAfter(Millis(2000), "NO CARRIER\r\n");
  // Long enough for an Auto Connect press to come due after the post-dial wait. The NO CARRIER
  // must have ended the request by then, or T would be pressed on a dead line and a second hang-up
  // sent.
  rig.run(kPostDialWait + Millis(2000));
  EXPECT_EQ(rig.ctx.bar.label1, "READY...");
  EXPECT_EQ(rig.ctx.bar.ConnectIcon, kIconIdle);
  EXPECT_FALSE(rig.calls.callTimerRunning());
  EXPECT_EQ(rig.sent(), "ATZ<CR>ATDT5551234<CR>+++ATH<CR>ATZ<CR>");
}

TEST(CallOwner, AnswersToOurOwnHangUpAreNotNews) {
  // A modem aborting its dial on the escape says NO CARRIER or, late, BUSY.
  for (const char* answer : {"NO CARRIER\r\n", "BUSY\r\n"}) {
    SCOPED_TRACE(answer);
    CallRig rig;
    // With Auto Connect the request hangs up by itself after the post-dial wait, and that escape
    // is what draws the late answer below.
    rig.store.set(&Settings::AutoConnect, true);
    rig.port.onWrite([&rig, answer](const std::string& bytes) {
      if (bytes.rfind("+++", 0) == 0) rig.port.receiveAfter(Millis(200), answer);
    });
    rig.dial("5551234");
    rig.run(kDialed + kPostDialWait + Millis(30000));
    EXPECT_EQ(rig.boxes.beeps(), 0);
    EXPECT_EQ(rig.ctx.bar.label1, "5551234");
    EXPECT_EQ(rig.port.opens(), 1);
    // A BUSY taken for news would have stored the number and opened the port again for a redial.
    EXPECT_EQ(rig.store.settings().ReDialNumber, "");
  }
}

// A new request during a call whose dial still waits for its answer: the
// modem gives that dial up at the new initialisation, with NO CARRIER (or
// a late BUSY, or NO DIALTONE). That answer is the call's before, and the
// new request still dials, once.
TEST(CallOwner, AnAnswerToTheCallBeforeDoesNotEndTheNextDial) {
  for (const char* answer : {"NO CARRIER\r\n", "BUSY\r\n", "NO DIALTONE\r\n"}) {
    SCOPED_TRACE(answer);
    CallRig rig;
    rig.dial("5551234");
    rig.run(kDialed + Millis(2000));
    // The answer is hooked up only now, so the first call's ATZ goes unanswered. The second ATZ
    // gets its answer after 20 ms, well inside the 1 s pause, while beforeDialCommand() still
    // holds.
    rig.port.onWrite([&rig, answer](const std::string& bytes) {
      if (bytes.rfind("ATZ", 0) == 0) rig.port.receiveAfter(Millis(20), answer);
    });
    rig.dial("5559876");
    rig.run(kDialed + Millis(100));
    EXPECT_EQ(rig.sent(), "ATZ<CR>ATDT5551234<CR>ATZ<CR>ATDT5559876<CR>");
    EXPECT_EQ(rig.ctx.bar.label1, "5559876");
    EXPECT_TRUE(rig.port.isOpen());
    EXPECT_EQ(rig.boxes.beeps(), 0);
    EXPECT_EQ(rig.store.settings().ReDialNumber, "");
    // Answers after the dial command are this call's again.
    rig.port.receiveAfter(Millis(100), "NO CARRIER\r\n");
    rig.run(Millis(200));
    EXPECT_EQ(rig.ctx.bar.label1, "READY...");
  }
}

TEST(CallOwner, TDuringThePostDialWaitIsTheOnlyPress) {
  CallRig rig;
  rig.store.set(&Settings::AutoConnect, true);
  rig.dial("5551234");
  rig.run(kDialed + Millis(2000));
  // pressConnect ends the waiting request before it starts timing, then makes the hang-up the
  // request would have made. Had the request survived, its own press after the wait would have
  // switched timing off again.
  rig.calls.pressConnect();
  EXPECT_EQ(rig.ctx.bar.ConnectIcon, kIconTiming);
  rig.run(kPostDialWait + Millis(2000));
  EXPECT_EQ(rig.ctx.bar.ConnectIcon, kIconTiming);
  EXPECT_TRUE(rig.calls.callTimerRunning());
  EXPECT_FALSE(rig.port.isOpen());
  EXPECT_EQ(rig.sent(), "ATZ<CR>ATDT5551234<CR>+++ATH<CR>ATZ<CR>");
}

TEST(CallOwner, CBeforeTheDialCommandSendsNoDial) {
  CallRig rig;
  rig.store.set(&Settings::AutoConnect, true);
  rig.dial("5551234");
  rig.run(Millis(500));
  rig.calls.pressClose();
  rig.run(Millis(20000));
  EXPECT_FALSE(rig.ctx.bar.Visible);
  // The hang-up goes out although nothing was dialled: pressClose ends the call at whatever stage
  // it is. Only the dial command is missing.
  EXPECT_EQ(rig.sent(), "ATZ<CR>+++ATH<CR>ATZ<CR>");
  EXPECT_EQ(rig.port.droppedWrites(), "");
}

TEST(CallOwner, NewerRequestDuringAWaitStartsOver) {
  CallRig rig;
  rig.store.set(&Settings::AutoConnect, true);
  rig.dial("5551111");
  rig.run(Millis(500));
  rig.dial("5552222");
  rig.run(Millis(20000));
  const std::vector<std::string> expected = {"ATDT5552222<CR>"};
  EXPECT_EQ(rig.dialCommands(), expected);
  EXPECT_EQ(rig.port.opens(), 2);
  // One Auto Connect press for the one call: timing not toggled twice.
  EXPECT_EQ(rig.ctx.bar.ConnectIcon, kIconIdle);
  // The first ATZ is the abandoned request's, the second the new one's. One dial command and one
  // hang-up follow, so the first request did nothing more after it was replaced.
  EXPECT_EQ(rig.sent(), "ATZ<CR>ATZ<CR>ATDT5552222<CR>+++ATH<CR>ATZ<CR>");
}

TEST(CallOwner, NewerRequestWhileTheDialQuestionIsOpenOwnsTheCall) {
  CallRig rig;
  rig.store.set(&Settings::Notify, true);
  rig.ctx.bar.Visible = true;
  rig.ctx.bar.SecBox = "12";
  // The first box stays open for 3 s and the second request arrives at 1 s, inside that wait,
  // where its own box is answered at once. When the first No comes, its request has been overtaken
  // and must not dial.
  rig.boxes.answerNext(Answer::No, Millis(3000));
  rig.boxes.answerNext(Answer::No);
  rig.loop.after(Millis(1000), [&rig] { rig.dial("5552222", NumberSource::MemoryPad); });
  rig.dial("5551111");
  rig.run(Millis(20000));
  EXPECT_EQ(rig.boxes.shown().size(), 2u);
  EXPECT_EQ(rig.port.opens(), 1);
  EXPECT_EQ(rig.dialCommands(), std::vector<std::string>{"ATDT5552222<CR>"});
}

TEST(CallOwner, ModemGoneMidCall) {
  CallRig rig;
  rig.store.set(&Settings::AutoConnect, true);
  rig.dial("5551234");
  rig.port.unplugAt(Millis(3000));
  rig.run(Millis(20000));
  EXPECT_FALSE(rig.port.isOpen());
  rig.port.setDevice(2, SimDevice::Missing);
  rig.dial("5551234");
  // The one box belongs to this second dial, which cannot open the port. Losing the modem during
  // the first call ended the call without a message.
  ASSERT_EQ(rig.boxes.shown().size(), 1u);
  EXPECT_EQ(rig.boxes.shown()[0].text.substr(0, 7), "Comm 2 ");
}

TEST(CallOwner, NewerRequestDuringTheRedialPauseEndsTheRedial) {
  CallRig rig;
  rig.dial("5551111");
  rig.run(kDialed);
  rig.port.receiveAfter(Millis(100), "BUSY\r\n");
  rig.run(Millis(2000));
  rig.dial("5552222");
  rig.run(Millis(20000));
  const std::vector<std::string> expected = {"ATDT5551111<CR>", "ATDT5552222<CR>"};
  EXPECT_EQ(rig.dialCommands(), expected);
  EXPECT_TRUE(rig.port.isOpen());
}

TEST(NothingUnseen, AnswerArrivingWhileABoxIsOpenIsHandled) {
  CallRig rig;
  rig.dial("5551234");
  rig.run(kDialed);
  rig.port.receiveAfter(Millis(1000), "BUSY\r\n");
  // BUSY arrives at 2000 ms, the hang-up ends at 3000 and the box closes at 4000, so the whole
  // sequence fits inside the time the box is open.
  rig.boxes.answerNext(Answer::Ok, Millis(3000));
  rig.dial("12");  // "Number Not Valid" stays open for 3 s
  // The answer, its hang-up and the pause's start all ran inside the box.
  EXPECT_EQ(rig.loop.now(), Millis(4000));
  EXPECT_EQ(rig.ctx.bar.label1, "REDIAL ON...");
  // The rejected request has not replaced the number of the call on the bar.
  EXPECT_EQ(rig.store.settings().ReDialNumber, "5551234");
}

TEST(Shutdown, EndsEveryWaitAndSendsNothingMore) {
  struct Case {
    const char* name;
    Millis at;
    bool busy;
  };
  // The dial command goes out at 1000 ms. With BUSY at 1200 the hang-up lasts until 2200, so 1500
  // falls inside it and 4000 inside the redial pause; without BUSY, 3000 falls in the post-dial
  // wait.
  const Case cases[] = {
      {"init pause", Millis(500), false},
      {"post-dial wait", Millis(3000), false},
      {"hang-up", Millis(1500), true},
      {"redial pause", Millis(4000), true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CallRig rig;
    rig.store.set(&Settings::AutoConnect, true);
    rig.dial("5551234");
    if (c.busy) rig.port.receiveAt(Millis(1200), "BUSY\r\n");
    rig.run(c.at);
    const std::string before = rig.sent();
    rig.loop.beginShutdown();
    // Outside a shutdown this press would send the escape and hang-up, and the dial after it a new
    // ATZ. Once shutdown has begun neither may add a byte to what was sent before.
    rig.calls.pressClose();
    rig.dials.DialNumber(DialRequest{"5551234", NumberSource::Keypad});
    rig.run(Millis(60000));
    EXPECT_EQ(rig.sent(), before);
  }
}

TEST(ConnectButton, StartsAndStopsTiming) {
  CallRig rig;
  rig.dial("5551234");
  rig.run(kDialed);
  rig.calls.pressConnect();
  EXPECT_EQ(rig.ctx.bar.ConnectIcon, kIconTiming);
  EXPECT_TRUE(rig.calls.callTimerRunning());
  rig.run(Millis(5000));
  // Auto Connect is not set here, so starting to time ends the call and hangs up the modem.
  EXPECT_FALSE(rig.port.isOpen());  // the user has the handset
  rig.calls.pressConnect();
  EXPECT_EQ(rig.ctx.bar.ConnectIcon, kIconIdle);
  EXPECT_FALSE(rig.calls.callTimerRunning());
  // Stopping keeps the elapsed time for the log. tick() writes the seconds without padding, so
  // five ticks give "5"; "00" appears only when they roll over at 60.
  EXPECT_EQ(rig.ctx.bar.SecBox, "5");
}

TEST(CloseButton, AsksAboutAnUnloggedCall) {
  struct Case {
    bool notify;
    std::optional<Answer> answer;
    bool visible;
    std::size_t logged;
  };
  const Case cases[] = {
      {false, std::nullopt, false, 0},
      {true, Answer::Yes, false, 1},
      {true, Answer::No, false, 0},
      {true, Answer::Cancel, true, 0},
  };
  for (const Case& c : cases) {
    CallRig rig;
    rig.store.set(&Settings::Notify, c.notify);
    rig.dial("5551234");
    rig.run(kDialed);
    rig.calls.pressConnect();
    rig.run(Millis(3000));
    if (c.answer) rig.boxes.answerNext(*c.answer);
    rig.calls.pressClose();
    // With Yes, pressClose goes through pressLog, which calls pressClose again. The call is logged
    // by then, so the question must not come a second time.
    EXPECT_EQ(rig.boxes.shown().size(), c.notify ? 1u : 0u);
    if (c.notify) {
      EXPECT_EQ(rig.boxes.shown()[0].title, "Close Timer...");
    }
    EXPECT_EQ(rig.ctx.bar.Visible, c.visible);
    EXPECT_EQ(rig.logged().size(), c.logged);
    // This holds for Cancel too: the bar stays on screen, but the timing does not go on.
    EXPECT_FALSE(rig.calls.callTimerRunning());
  }
}

TEST(ExitQuestion, YesLogsTheCall) {
  for (const Answer answer : {Answer::Yes, Answer::No}) {
    CallRig rig;
    rig.store.set(&Settings::Notify, true);
    rig.ctx.bar.Visible = true;
    rig.ctx.bar.MinBox = "3";
    rig.boxes.answerNext(answer);
    rig.calls.askBeforeExit();
    ASSERT_EQ(rig.boxes.shown().size(), 1u);
    EXPECT_EQ(rig.boxes.shown()[0].title, "Exit Pivdor...");
    EXPECT_EQ(rig.boxes.shown()[0].style, 4148);
    EXPECT_EQ(rig.logged().size(), answer == Answer::Yes ? 1u : 0u);
  }
}

TEST(LogKey, F4LogsOnlyWhileTiming) {
  for (const bool timing : {false, true}) {
    CallRig rig;
    rig.store.set(&Settings::Notify, true);
    rig.dial("5551234");
    rig.run(kDialed);
    if (timing) rig.calls.pressConnect();
    rig.run(Millis(2000));
    rig.calls.logAndCloseKey();
    EXPECT_EQ(rig.logged().size(), timing ? 1u : 0u);
    EXPECT_EQ(rig.ctx.bar.Visible, !timing);
    // Notify is on, yet F4 asks nothing: pressLog writes the call first, and the close that
    // follows finds nothing unlogged.
    EXPECT_TRUE(rig.boxes.shown().empty());
  }
}

TEST(StoredRedial, EmptyStoreSaysSo) {
  CallRig rig;
  rig.dials.RedialStoredNumber();
  ASSERT_EQ(rig.boxes.shown().size(), 1u);
  EXPECT_EQ(rig.boxes.shown()[0].text, "No Number Stored");
  EXPECT_EQ(rig.boxes.shown()[0].title, "Redial Stored...");
  EXPECT_EQ(rig.boxes.shown()[0].style, 4160);
  EXPECT_EQ(rig.port.opens(), 0);
}

TEST(StoredRedial, DialsTheStoredNumberForTheStoredRecipient) {
  CallRig rig;
  rig.store.set(&Settings::ReDialNumber, "5551234");
  rig.store.set(&Settings::ReCipient, "JOHN SMITH");
  rig.dials.RedialStoredNumber();
  rig.run(kDialed);
  EXPECT_EQ(rig.ctx.dial.source, NumberSource::Stored);
  EXPECT_EQ(rig.ctx.bar.CallName, "JOHN SMITH");
  EXPECT_EQ(rig.dialCommands(), std::vector<std::string>{"ATDT5551234<CR>"});
}

TEST(StoredRedial, FromTheNumberFieldSuspendsAutoConnectUntilT) {
  CallRig rig;
  rig.store.set(&Settings::AutoConnect, true);
  rig.store.set(&Settings::ReDialNumber, "5551234");
  rig.dials.redialFromNumberField();
  // The caption changes at once and its 1 records that Auto Connect was on; the setting itself is
  // found off after the 1 s pause that precedes the dial.
  EXPECT_EQ(rig.ctx.bar.ConnectCaption, "&T1");
  rig.run(Millis(1000));
  EXPECT_FALSE(rig.store.settings().AutoConnect);
  rig.run(kDialed + kPostDialWait);
  EXPECT_TRUE(rig.port.isOpen());  // no Auto Connect hang-up
  EXPECT_EQ(rig.ctx.bar.ConnectCaption, "&T1");
  // pressConnect gives the saved setting back before anything else, and the plain caption with it.
  rig.calls.pressConnect();
  EXPECT_TRUE(rig.store.settings().AutoConnect);
  EXPECT_EQ(rig.ctx.bar.ConnectCaption, "&T");
}

TEST(StoredRedial, TDuringTheNumberFieldPauseKeepsAutoConnect) {
  CallRig rig;
  rig.store.set(&Settings::AutoConnect, true);
  rig.store.set(&Settings::ReDialNumber, "5551234");
  rig.dials.redialFromNumberField();
  // Halfway through the pause. T ends the waiting redial, so it neither dials nor switches Auto
  // Connect off afterwards.
  rig.run(Millis(500));
  rig.calls.pressConnect();
  rig.run(Millis(5000));
  EXPECT_TRUE(rig.store.settings().AutoConnect);
  EXPECT_EQ(rig.port.opens(), 0);
}

}  // namespace
}  // namespace pivdor
