/*
 * Drives KeypadModel through its public calls and checks what a view would read back, the shared
 * call context, and the ordered log of outgoing calls in rig.calls. Each test builds its own
 * KeypadRig, which supplies a settings store, a simulated window, capture and clipboard, and
 * recorded message boxes. In the log, "dial ma" marks a number from the entry field, "dial oa" a
 * captured one and "dial mp" one whose source is the memory pad. The tests about saving also look
 * at the settings file on disk.
 */
#include "ui/main/keypad_model.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/profile_file.h"
#include "ui/main/keypad_fixture.h"
#include "ui/main/keypad_layout.h"

namespace pivdor {
namespace {

using Strings = std::vector<std::string>;

TEST(KeypadModelTest, StartsCollapsedWithTheTitleAndTheHilightPicture) {
  KeypadRig rig;
  EXPECT_FALSE(rig.model.expanded());
  EXPECT_EQ(rig.model.caption(), "Pivdor Pro");
  EXPECT_EQ(rig.model.callModeIcon(), 3);
  EXPECT_EQ(rig.model.helpButtonIcon(), 0);
  EXPECT_EQ(rig.model.windowHeight(), 982);
  EXPECT_EQ(rig.model.helpCaption(), "....&Main");

  // Changing the setting does not touch the picture by itself; reset() reads it again, and the
  // capture mode in the context follows the picture.
  rig.store.set(&Settings::HilightMode, true);
  rig.model.reset();
  EXPECT_EQ(rig.model.helpButtonIcon(), 1);
  EXPECT_EQ(rig.ctx.captureMode, CaptureMode::SelectLine);
}

TEST(KeypadModelTest, WindowHeightsByKeypadAndScreen) {
  struct Case {
    Keypad keypad;
    int screenHeight;
    int height;
  };
  // The taller heights need a screen strictly taller than 9000 twips: 9000 still gives 982, while
  // 9015, one pixel of 15 twips more, gives 1045.
  for (const Case c : {Case{Keypad::Collapsed, 7200, 982}, Case{Keypad::Expanded, 7200, 3650},
                       Case{Keypad::Collapsed, 9000, 982}, Case{Keypad::Expanded, 9000, 3650},
                       Case{Keypad::Collapsed, 9015, 1045}, Case{Keypad::Expanded, 11520, 3725}}) {
    EXPECT_EQ(MainWindowHeight(c.keypad, ScreenTwips{12000, c.screenHeight}), c.height)
        << c.screenHeight;
  }
}

TEST(KeypadModelTest, ExpandingFillsTheFieldAndCollapsingResetsCaptionAndPictures) {
  // At 11520 twips this screen is above the 9000 limit, so the heights expected below are the tall
  // pair, 3725 and 1045.
  KeypadRig rig(ScreenTwips{15360, 11520});
  rig.store.set(&Settings::KeyPadNumber, "1-800-555");
  rig.store.set(&Settings::HilightMode, true);
  rig.model.reset();
  rig.model.choose(MenuItem::MKpad);
  EXPECT_TRUE(rig.model.expanded());
  EXPECT_EQ(rig.model.windowHeight(), 3725);
  EXPECT_EQ(rig.model.helpButtonIcon(), 2);
  EXPECT_EQ(rig.model.focused(), KeypadControl::QuickEntry);
  EXPECT_EQ(rig.model.caption(), "KeyPad");
  // Nine characters with caret and anchor both at 9: the number is filled in after the field is
  // focused, so nothing is left selected.
  EXPECT_EQ(rig.model.entry(), (EntryField{"1-800-555", 9, 9}));

  // Two steps from KeyPad, through Local to CCard, so that the collapse has a changed caption and
  // picture to undo.
  rig.model.nextCallMode();
  rig.model.nextCallMode();
  ASSERT_EQ(rig.model.caption(), "CCard");
  rig.model.choose(MenuItem::MKpad);
  EXPECT_FALSE(rig.model.expanded());
  EXPECT_EQ(rig.model.windowHeight(), 1045);
  EXPECT_EQ(rig.model.caption(), "Pivdor Pro");
  EXPECT_EQ(rig.model.callModeIcon(), 3);
  // The picture comes from HilightMode, which is on here; with it off the collapse would show 0.
  EXPECT_EQ(rig.model.helpButtonIcon(), 1);
  EXPECT_NE(rig.model.focused(), KeypadControl::QuickEntry);
}

TEST(KeypadModelTest, CaptureButtonTogglesUntilTheNextCollapse) {
  KeypadRig rig;
  rig.model.pressHelpButton();
  EXPECT_EQ(rig.model.helpButtonIcon(), 1);
  EXPECT_EQ(rig.ctx.captureMode, CaptureMode::SelectLine);
  rig.model.pressHelpButton();
  EXPECT_EQ(rig.model.helpButtonIcon(), 0);
  // The third press leaves the picture at 1, unlike the setting's 0. The 0 expected after closing
  // therefore shows that the setting was read again and the earlier choice not restored.
  rig.model.pressHelpButton();

  rig.model.choose(MenuItem::MKpad);
  ASSERT_EQ(rig.model.helpButtonIcon(), 2);
  rig.model.pressHelpButton();  // closes the keypad: the setting's picture again
  EXPECT_FALSE(rig.model.expanded());
  EXPECT_EQ(rig.model.helpButtonIcon(), 0);
  // The button changes the mode for the moment and does not write the setting.
  EXPECT_FALSE(rig.store.settings().HilightMode);
}

TEST(KeypadModelTest, CallModeCycleWritesTheStatusWhetherTheBarIsShownOrNot) {
  struct Row {
    CallMode from;
    Keypad keypad;
    const char* caption;
    int icon;
    const char* status;
  };
  // CCard appears twice because the keypad state decides its successor: KeyPad when expanded, the
  // program title when collapsed. Both show picture 3 and the same status.
  const Row rows[] = {
      {CallMode::ProductTitle, Keypad::Collapsed, "Local", 4, "LOCAL EXCHANGE OPTIONS"},
      {CallMode::KeyPad, Keypad::Expanded, "Local", 4, "LOCAL EXCHANGE OPTIONS"},
      {CallMode::Local, Keypad::Expanded, "CCard", 5, "CALLING CARD CALL..."},
      {CallMode::CCard, Keypad::Expanded, "KeyPad", 3, "AS IS OR LONG DISTANCE.."},
      {CallMode::CCard, Keypad::Collapsed, "Pivdor Pro", 3, "AS IS OR LONG DISTANCE.."},
  };
  for (const Row& row : rows) {
    KeypadRig rig;
    // Expanding sets the call mode to KeyPad, so it has to come before the row's starting mode is
    // put into the context.
    if (row.keypad == Keypad::Expanded) rig.model.choose(MenuItem::MKpad);
    rig.ctx.callMode = row.from;
    rig.ctx.bar.Visible = false;
    rig.calls.clear();
    rig.model.pressCallModeBut();
    EXPECT_EQ(rig.model.caption(), row.caption) << row.caption;
    EXPECT_EQ(rig.model.callModeIcon(), row.icon) << row.caption;
    EXPECT_EQ(rig.ctx.bar.StatusBar, row.status);
    // The log entry carries the status text, which shows that the hook ran once and after the text
    // was written, even with the bar hidden.
    EXPECT_EQ(rig.calls, Strings{std::string("bar ") + row.status});
  }
}

TEST(KeypadModelTest, FieldFocusReturnsTheCaptionToKeyPadButKeepsTheModePicture) {
  KeypadRig rig;
  rig.model.choose(MenuItem::MKpad);
  rig.model.pressCallModeBut();  // the click takes the focus to the button
  ASSERT_EQ(rig.model.caption(), "Local");
  // Pressing a keypad key draws it but does not move the focus, so the caption stays "Local". The
  // release gives the field the focus, and with it the KeyPad mode.
  rig.model.keyDown(5);
  EXPECT_TRUE(rig.model.keyPressed(5));
  EXPECT_EQ(rig.model.caption(), "Local");
  rig.model.keyUp(5);
  EXPECT_FALSE(rig.model.keyPressed(5));
  EXPECT_EQ(rig.model.caption(), "KeyPad");
  // The caption is back to "KeyPad" while the picture still shows Local's 4: focusing the field
  // changes the mode and not the icon.
  EXPECT_EQ(rig.model.callModeIcon(), 4);
  EXPECT_EQ(rig.model.entry().text, "5");

  rig.model.entryEdited("555", 1, 1);
  // The focus has to leave the field first, as focusing the control that already has it does
  // nothing and would keep the caret at 1.
  rig.model.focus(KeypadControl::BackButton);
  rig.model.focus(KeypadControl::QuickEntry);
  EXPECT_EQ(rig.model.entry(), (EntryField{"555", 3, 0}));  // all of it selected

  // F9 in the field leaves the focus there: the mode survives the next key.
  rig.model.windowKey(kKeyF9);
  // The field already has the focus, so the release does not go through the focus change that
  // would reset the mode to KeyPad.
  rig.model.keyUp(1);
  EXPECT_EQ(rig.model.caption(), "Local");
}

TEST(KeypadModelTest, KeypadKeysBackAndClearWorkAtTheEndWhateverTheCaret) {
  KeypadRig rig;
  rig.model.choose(MenuItem::MKpad);
  // With the caret after the "1", key 0 still gives "1230". Then "12" is selected, and key 7
  // neither replaces it nor goes in there: the result is "12307".
  rig.model.entryEdited("123", 1, 1);
  rig.model.keyUp(0);
  rig.model.entryEdited(rig.model.entry().text, 0, 2);
  rig.model.keyUp(7);
  EXPECT_EQ(rig.model.entry(), (EntryField{"12307", 5, 5}));
  rig.model.entryEdited(rig.model.entry().text, 1, 1);
  // Back takes the last digit, the 7, although the caret stands after the first.
  rig.model.pressBackButton();
  EXPECT_EQ(rig.model.entry(), (EntryField{"1230", 4, 4}));
  EXPECT_EQ(rig.model.focused(), KeypadControl::QuickEntry);
  rig.model.pressClrKey();
  EXPECT_EQ(rig.model.entry(), EntryField{});
  EXPECT_EQ(rig.model.focused(), KeypadControl::QuickEntry);
  EXPECT_EQ(rig.model.caption(), "KeyPad");
}

TEST(KeypadModelTest, DigitKeysInTheFieldPressTheirPanelOnEitherRow) {
  KeypadRig rig;
  rig.model.choose(MenuItem::MKpad);
  // 51 is the 3 of the main row and 104 the 8 of the numeric pad; both rows lead to the same ten
  // keys.
  rig.model.entryKeyDown(48 + 3);
  rig.model.entryKeyDown(96 + 8);
  rig.model.entryKeyDown(65);  // A: no panel
  for (int d = 0; d < 10; ++d) EXPECT_EQ(rig.model.keyPressed(d), d == 3 || d == 8) << d;
  rig.model.entryKeyUp(51);
  EXPECT_FALSE(rig.model.keyPressed(3));
  rig.model.focus(KeypadControl::DialButton);  // its key up would go elsewhere
  EXPECT_FALSE(rig.model.keyPressed(8));
}

TEST(KeypadModelTest, DialsTheFieldExpandedAndACaptureCollapsed) {
  KeypadRig rig;
  rig.model.choose(MenuItem::MKpad);
  // The letters come out as keypad digits whatever their case: c and A give 2, each L gives 5, so
  // 5552255 is dialled.
  for (char c : std::string("555cALL")) rig.model.entryCharacter(c);
  rig.model.entryKeyDown(13);
  EXPECT_EQ(rig.calls, Strings{"dial ma 5552255"});

  // The keypad is expanded, so the first press closes it and brings back picture 0; the second
  // switches to 1.
  rig.model.pressHelpButton();
  rig.model.pressHelpButton();  // select the line first
  rig.capture.setCaptured(CaptureService::Mode::SelectLineFirst, "Call 555-1234 today");
  rig.calls.clear();
  rig.model.pressDialButton();
  // The surrounding words are dropped from the captured line, leaving the seven digits.
  EXPECT_EQ(rig.calls, Strings{"dial oa 5551234"});
  EXPECT_EQ(rig.capture.requests(), std::vector{CaptureService::Mode::SelectLineFirst});
}

TEST(KeypadModelTest, TheDialShortcutCapturesWhicheverKeypadIsShown) {
  KeypadRig rig;
  rig.capture.setCaptured(CaptureService::Mode::CopySelection, "555-9876");
  rig.capture.setCaptured(CaptureService::Mode::SelectLineFirst, "Call 555-4321 now");
  rig.model.dialSelection();
  rig.model.pressHelpButton();  // select the line first
  // Expanding replaces the picture with the close one, but the capture mode in the context stays
  // at the line. The second request below depends on that.
  rig.model.choose(MenuItem::MKpad);
  for (char c : std::string("5551234")) rig.model.entryCharacter(c);
  rig.model.dialSelection();  // the field's number is not what the user pointed at
  EXPECT_EQ(rig.calls, (Strings{"dial oa 5559876", "dial oa 5554321"}));
  EXPECT_TRUE(rig.model.expanded());
  EXPECT_EQ(rig.capture.requests(), (std::vector{CaptureService::Mode::CopySelection,
                                                 CaptureService::Mode::SelectLineFirst}));
  EXPECT_EQ(rig.capture.carets(),
            (std::vector{CaptureService::CaretTo::End, CaptureService::CaretTo::End}));
}

TEST(KeypadModelTest, CaptureWithOtherTopAppsLeavesTheWindowOnTop) {
  KeypadRig rig;
  rig.store.set(&Settings::OtherTopApps, true);
  // No capture result is set up, so the number comes from the text already on the clipboard.
  rig.clipboard.setText("555 1234");
  rig.model.choose(MenuItem::MDial);
  EXPECT_EQ(rig.calls, Strings{"dial oa 5551234"});
  EXPECT_EQ(rig.capture.requests(), std::vector{CaptureService::Mode::CopySelection});
  EXPECT_EQ(rig.window.repaints(), 1);  // dropped from the top band first
  EXPECT_TRUE(rig.window.topMost());
}

TEST(KeypadModelTest, OperatorDialsWithTheSourceLeftAsItWas) {
  KeypadRig rig;
  rig.model.choose(MenuItem::MKpad);
  // Set after expanding and before the press, so that the "mp" in the log can come only from the
  // source the context held.
  rig.ctx.dial.source = NumberSource::MemoryPad;
  rig.model.pressOperBut();
  EXPECT_EQ(rig.calls, Strings{"dial mp 0 for ' '"});
  EXPECT_EQ(rig.model.focused(), KeypadControl::QuickEntry);
}

TEST(KeypadModelTest, NothingDialsOrChangesWhileThePortIsNone) {
  KeypadRig rig;
  // A number and source as if a call were on the bar, to show that refused attempts leave both
  // untouched.
  rig.ctx.dial = DialShown{"5551234", NumberSource::MemoryPad};
  rig.model.setDialEnabled(false);
  EXPECT_FALSE(rig.model.menuEnabled(MenuItem::MDial));
  rig.model.pressDialButton();  // collapsed: no capture either
  rig.model.choose(MenuItem::MDial);
  rig.model.dialSelection();
  rig.model.choose(MenuItem::MKpad);
  // Typing still works while the port is "None"; Enter in the next step is what must do nothing.
  rig.model.entryCharacter('9');
  rig.model.entryKeyDown(13);
  rig.model.pressOperBut();
  EXPECT_TRUE(rig.calls.empty());
  EXPECT_TRUE(rig.capture.requests().empty());
  EXPECT_EQ(rig.ctx.dial.DialNum, "5551234");
  EXPECT_EQ(rig.ctx.dial.source, NumberSource::MemoryPad);

  rig.model.setDialEnabled(true);
  rig.model.choose(MenuItem::MDial);
  EXPECT_EQ(rig.calls, Strings{"dial ma NV"});  // the "9" typed, too short a number
}

TEST(KeypadModelTest, MenusOfWindowsNotThereAreDisabledAndDoNothing) {
  KeypadRig rig;
  // The rig offers no memory pad or log viewer and its About hook is empty. Choosing each item
  // anyway shows that choose() itself refuses disabled items.
  for (MenuItem item : {MenuItem::MPad, MenuItem::MLog, MenuItem::About}) {
    EXPECT_FALSE(rig.model.menuEnabled(item));
    rig.model.choose(item);
  }
  EXPECT_TRUE(rig.calls.empty());
  rig.model.choose(MenuItem::MSetp);
  rig.model.choose(MenuItem::RDSNUM);
  rig.model.windowKey(kKeyF7);
  EXPECT_EQ(rig.calls, (Strings{"set up", "dial st 5559999 for 'STORED'", "bar to front"}));
}

TEST(KeypadModelTest, HelpFollowsTheKeypadAndRefreshesItsCaption) {
  KeypadRig rig;
  // F1 with the keypad collapsed asks for the main window's topic, the first of the two keywords
  // expected at the end.
  rig.model.windowKey(kKeyF1);
  rig.model.choose(MenuItem::MKpad);
  EXPECT_EQ(rig.model.helpCaption(), "....&Main");  // not refreshed yet
  rig.model.openHelpMenu();
  EXPECT_EQ(rig.model.helpCaption(), "....&Keypad");
  rig.model.choose(MenuItem::Helpt);
  EXPECT_EQ(rig.help.keywords(), (Strings{"main window", "keypad help"}));
}

TEST(KeypadModelTest, TopMostOnActivationAndResizeFollowsTheSetting) {
  KeypadRig rig;
  rig.model.activated();
  EXPECT_FALSE(rig.window.topMost());
  EXPECT_EQ(rig.window.repaints(), 1);  // ClearTopMost repaints first
  rig.model.resized();
  EXPECT_FALSE(rig.window.topMost());

  rig.store.set(&Settings::TopMost, true);
  rig.model.activated();
  EXPECT_TRUE(rig.window.topMost());
  // Taken out of the band by hand, so that the check after resized() sees the resize put it back
  // and not the activation before.
  rig.window.setTopMost(false);
  rig.model.resized();
  EXPECT_TRUE(rig.window.topMost());
}

TEST(KeypadModelTest, OnlySavePositionStoresThePlace) {
  KeypadRig rig;
  rig.model.savePosition();
  rig.window.moveTo(4000, 3000);  // moved, not saved
  // Closing saves the settings, yet the place written must stay the one stored before the move,
  // 1200 and 900.
  rig.model.close(CloseReason::User);

  SimMessageBoxes boxes;
  SettingsStore fresh(AppDirectory(rig.dir.path()), boxes);
  // Loading hands the stored place to the main window through this interface. The override passes
  // it to a second simulated window, where it can be compared.
  struct ReopenedWindows : CallWindows {
    void moveMainWindow(int left, int top) override { reopened.moveTo(left, top); }
    SimWindow reopened;
  } windows;
  SimWindow& reopened = windows.reopened;
  fresh.setWindows(windows);
  fresh.LoadSettings();
  EXPECT_EQ(reopened.geometry().left, 1200);
  EXPECT_EQ(reopened.geometry().top, 900);
  EXPECT_TRUE(boxes.shown().empty());
}

TEST(KeypadModelTest, ClosingAsksThenSavesThenEndsOnceAndASignalDoesNotAsk) {
  KeypadRig rig;
  rig.store.set(&Settings::KeyPadName, "Home");
  rig.model.close(CloseReason::User);
  rig.model.close(CloseReason::User);
  // Three requests in a row, the last by signal, must leave one question and one end in the log.
  rig.model.close(CloseReason::Signal);
  EXPECT_EQ(rig.calls, (Strings{"ask", "end"}));
  EXPECT_EQ(ReadIniString("Pivdor", "KeyPadName", rig.store.path()), "Home");

  KeypadRig signalled;
  signalled.model.close(CloseReason::Signal);
  EXPECT_EQ(signalled.calls, Strings{"end"});
  EXPECT_TRUE(std::filesystem::exists(signalled.store.path()));
}

TEST(KeypadModelTest, ASignalDuringTheExitQuestionEndsTheProgramOnce) {
  KeypadRig rig;
  KeypadServices services = rig.services();
  // The hook has to exist before the model that it closes, so it reaches the model through this
  // pointer, filled in before close() runs.
  KeypadModel* self = nullptr;
  services.askBeforeExit = [&] {
    rig.calls.push_back("ask");
    self->close(CloseReason::Signal);
  };
  KeypadModel model(rig.ctx, rig.store, rig.commands, services, ScreenTwips{});
  self = &model;
  model.close(CloseReason::User);
  // The signal's close saves and ends inside the question; when the question returns, the outer
  // close finds the model closed and adds no second "end".
  EXPECT_EQ(rig.calls, (Strings{"ask", "end"}));
}

// A settings file that cannot be replaced (a directory in its place): Save
// Position and the save at the end say so, naming the file; the program
// still ends, and when it ends on a signal the message goes to standard
// error, as no box could be answered.
TEST(KeypadModelTest, FailedSavesAreToldAndTheProgramStillEnds) {
  // A fresh rig for each reason, as a model closes once. Save Position reports by message box in
  // both rounds; the reason changes only how the failed save at the end is told.
  for (CloseReason reason : {CloseReason::User, CloseReason::Signal}) {
    KeypadRig rig;
    std::filesystem::create_directory(rig.store.path());
    rig.model.savePosition();
    // An assertion that stops the test, since the next lines index the first message.
    ASSERT_EQ(rig.boxes.shown().size(), 1u);
    // A result of 0 from rfind searching at position 0 means that the text begins with these
    // words.
    EXPECT_EQ(rig.boxes.shown()[0].text.rfind("The position was not saved to\r", 0), 0u);
    EXPECT_NE(rig.boxes.shown()[0].text.find("PIVDORPR.INI"), std::string::npos);

    ::testing::internal::CaptureStderr();
    rig.model.close(reason);
    const std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(rig.calls.back(), "end");
    if (reason == CloseReason::User) {
      ASSERT_EQ(rig.boxes.shown().size(), 2u);
      EXPECT_EQ(rig.boxes.shown()[1].text.rfind("The settings were not saved to\r", 0), 0u);
      EXPECT_EQ(rig.boxes.shown()[1].title, "Pivdor Error...");
      EXPECT_EQ(err, "");
    } else {
      // The count stays at the one message from Save Position, so the signalled close opened no
      // box.
      EXPECT_EQ(rig.boxes.shown().size(), 1u);
      EXPECT_NE(err.find("The settings were not saved to"), std::string::npos) << err;
      EXPECT_NE(err.find("PIVDORPR.INI"), std::string::npos) << err;
    }
  }
}

}  // namespace
}  // namespace pivdor
