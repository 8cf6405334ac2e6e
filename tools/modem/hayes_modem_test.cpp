/*
 * Feeds a HayesModem bytes and hand-set times and compares all it answers with exact transcripts.
 * A script fixes beforehand how each dial ends; a test then passes input to receive(), moves the
 * clock with advance() and drains the answer with takeOutput(). No real time passes, so a deadline
 * can be checked a millisecond before it and again when it falls due. Settings, script position
 * and line state stay in the modem between calls, so steps that share one modem depend on their
 * order.
 */
#include "tools/modem/hayes_modem.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/byte_escape.h"

namespace pivdor::modem {
namespace {

using std::chrono_literals::operator""ms;

constexpr auto kBusy = ResultCode::kBusy;
constexpr auto kNoCarrier = ResultCode::kNoCarrier;
constexpr auto kNoDialtone = ResultCode::kNoDialtone;
constexpr auto kConnect = ResultCode::kConnect;
// An empty DialResult: the dial gets no answer at all.
const DialResult kSilent;

// Sends `input` at `now` and returns everything the modem answered, shown
// escaped so that a failure prints the bytes readably.
std::string Exchange(HayesModem& modem, std::string_view input, Millis now = 0ms) {
  // advance() is not called here, so an answer that falls due later needs an advance() and a
  // takeOutput() of its own.
  modem.receive(input, now);
  return EscapeBytes(modem.takeOutput());
}

// Expected text with control bytes must be escaped the same way as Exchange's result, or the two
// would never match.
std::string Shown(std::string_view bytes) { return EscapeBytes(bytes); }

// Leaves `dialling` at its default, instant, so that `delay` alone decides when an answer is due.
DialScript Script(std::vector<DialResult> results, Millis delay = 0ms) {
  DialScript script;
  script.results = std::move(results);
  script.delay = delay;
  return script;
}

// `output` holds echo and answers in the order they are sent: "AT\r" with echo on gives back
// "AT\r" and then "\r\nOK\r\n".
struct Conversation {
  const char* what;
  std::string input;
  std::string output;
};

TEST(HayesModem, CommandLinesEchoAndAnswer) {
  // 302 characters before the CR. The modem still echoes them all; the refusal shows only in the
  // ERROR at the end.
  const std::string overlong = "AT" + std::string(300, 'M') + "\r";
  // The echo happens as bytes arrive, the commands run at the CR. So "ATE0\rAT\r" still echoes its
  // first line, CR included, while the second line leaves nothing but "\r\nOK\r\n".
  const Conversation cases[] = {
      {"echo is on from the start", "AT\r", "AT\r\r\nOK\r\n"},
      {"E0 ends echo after its own line", "ATE0\rAT\r", "ATE0\r\r\nOK\r\n\r\nOK\r\n"},
      {"E1 brings it back", "ATE0\rATE1\rAT\r", "ATE0\r\r\nOK\r\n\r\nOK\r\nAT\r\r\nOK\r\n"},
      {"an LF right after CR is no line of its own", "AT\r\nAT\r\n",
       "AT\r\r\nOK\r\nAT\r\r\nOK\r\n"},
      {"an LF elsewhere neither ends nor breaks the line", "AT\nE0\rAT\r",
       "AT\nE0\r\r\nOK\r\n\r\nOK\r\n"},
      {"a line without AT gets no answer", "\r5551234\rOK\r", "\r5551234\rOK\r"},
      {"noise before AT is passed over", "+++ATH\r", "+++ATH\r\r\nOK\r\n"},
      {"backspace takes back the character before it", "ATEX\b0\rAT\r",
       "ATEX\b0\r\r\nOK\r\n\r\nOK\r\n"},
      {"V0 answers in digits", "ATV0\rAT\rATG\r", "ATV0\r0\rAT\r0\rATG\r4\r"},
      {"Q1 answers nothing", "ATQ1\rAT\rATG\r", "ATQ1\rAT\rATG\r"},
      {"a register reads back in three digits", "ATS7=30S7?\r",
       "ATS7=30S7?\r\r\n030\r\n\r\nOK\r\n"},
      {"a malformed line does none of its commands", "ATE0G\rAT\r",
       "ATE0G\r\r\nERROR\r\nAT\r\r\nOK\r\n"},
      {"Z goes back to echo on", "ATE0\rATZ\rAT\r", "ATE0\r\r\nOK\r\n\r\nOK\r\nAT\r\r\nOK\r\n"},
      {"Z reads no further on its line", "ATZE0\rAT\r", "ATZE0\r\r\nOK\r\nAT\r\r\nOK\r\n"},
      {"&W stores the profile Z goes back to", "ATE0&W\rATZ\rAT\r",
       "ATE0&W\r\r\nOK\r\n\r\nOK\r\n\r\nOK\r\n"},
      {"&F goes back to the factory profile", "ATE0\rAT&F\rAT\r",
       "ATE0\r\r\nOK\r\n\r\nOK\r\nAT\r\r\nOK\r\n"},
      {"a line longer than the buffer is refused", overlong, overlong + "\r\nERROR\r\n"},
  };
  for (const Conversation& c : cases) {
    // A new modem for each case, since E0, Q1, V0 or a stored profile would otherwise carry over
    // into the next.
    HayesModem modem({});
    EXPECT_EQ(Exchange(modem, c.input), Shown(c.output)) << c.what;
  }
}

TEST(HayesModem, KnowsCommandsAndRefusesNearMisses) {
  struct Case {
    const char* line;
    bool ok;
  };
  // Many rows sit at a limit: M and L go up to 3, X up to 4, register numbers and values up to
  // 255. The last row is an accepted init line with a G added, which turns the answer for the
  // whole line into ERROR.
  const Case cases[] = {
      {"AT", true},
      {"at", true},
      {"ATZ", true},
      {"ATH", true},
      {"ATH0", true},
      {"ATE0", true},
      {"ATE1", true},
      {"ATV1Q0X4", true},
      {"ATM0L0", true},
      {"ATM3L3", true},
      {"ATS0=0", true},
      {"ATS255=255", true},
      {"ATS6=", true},  // a value left out is 0
      {"AT M2 L3", true},
      {"at&f&c1&d2", true},
      {"AT&F\\N3%C1", true},
      {"ATM2S11=100L3S6=2S7=30S10=14", true},
      {"ATM0S11=55L0S6=2S7=30S10=14", true},
      {"AT5551234", false},  // a dial without its D
      {"ATT5551234", false},
      {"ATM4", false},
      {"ATL4", false},
      {"ATE2", false},
      {"ATH2", false},
      {"ATX5", false},
      {"ATZ2", false},
      {"ATG", false},
      {"AT&", false},
      {"AT&J", false},
      {"ATS256=1", false},
      {"ATS7=256", false},
      {"ATS7", false},
      {"ATS=5", false},
      {"ATS7:30", false},
      {"ATM2S11=100L3S6=2S7=30S10=14G", false},
  };
  for (const Case& c : cases) {
    HayesModem modem({});
    // The line's own echo is expected even for ATE0, which takes effect only after it.
    const std::string line = std::string(c.line) + "\r";
    EXPECT_EQ(Exchange(modem, line), Shown(line + (c.ok ? "\r\nOK\r\n" : "\r\nERROR\r\n")))
        << c.line;
  }
}

TEST(HayesModem, DialsTakeTheScriptedAnswersInOrder) {
  HayesModem modem(Script({kBusy, kNoCarrier, kSilent, kNoDialtone}));
  // The order matters. Each dial takes the next script entry, the silent third dial is still
  // pending when "+++ATH" arrives, and its first '+' is used up by the abort, so only "++ATH" is
  // echoed. E0 in the fifth step is why the last one shows nothing at all.
  const Conversation steps[] = {
      {"tone dial, busy", "ATDT5551234\r", "ATDT5551234\r\r\nBUSY\r\n"},
      {"pulse dial, no carrier", "ATDP5551234\r", "ATDP5551234\r\r\nNO CARRIER\r\n"},
      {"pauses in the number, then silence", "ATD9,,5551234\r", "ATD9,,5551234\r"},
      {"the dialer's escape aborts the silent dial, then hangs up", "+++ATH\r",
       "\r\nNO CARRIER\r\n++ATH\r\r\nOK\r\n"},
      {"no dial tone, after commands on the same line", "ATE0DT5551234\r",
       "ATE0DT5551234\r\r\nNO DIALTONE\r\n"},
      {"script used up: silent", "ATDT5551234\r", ""},
  };
  for (const Conversation& step : steps) {
    EXPECT_EQ(Exchange(modem, step.input), Shown(step.output)) << step.what;
  }
  // A silent dial stays in progress with nothing due, so no passing of time brings an answer.
  EXPECT_EQ(modem.state(), ModemState::kDialing);
  EXPECT_EQ(modem.nextDeadline(), std::nullopt);
}

TEST(HayesModem, AnswersAfterTheDelayAndAbortsOnAnyByte) {
  HayesModem modem(Script({kBusy, kBusy, kBusy}, 2500ms));

  // The LF arrives when the dial has already begun, yet belongs to the CR before it and must not
  // count as a byte that aborts.
  EXPECT_EQ(Exchange(modem, "ATDT5551234\r\n", 0ms), Shown("ATDT5551234\r"));
  EXPECT_EQ(modem.nextDeadline(), 2500ms);
  modem.advance(2499ms);
  EXPECT_EQ(modem.takeOutput(), "");
  modem.advance(2500ms);
  EXPECT_EQ(Shown(modem.takeOutput()), Shown("\r\nBUSY\r\n"));
  EXPECT_EQ(modem.state(), ModemState::kCommand);

  // A byte while dialling ends the call; its answer never comes.
  EXPECT_EQ(Exchange(modem, "ATDT5551234\r", 3000ms), Shown("ATDT5551234\r"));
  // The aborting byte is swallowed: no "x" is echoed before or after NO CARRIER.
  EXPECT_EQ(Exchange(modem, "x", 4000ms), Shown("\r\nNO CARRIER\r\n"));
  EXPECT_EQ(modem.nextDeadline(), std::nullopt);
  // Uncut, this dial would have been answered at 3000 + 2500 = 5500 ms, so by 6000 a leftover BUSY
  // would show.
  modem.advance(6000ms);
  EXPECT_EQ(modem.takeOutput(), "");

  // What comes after a dial with no delay finds it answered, not pending.
  HayesModem quick(Script({kBusy}));
  EXPECT_EQ(Exchange(quick, "ATDT1\rAT\r"), Shown("ATDT1\r\r\nBUSY\r\nAT\r\r\nOK\r\n"));
}

TEST(HayesModem, RealisticDiallingTakesTheDigitsTimeBeforeTheLineIsHeard) {
  struct Case {
    const char* command;
    // Time from the start of the dial to its last digit, without the script's delay.
    Millis dialled;
  };
  // The sums come to 3330, 6880 and 7500 ms. The second number has eight digits, each 2 x 55 ms.
  // In the third the digit 0 counts as ten pulses, and the 750 ms is added once for each of the
  // four digits, the last included.
  const Case cases[] = {
      // S6=2 s for dial tone, S11=95 ms tone plus as long a gap per digit.
      {"ATDT5551234\r", 2000ms + 7 * 190ms},
      // S11=55 and two commas of S8=2 s.
      {"ATS11=55DT9,,5551234\r", 2000ms + 8 * 110ms + 4000ms},
      // Pulses at ten a second, 0.75 s between digits; slower than tone.
      {"ATDP5550\r", 2000ms + (5 + 5 + 5 + 10) * 100ms + 4 * 750ms},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.command);
    DialScript script = Script({kBusy}, 100ms);
    script.dialling = DialScript::Dialling::kRealistic;
    HayesModem modem(script);
    Exchange(modem, c.command, 0ms);
    // The script's delay starts after the last digit, so the two times add up: 3330 + 100 = 3430
    // ms for the first case.
    EXPECT_EQ(modem.nextDeadline(), c.dialled + 100ms);
    modem.advance(c.dialled + 99ms);
    EXPECT_EQ(modem.takeOutput(), "");
    modem.advance(c.dialled + 100ms);
    EXPECT_EQ(Shown(modem.takeOutput()), Shown("\r\nBUSY\r\n"));

    // A byte while the digits still go out cuts the dial: no busy signal.
    HayesModem cut(script);
    // A second modem with the same script, because the first has already used up its BUSY.
    Exchange(cut, c.command, 0ms);
    EXPECT_EQ(Exchange(cut, "+", c.dialled - 1ms), Shown("\r\nNO CARRIER\r\n"));
    cut.advance(c.dialled + 1000ms);
    EXPECT_EQ(cut.takeOutput(), "");
  }
}

TEST(HayesModem, SemicolonDialReturnsToCommandStateWithoutUsingTheScript) {
  HayesModem modem(Script({kBusy}, 100ms));
  EXPECT_EQ(Exchange(modem, "ATDT5551234;\r", 0ms), Shown("ATDT5551234;\r"));
  // The OK of a semicolon dial waits for the script's delay, just as a scripted answer does.
  modem.advance(100ms);
  EXPECT_EQ(Shown(modem.takeOutput()), Shown("\r\nOK\r\n"));
  // BUSY is still there for this dial. Had the semicolon dial taken it, the script would be used
  // up and this one would stay silent.
  EXPECT_EQ(Exchange(modem, "ATDT5551234\r", 200ms), Shown("ATDT5551234\r"));
  modem.advance(300ms);
  EXPECT_EQ(Shown(modem.takeOutput()), Shown("\r\nBUSY\r\n"));
}

TEST(HayesModem, OnlineAfterConnectUntilEscape) {
  HayesModem modem(Script({kConnect}));
  EXPECT_EQ(Exchange(modem, "ATDT5551234\r"), Shown("ATDT5551234\r\r\nCONNECT\r\n"));
  EXPECT_EQ(modem.state(), ModemState::kOnline);
  // Data is not commands: no echo, no answer, and "++" broken up is no escape.
  EXPECT_EQ(Exchange(modem, "ATH\r++x+\r"), "");
  EXPECT_EQ(modem.state(), ModemState::kOnline);

  // Everything here happens at 0 ms, so the escape is recognised without a pause before or after
  // it.
  EXPECT_EQ(Exchange(modem, "+++"), Shown("\r\nOK\r\n"));
  // The escape left the call standing, so ATO goes back to it. After the hang-up below, the same
  // command finds no call and gets NO CARRIER.
  EXPECT_EQ(Exchange(modem, "ATO\r"), Shown("ATO\r\r\nCONNECT\r\n"));
  EXPECT_EQ(modem.state(), ModemState::kOnline);
  // The dialer's hang-up comes in one write.
  EXPECT_EQ(Exchange(modem, "+++ATH\r"), Shown("\r\nOK\r\nATH\r\r\nOK\r\n"));
  EXPECT_EQ(Exchange(modem, "ATO\r"), Shown("ATO\r\r\nNO CARRIER\r\n"));
}

TEST(HayesModem, LowerResultLevelsReportNoCarrierForWhatTheyCannotDetect) {
  struct Case {
    int x_level;
    ResultCode scripted;
    const char* reported;
  };
  // BUSY comes through at level 3 but not at 0 or 2. NO DIALTONE comes through at 2 and 4 but not
  // at 3, so a higher level does not simply add to the lower ones.
  const Case cases[] = {
      {0, kBusy, "NO CARRIER"},
      {0, kNoDialtone, "NO CARRIER"},
      {2, kBusy, "NO CARRIER"},
      {2, kNoDialtone, "NO DIALTONE"},
      {3, kBusy, "BUSY"},
      {3, kNoDialtone, "NO CARRIER"},
      {3, ResultCode::kNoAnswer, "NO ANSWER"},
      {4, kNoDialtone, "NO DIALTONE"},
  };
  for (const Case& c : cases) {
    HayesModem modem(Script({c.scripted}));
    const std::string line = "ATE0X" + std::to_string(c.x_level) + "\r";
    // Takes the OK of the setup line out of the way. With echo off as well, the next exchange
    // holds the dial's answer alone.
    Exchange(modem, line);
    EXPECT_EQ(Exchange(modem, "ATDT5551234\r"), Shown(std::string("\r\n") + c.reported + "\r\n"))
        << "X" << c.x_level << " " << ResultText(c.scripted);
  }
}

TEST(HayesModem, DroppedDtrHangsUpSilentlyAndRestoresTheStoredProfile) {
  // The first dial uses up BUSY although it is cut off before its answer, which leaves CONNECT for
  // the second.
  HayesModem modem(Script({kBusy, kConnect}, 1000ms));
  Exchange(modem, "ATE0\rATDT5551234\r", 0ms);
  modem.dropDtr();
  EXPECT_EQ(modem.state(), ModemState::kCommand);
  // Well past the 1000 ms at which BUSY was due.
  modem.advance(5000ms);
  EXPECT_EQ(modem.takeOutput(), "") << "the dial ended without an answer";
  EXPECT_EQ(Exchange(modem, "AT\r", 5000ms), Shown("AT\r\r\nOK\r\n")) << "echo is back on";

  // Online and half-way through a line: both are gone.
  Exchange(modem, "ATDT5551234\r", 6000ms);
  // Due at 6000 + 1000 ms. The CONNECT text is deliberately not taken: the exchange after the drop
  // returns "ATE" alone, so hanging up must discard waiting output too.
  modem.advance(7000ms);
  EXPECT_EQ(modem.state(), ModemState::kOnline);
  modem.dropDtr();
  EXPECT_EQ(Exchange(modem, "ATE", 8000ms), "ATE");
  modem.dropDtr();
  // Had "ATE" survived the drop, the "0" would complete it and bring an OK. Instead "0" is a line
  // without AT, echoed but unanswered.
  EXPECT_EQ(Exchange(modem, "0\rATO\r", 8000ms), Shown("0\rATO\r\r\nNO CARRIER\r\n"));

  // The stored profile is what comes back, not the factory one.
  Exchange(modem, "ATE0&W\r", 9000ms);
  modem.dropDtr();
  EXPECT_EQ(Exchange(modem, "AT\r", 9000ms), Shown("\r\nOK\r\n"));
}

TEST(HayesModem, AnswersTheSameWhateverWayTheBytesAreSplit) {
  // The dialer's whole call: init, dial, escape and hang-up, reset.
  const std::string session =
      "ATM2S11=100L3S6=2S7=30S10=14\rATDT5551234\r+++ATH\rATZ\rATDP5551234\r";
  const DialScript script = Script({kSilent, kBusy});
  HayesModem whole(script);
  const std::string expected = Exchange(whole, session);
  // Spelled out as well, since comparing the two modems alone would pass if both were wrong in the
  // same way.
  EXPECT_EQ(expected, Shown("ATM2S11=100L3S6=2S7=30S10=14\r\r\nOK\r\n"
                            "ATDT5551234\r"
                            "\r\nNO CARRIER\r\n++ATH\r\r\nOK\r\n"
                            "ATZ\r\r\nOK\r\n"
                            "ATDP5551234\r\r\nBUSY\r\n"));
  HayesModem bytewise(script);
  std::string output;
  // Output is drained after every byte, so an echo or answer held back or sent twice at a boundary
  // would change the joined text.
  for (char c : session) output += Exchange(bytewise, std::string(1, c));
  EXPECT_EQ(output, expected);
}

}  // namespace
}  // namespace pivdor::modem
