// The bar's layout, hints, docking and recipient paste.
#include "ui/timerbar/timer_bar_model.h"

#include <gtest/gtest.h>

#include "core/read_log_lines.h"
#include "platform/sim/sim_keystrokes.h"
#include "tests/support/call_fixture.h"

namespace pivdor {
namespace {

struct BarWindows : TimerBarWindows {
  std::vector<std::string> calls;
  std::vector<int> tops;
  void makeTopMost() override { calls.push_back("topmost"); }
  void moveBarTo(int top) override { tops.push_back(top); }
};

struct Bar : ::testing::Test {
  CallRig rig;
  SimClipboard clipboard;
  SimCapture capture{clipboard};
  BarWindows windows;
  // The other windows through the commands, recorded with the bar's own.
  RecordingHelp help{rig.windows};
  WindowCommands commands{rig.dials, rig.windows, help};
  TimerBarModel bar{rig.ctx,
                    rig.store,
                    rig.calls,
                    rig.dials,
                    commands,
                    windows,
                    {capture, [] { return TestTime(); }},
                    ScreenTwips{9600, 7200}};

  Bar() {
    rig.windows.onRequest = [this](const std::string& what) { windows.calls.push_back(what); };
  }
};

// The expected edges come from the fixed widths: the name field ends at 6820, the LED starts 20
// further on, and the status field starts at 9600 - 285 - 2235 = 7080.
TEST(TimerBarLayout, FitsTheScreenWidth) {
  const TimerBarLayout l = LayOutTimerBar(ScreenTwips{9600, 7200});
  EXPECT_EQ(l.callNameLeft, 4150);
  EXPECT_EQ(l.callNameLeft + l.callNameWidth, 6820);
  EXPECT_EQ(l.ledLeft, 6840);
  EXPECT_EQ(l.statusBarLeft, 7080);
  EXPECT_EQ(l.topBotLeft, 9315);
  EXPECT_EQ(l.height, 320);
  // A screen height above 9000 twips selects the lower bar.
  EXPECT_EQ(LayOutTimerBar(ScreenTwips{15360, 11520}).height, 305);
}

TEST_F(Bar, FocusWritesTheHint) {
  const std::pair<TimerBarControl, const char*> cases[] = {
      {TimerBarControl::ConnectBut, "HANGUP / START TIMER..."},
      {TimerBarControl::CloseBut, "HANGUP / CLOSE TIMER..."},
      {TimerBarControl::LogBut, "LOG CALL NOW..."},
      {TimerBarControl::PasteBut, "PASTE..."},
      {TimerBarControl::HourBox, "OPEN SETUP PANEL..."},
      {TimerBarControl::MinBox, "MEMORY PAD..."},
      {TimerBarControl::SecBox, "LOG VIEWER..."},
      {TimerBarControl::StatusBar, "HELP..."},
      {TimerBarControl::TopBot, "TIMER BAR ON BOTTOM..."},
      {TimerBarControl::CallName, "RECIPIENT / SHOW TIME..."},
  };
  for (const auto& [control, hint] : cases) {
    bar.focus(control);
    EXPECT_EQ(rig.ctx.bar.StatusBar, hint);
  }
  // Seventeen characters, to show that the label keeps the first fifteen.
  rig.ctx.LogNumber = "12345678901234567";
  bar.focus(TimerBarControl::Label1);
  EXPECT_EQ(rig.ctx.bar.StatusBar, "REDIAL NUMBER...");
  EXPECT_EQ(rig.ctx.bar.label1, "123456789012345");
}

// The byte \xe9 is a small e with acute accent in Windows-1252 and \xc9 its capital, so this also
// covers letters outside ASCII.
TEST_F(Bar, RecipientUpperCasedWhenItLosesTheFocus) {
  bar.focus(TimerBarControl::CallName);
  rig.ctx.bar.CallName = "jane doe \xe9";
  // Focus goes to the control that already has it, which must not count as leaving the field.
  bar.focus(TimerBarControl::CallName);
  EXPECT_EQ(rig.ctx.bar.CallName, "jane doe \xe9");
  bar.focus(TimerBarControl::LogBut);
  EXPECT_EQ(rig.ctx.bar.CallName, "JANE DOE \xc9");
}

TEST_F(Bar, ActivationDocksAtTheSavedEdge) {
  rig.store.set(&Settings::TimerPosition, 2);
  bar.activate();
  EXPECT_EQ(bar.top(), 7200 - 320);
  // CurWinPos reads "1" although the saved position is 2, since it holds the code that the next
  // toggle will store.
  EXPECT_EQ(rig.ctx.CurWinPos, "1");
  bar.focus(TimerBarControl::TopBot);
  EXPECT_EQ(rig.ctx.bar.StatusBar, "TIMER BAR ON TOP...");
  // A resize keeps the bar at the bottom; if it toggled, the top would become 0 here.
  bar.resized();
  EXPECT_EQ(bar.top(), 7200 - 320);
  // F5 takes the same path as a click on TopBot: it moves the bar to the top, saves 1 and leaves
  // "2" as the next code.
  bar.key(kKeyF5);
  EXPECT_EQ(bar.top(), 0);
  EXPECT_EQ(rig.store.settings().TimerPosition, 1);
  EXPECT_EQ(rig.ctx.CurWinPos, "2");
}

TEST_F(Bar, PasteAppendsTheOtherProgramsLineOrSelection) {
  using Mode = CaptureService::Mode;
  // The two modes get different texts, so the recipient shows which one a paste asked for.
  capture.setCaptured(Mode::SelectLineFirst, "acme corp");
  capture.setCaptured(Mode::CopySelection, "widget");
  bar.click(TimerBarControl::PasteBut);
  EXPECT_EQ(rig.ctx.bar.CallName, "ACME CORP ");

  // Arms selection mode for the next paste; the checks after that click show both icon and mode
  // back at line.
  bar.rightPressPaste();
  EXPECT_EQ(rig.ctx.bar.PasteIcon, kIconPasteSelection);
  bar.click(TimerBarControl::PasteBut);
  EXPECT_EQ(rig.ctx.bar.CallName, "ACME CORP WIDGET ");
  EXPECT_EQ(rig.ctx.bar.PasteIcon, kIconPasteLine);
  EXPECT_EQ(bar.pasteMode(), PasteMode::Line);
  // The caret goes back to the start of the other program's line.
  EXPECT_EQ(capture.requests(), (std::vector<Mode>{Mode::SelectLineFirst, Mode::CopySelection}));
  EXPECT_EQ(capture.carets(),
            std::vector<CaptureService::CaretTo>(2, CaptureService::CaretTo::Home));

  // Nothing captured: only the blank.
  capture.setCaptured(Mode::SelectLineFirst, "");
  bar.click(TimerBarControl::PasteBut);
  // Two blanks at the end: one from the earlier paste and one appended to the empty capture.
  EXPECT_EQ(rig.ctx.bar.CallName, "ACME CORP WIDGET  ");
}

// A whole page highlighted in the other program, pasted twice: the field
// keeps what it can hold, and the logged entry is still a line the viewer reads.
TEST_F(Bar, APasteStopsWhereTheFieldEnds) {
  // Longer than the 32767 limit by itself, so the first paste is cut and the second starts from a
  // full field and must leave it unchanged.
  capture.setCaptured(CaptureService::Mode::SelectLineFirst, std::string(40000, 'x'));
  bar.click(TimerBarControl::PasteBut);
  bar.click(TimerBarControl::PasteBut);
  EXPECT_EQ(rig.ctx.bar.CallName, std::string(kCallNameLongest, 'X'));
  rig.calls.pressLog();
  const LogReadResult read = ReadLogLines(rig.logFile);
  // Complete with a single line shows that the reader accepts an entry made from a recipient of
  // the greatest length.
  EXPECT_EQ(read.end, LogReadEnd::Complete);
  EXPECT_EQ(read.lines.size(), 1u);
}

// No paste happens between the presses, so the return to line mode comes from the second press
// alone.
TEST_F(Bar, RightPressTwiceReturnsToLineMode) {
  bar.rightPressPaste();
  bar.rightPressPaste();
  EXPECT_EQ(rig.ctx.bar.PasteIcon, kIconPasteLine);
  EXPECT_EQ(bar.pasteMode(), PasteMode::Line);
}

TEST_F(Bar, NoPasteAfterEnterUntilAnotherKey) {
  // Enter logs the call and stays the last key, so the click that follows must not reach the
  // capture service.
  bar.key(kKeyEnter);
  bar.click(TimerBarControl::PasteBut);
  EXPECT_TRUE(capture.requests().empty());
  // The bar has no use for 'A', yet the key replaces Enter as the last one and lets the next click
  // paste.
  bar.key('A');
  bar.click(TimerBarControl::PasteBut);
  EXPECT_EQ(capture.requests().size(), 1u);
}

TEST_F(Bar, ClicksAndKeysOpenWhatTheySay) {
  bar.click(TimerBarControl::HourBox);
  bar.click(TimerBarControl::MinBox);
  bar.click(TimerBarControl::SecBox);
  bar.click(TimerBarControl::StatusBar);
  bar.key(kKeyF1);
  bar.key(kKeyF2);
  bar.key(kKeyF3);
  bar.key(kKeyF7);
  bar.key(kKeyF9);
  EXPECT_EQ(windows.calls,
            (std::vector<std::string>{"set up", "pad", "log", "help timer", "help timer", "pad",
                                      "log", "main", "next call mode"}));
  bar.click(TimerBarControl::CallName);
  EXPECT_EQ(rig.ctx.bar.StatusBar, "02:41:07 PM");
  EXPECT_FALSE(bar.key('A'));
}

}  // namespace
}  // namespace pivdor
