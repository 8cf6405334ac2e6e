#include "ui/setup/setup_panel_model.h"

#include <gtest/gtest.h>

#include "core/card_code.h"
#include "core/modem_commands.h"
#include "ui/setup/setup_panel_fixture.h"

namespace pivdor {
namespace {

// GoogleTest builds a new object of this class for each test, so what one test does to the panel,
// the store or the recorded calls does not carry over to the next. The fixture is a protected
// base, which lets test bodies and derived suites use its members directly.
class SetupPanelTest : public ::testing::Test, protected testing::PanelFixture {};

TEST_F(SetupPanelTest, FreshPanelHoldsTheDesignedValues) {
  const Settings& s = panel.settings();
  // No port chosen, the line settings at the usual 9600,N,8,1.
  EXPECT_EQ(s.CommPort, kNoChoice);
  EXPECT_EQ(PortSettingsText(s), "9600,N,8,1  ");
  for (int box = 0; box < kCheckBoxCount; ++box) EXPECT_FALSE(s.*CheckSetting(box)) << box;
  for (int box = 0; box < kTextBoxCount; ++box) {
    const std::string expected = box == 3 ? "AT" : box == 11 ? "ATZ" : "";
    EXPECT_EQ(s.*TextSetting(box), expected) << box;
  }
  EXPECT_EQ(s.LocalOption, 2);
  EXPECT_TRUE(panel.dialEnabled());  // no choice counts as a port
}

TEST_F(SetupPanelTest, EnterInTheInitBoxSavesAndCloses) {
  panel.open();
  panel.chooseItem(0, 1);
  type(kInitStringBox, "atdt");
  EXPECT_EQ(panel.key(kKeyEnter), KeyUse::Consumed);
  EXPECT_FALSE(panel.isOpen());
  EXPECT_EQ(modem("InitString"), "ATDT");
  EXPECT_EQ(modem("CommPort"), "1");
}

TEST_F(SetupPanelTest, OkWithNoPortAsksForOneAndSavesNothing) {
  panel.open();
  panel.press(PanelButton::Ok);
  ASSERT_EQ(boxes.shown().size(), 1u);
  EXPECT_EQ(boxes.shown()[0].text, "Please Select a Comm Port");
  EXPECT_EQ(boxes.shown()[0].style, 4160);
  EXPECT_EQ(boxes.shown()[0].title, "No Comm Port...");
  EXPECT_EQ(boxes.shown()[0].beepsBefore, 1);
  EXPECT_TRUE(panel.isOpen());
  // A missing file says more than a missing CommPort line: pressOk returned before SaveSettings,
  // and opening the panel changed no field whose handler writes to the file.
  EXPECT_FALSE(std::filesystem::exists(ini()));
}

TEST_F(SetupPanelTest, PortNoneDisablesTheDialCommandAndAnotherPortEnablesIt) {
  panel.open();
  // Item 0 is a real choice, unlike kNoChoice, so OK accepts and saves it although it turns the
  // dial command off.
  panel.chooseItem(0, 0);
  panel.press(PanelButton::Ok);
  EXPECT_FALSE(panel.isOpen());
  EXPECT_FALSE(panel.dialEnabled());
  // One entry only: setDialEnabled calls the observers when the state flips, not each time a list
  // changes or the panel saves.
  EXPECT_EQ(dialChanges, std::vector<bool>{false});
  EXPECT_EQ(modem("CommPort"), "0");

  panel.open();
  // The handler is the same for every list and reads CommPort, not the list that changed. Port 0
  // is still in force, so the state stays false and no observer is called.
  panel.chooseItem(1, 3);  // another list: the port still says None
  EXPECT_FALSE(panel.dialEnabled());
  panel.chooseItem(0, 2);
  EXPECT_TRUE(panel.dialEnabled());
  EXPECT_EQ(dialChanges, (std::vector<bool>{false, true}));
}

TEST_F(SetupPanelTest, PulseDialTakesTheThreeToneOptionsAway) {
  panel.open();
  // The tone options have to be checked before Pulse Dial, since it disables them and setChecked
  // ignores a disabled box.
  panel.setChecked(kSpeakerOffCheck, true);
  panel.setChecked(kSpeedDialCheck, true);
  ASSERT_EQ(modem("SpeedDialRegister"), "S11=55");
  panel.setChecked(kPulseDialCheck, true);
  for (int box : {kSpeakerOffCheck, kSpeedDialCheck, kVolLowCheck}) {
    EXPECT_FALSE(panel.settings().*CheckSetting(box)) << box;
    EXPECT_FALSE(panel.enabled(box)) << box;
  }
  EXPECT_EQ(modem("PulseDialRegister"), "DP");
  // The rule unchecks through the store, so each box it clears reports a change and the registers
  // are written again from the new record. Vol Low was never checked here and still gets its L3,
  // because a change in the first group of check boxes writes all three tone registers together.
  EXPECT_EQ(modem("SpeakerOffRegister"), "M2");
  EXPECT_EQ(modem("SpeedDialRegister"), "S11=100");
  EXPECT_EQ(modem("VolLowRegister"), "L3");

  panel.setChecked(kSpeakerOffCheck, true);  // disabled: the click does nothing
  EXPECT_FALSE(panel.settings().SpeakerOffCheck);
  panel.setChecked(kPulseDialCheck, false);
  EXPECT_EQ(modem("PulseDialRegister"), "DT");
  EXPECT_TRUE(panel.enabled(kSpeakerOffCheck));
  // Vol Low is free as well, because the Pulse Dial rule had already cleared the Speaker Off
  // setting that would otherwise keep it disabled.
  EXPECT_TRUE(panel.enabled(kVolLowCheck));
}

TEST_F(SetupPanelTest, SpeakerOffIsWrittenAtOnceAndCancelWritesItBack) {
  panel.open();
  panel.chooseItem(0, 1);
  panel.press(PanelButton::Ok);  // a file without the speaker off

  panel.open();
  panel.setChecked(kVolLowCheck, true);
  ASSERT_EQ(modem("VolLowRegister"), "L0");
  panel.setChecked(kSpeakerOffCheck, true);
  EXPECT_EQ(modem("SpeakerOffRegister"), "M0");
  // The rule that unchecks Vol Low runs that box's handler too.
  EXPECT_FALSE(panel.settings().VolumeLowCheck);
  EXPECT_FALSE(panel.enabled(kVolLowCheck));
  EXPECT_EQ(modem("VolLowRegister"), "L3");

  // Cancel has no separate undo for the register lines. The reload turns SpeakerOffCheck from true
  // back to false, and that change runs the check box handler, which writes M2 over the M0 written
  // by the click.
  panel.press(PanelButton::Cancel);
  EXPECT_FALSE(panel.isOpen());
  EXPECT_FALSE(panel.settings().SpeakerOffCheck);
  EXPECT_EQ(modem("SpeakerOffRegister"), "M2");
}

// The file lists the tone options before Pulse Dial: read one by one under
// the rules, they would meet the Pulse Dial just clicked and be unchecked.
TEST_F(SetupPanelTest, CancelAfterPulseDialBringsBackTheStoredToneOptions) {
  panel.open();
  panel.chooseItem(0, 1);
  panel.setChecked(kSpeakerOffCheck, true);
  panel.setChecked(kSpeedDialCheck, true);
  panel.press(PanelButton::Ok);

  panel.open();
  panel.setChecked(kPulseDialCheck, true);
  ASSERT_FALSE(panel.settings().SpeakerOffCheck);
  // While the file is read back, the check box handler still writes the registers but skips the
  // dependency rules. They run once after the load, when Pulse Dial is off again, and so leave the
  // two tone options checked.
  panel.press(PanelButton::Cancel);
  EXPECT_FALSE(panel.settings().RotaryDialCheck);
  EXPECT_TRUE(panel.settings().SpeakerOffCheck);
  EXPECT_TRUE(panel.settings().SpeedDialCheck);
  EXPECT_TRUE(panel.enabled(kSpeakerOffCheck));
  EXPECT_FALSE(panel.enabled(kVolLowCheck));  // the speaker is off again
  EXPECT_EQ(modem("PulseDialRegister"), "DT");
  EXPECT_EQ(modem("SpeakerOffRegister"), "M0");
  EXPECT_EQ(modem("SpeedDialRegister"), "S11=55");
  EXPECT_EQ(modem("VolLowRegister"), "L3");
}

TEST_F(SetupPanelTest, CancelKeepsANewLocalExchangeOption) {
  panel.open();
  panel.chooseItem(0, 1);
  panel.press(PanelButton::Ok);
  panel.open();
  panel.chooseLocalOption(0);
  // The raw bytes are searched because the blank before the number is part of what is checked. The
  // option is written as soon as it is chosen, without OK, so the Cancel below reads back 0 and
  // not the value saved earlier.
  EXPECT_EQ(testing::ReadBytes(ini()).find("LocalOption= 0\r\n") != std::string::npos, true);
  panel.press(PanelButton::Cancel);
  EXPECT_EQ(panel.settings().LocalOption, 0);
}

TEST_F(SetupPanelTest, CancelRereadsTheStoredPositionRedialAndTimerBar) {
  testing::WriteBytes(ini(),
                      "[Pivdor]\r\nMainWindowX=1500\r\nMainWindowY=300\r\nReDialNumber=5551234\r\n"
                      "ReCipient=Bob\r\nTimerPosition=2\r\n");
  store.LoadSettings();
  // Forgets any move recorded during the load above, so that the list checked at the end holds
  // just the one that Cancel causes. Cancel rereads the whole record, including fields that have
  // no control on the panel.
  moves.clear();
  store.set(&Settings::MainWindowX, 4000);  // the keypad window was dragged
  store.set(&Settings::ReDialNumber, "999");
  store.set(&Settings::ReCipient, "Ann");
  store.set(&Settings::TimerPosition, 1);
  panel.open();
  panel.press(PanelButton::Cancel);
  EXPECT_EQ(moves, (std::vector<std::pair<int, int>>{{1500, 300}}));
  EXPECT_EQ(panel.settings().ReDialNumber, "5551234");
  EXPECT_EQ(panel.settings().ReCipient, "Bob");
  EXPECT_EQ(panel.settings().TimerPosition, 2);
}

TEST_F(SetupPanelTest, FunctionKeysPressTheButtons) {
  panel.open();
  EXPECT_EQ(panel.key(kKeyF1), KeyUse::Consumed);
  EXPECT_EQ(helpTopics, std::vector<std::string>{"setup help"});
  EXPECT_TRUE(panel.isOpen());
  EXPECT_EQ(panel.key('A'), KeyUse::PassedOn);
  EXPECT_EQ(panel.key(kKeyF6), KeyUse::Consumed);
  EXPECT_FALSE(panel.isOpen());
  EXPECT_EQ(boxes.shown().size(), 1u);  // Cancel reloads: no file, so the notice
  EXPECT_EQ(boxes.shown()[0].title, "Welcome to Pivdor Pro");
}

// Both texts go in through editText: first the starting text with the caret at its end, then the
// whole text as it stands after the keystroke. The caret counts characters in that second text and
// decides which one is taken away first.
struct CardTyping {
  const char* name;
  std::string before;
  std::string after;  // as the box holds it after the keystroke
  int caret;
  std::string expected;
};

class CardTypingTest : public SetupPanelTest, public ::testing::WithParamInterface<CardTyping> {};

TEST_P(CardTypingTest, OnlyDigitsStay) {
  const CardTyping& c = GetParam();
  // The focus is what sets the card box's limit to 20. Without this call the limit would still be
  // 0, meaning none, and the case with 25 digits would not be cut.
  panel.focus(TextField(kCardBox));
  panel.editText(kCardBox, c.before, static_cast<int>(c.before.size()));
  panel.editText(kCardBox, c.after, c.caret);
  EXPECT_EQ(panel.settings().CardNumber, c.expected);
  EXPECT_EQ(panel.caret(kCardBox), static_cast<int>(c.expected.size()));
}

// For 12x34 with the caret at 3, the x before the caret is erased and the caret jumps to the end,
// giving 1234 and 4. For -4 with the caret at 2, the 4 goes first because the text is still no
// number, then the minus sign, so nothing is left. Characters are removed from the caret backwards
// until only digits remain, not picked out one by one.
INSTANTIATE_TEST_SUITE_P(
    Cases, CardTypingTest,
    ::testing::Values(CardTyping{"LetterAtTheEnd", "12", "12a", 3, "12"},
                      CardTyping{"LetterInTheMiddle", "1234", "12x34", 3, "1234"},
                      CardTyping{"PasteWithLettersAtTheEnd", "", "4445556666ab", 12, "4445556666"},
                      CardTyping{"BlankIsNoDigit", "555", "555 ", 4, "555"},
                      CardTyping{"MinusSign", "", "-4", 2, ""},
                      CardTyping{"LongerThanTheBoxIsCut", "", std::string(25, '7'), 25,
                                 std::string(20, '7')}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SetupPanelTest, ShortCardIsEmptiedWithItsPauseOnLeavingTheBox) {
  panel.open();
  type(kPauseBox, "6");
  // Six digits are one short of kMinCardLength. Leaving the box empties the number, and the
  // dependency rules that run next empty the pause because there is no card. The pause typed
  // earlier lasted until now because leaving its own box does not run those rules.
  typeAndLeave(kCardBox, "123456");
  EXPECT_EQ(panel.settings().CardNumber, "");
  EXPECT_EQ(panel.settings().CreditCardPause, "");
  EXPECT_TRUE(panel.cardBoxVisible());
}

TEST_F(SetupPanelTest, ShortCardConfirmedWithEnterIsNotSaved) {
  panel.open();
  panel.chooseItem(0, 1);
  type(kCardBox, "123456");
  panel.key(kKeyEnter);
  EXPECT_FALSE(panel.isOpen());
  EXPECT_EQ(pivdor("CreditCardNumber"), "");
  EXPECT_EQ(testing::ReadBytes(ini()).find("123456"), std::string::npos);
}

TEST_F(SetupPanelTest, StoredCardHidesBehindTheAsterisksAndSurvivesAReload) {
  panel.open();
  panel.chooseItem(0, 1);
  type(kPauseBox, "6");
  typeAndLeave(kCardBox, "4445556666");
  EXPECT_FALSE(panel.cardBoxVisible());
  panel.press(PanelButton::Ok);
  const std::string file = testing::ReadBytes(ini());
  EXPECT_EQ(file.find("4445556666"), std::string::npos);
  EXPECT_EQ(pivdor("CreditCardNumber"), EncodeCard("4445556666"));

  // Removes the plain number from memory only. Opening the panel then runs the rules, which
  // without a card also empty the encoded form and the pause, so what is found after Cancel must
  // have come from the file.
  store.set(&Settings::CardNumber, "");
  panel.open();
  panel.press(PanelButton::Cancel);
  EXPECT_EQ(panel.settings().CardNumber, "4445556666");
  panel.open();
  EXPECT_FALSE(panel.cardBoxVisible());
  EXPECT_EQ(panel.settings().CreditCardPause, "6");
}

TEST_F(SetupPanelTest, CancelDropsACardTypedWhenNoneIsStored) {
  panel.open();
  panel.chooseItem(0, 1);
  panel.press(PanelButton::Ok);  // a file without a card
  panel.open();
  type(kPauseBox, "6");
  typeAndLeave(kCardBox, "4445556666");
  ASSERT_FALSE(panel.cardBoxVisible());
  panel.press(PanelButton::Cancel);
  EXPECT_EQ(panel.settings().CardNumber, "");
  EXPECT_EQ(panel.settings().CreditCardPause, "");
  panel.open();
  EXPECT_TRUE(panel.cardBoxVisible());
  // The port came back with the reload, so OK does save. An empty entry in the file shows that the
  // typed number was really gone and not just left out of view, since pressOk encodes whatever
  // CardNumber holds.
  panel.press(PanelButton::Ok);
  EXPECT_EQ(pivdor("CreditCardNumber"), "");
}

TEST_F(SetupPanelTest, ErasingTheCardAsksFirst) {
  panel.open();
  typeAndLeave(kCardBox, "4445556666");
  // Entering the box and leaving it again runs the focus-loss rules a second time on the same
  // number. Ten digits pass the length check, so the number stays and remains covered.
  panel.focus(TextField(kCardBox));
  panel.focus(ListField(0));
  ASSERT_FALSE(panel.cardBoxVisible());

  boxes.answerNext(Answer::Cancel);
  // The Cancel answer makes eraseCard return before it edits the record, uncovers the box or moves
  // the focus.
  panel.eraseCard();
  ASSERT_EQ(boxes.shown().size(), 1u);
  EXPECT_EQ(boxes.shown()[0].text, "This Operation Will Erase Current Card Number");
  EXPECT_EQ(boxes.shown()[0].title, "WARNING");
  EXPECT_EQ(boxes.shown()[0].style, 4145);
  EXPECT_EQ(panel.settings().CardNumber, "4445556666");
  EXPECT_FALSE(panel.cardBoxVisible());

  panel.eraseCard();  // OK
  EXPECT_EQ(panel.settings().CardNumber, "");
  EXPECT_EQ(panel.settings().CreditCardNumber, "");
  EXPECT_TRUE(panel.cardBoxVisible());
  EXPECT_EQ(panel.focused(), TextField(kCardBox));
}

struct LeavingCase {
  const char* name;
  int box;
  std::string typed;
  std::string expected;
};

class LeavingTest : public SetupPanelTest, public ::testing::WithParamInterface<LeavingCase> {};

TEST_P(LeavingTest, BoxRulesOnLosingTheFocus) {
  const LeavingCase& c = GetParam();
  panel.open();
  typeAndLeave(kCardBox, "4445556666");  // so that the pause is kept
  typeAndLeave(c.box, c.typed);
  EXPECT_EQ(panel.settings().*TextSetting(c.box), c.expected);
}

// Some limits act while typing and others on leaving. Pause 123 is cut to 12 as it is entered and
// then passes the limit of 14, while 99 fits two characters and becomes 14 only when the focus
// goes. A pause of -4 is not above 14 and stays. In the ControlsDropped case the line break and
// tab vanish but the brackets remain, so the text stays on one line.
INSTANTIATE_TEST_SUITE_P(
    Cases, LeavingTest,
    ::testing::Values(LeavingCase{"PauseCutTo14", kPauseBox, "20", "14"},
                      LeavingCase{"PauseOf99", kPauseBox, "99", "14"},
                      LeavingCase{"Pause14Stays", kPauseBox, "14", "14"},
                      LeavingCase{"NegativePauseStays", kPauseBox, "-4", "-4"},
                      LeavingCase{"PauseTakesTwoCharacters", kPauseBox, "123", "12"},
                      LeavingCase{"EmptyRedial", kRedialBox, "", "1"},
                      LeavingCase{"ZeroRedial", kRedialBox, "0", "1"},
                      LeavingCase{"LettersRedial", kRedialBox, "abc", "1"},
                      LeavingCase{"RedialTakesThree", kRedialBox, "12345", "123"},
                      LeavingCase{"UpperCase", 4, "ab\xe9", "AB\xc9"},
                      LeavingCase{"ResetUpperCased", 11, "atz", "ATZ"},
                      LeavingCase{"ControlsDropped", 10, "Bob\r\n[Pivdor]\tx", "BOB[PIVDOR]X"},
                      LeavingCase{"InitTakes36", 3, std::string(50, 'A'), std::string(36, 'A')}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SetupPanelTest, InitStringOfOneBlankIsEmptied) {
  // The single blank is removed by the change handler, not on leaving the box. The result is an
  // empty text; the designed one does not come back.
  type(kInitStringBox, " ");
  EXPECT_EQ(panel.settings().InitString, "");
}

TEST_F(SetupPanelTest, FocusSetsLengthsAndSelection) {
  EXPECT_EQ(panel.maxLength(kRedialBox), 0);  // not designed
  store.set(&Settings::LongDistanceCarrier, std::string(30, '1'));
  store.set(&Settings::AreaCode, "305");
  panel.focus(TextField(kCarrierBox));
  EXPECT_EQ(panel.selection(kCarrierBox), (TextSelection{0, 20}));
  // Any text box that gains the focus sets the limits of the pause and card boxes, even though the
  // carrier box is the one entered. The redial and flash limits are set only when that very box is
  // entered. The selection above is the smaller of 30 characters and kCarrierSelection, so 20.
  EXPECT_EQ(panel.maxLength(kPauseBox), 2);
  EXPECT_EQ(panel.maxLength(kCardBox), 20);
  EXPECT_EQ(panel.maxLength(kRedialBox), 0);
  panel.focus(TextField(4));
  EXPECT_EQ(panel.selection(4), (TextSelection{0, 3}));
  panel.focus(TextField(kFlashBox));
  EXPECT_EQ(panel.maxLength(kFlashBox), 3);
}

TEST_F(SetupPanelTest, FlashBeepNeedsAFlashInterval) {
  panel.open();
  // The text 00 enables the beep and 0 does not, so the rule goes by the text and not by its
  // numeric value. The box is checked in between so that the second half can show it being
  // unchecked as well as disabled.
  typeAndLeave(kFlashBox, "00");
  EXPECT_TRUE(panel.enabled(kFlashBeepCheck));
  panel.setChecked(kFlashBeepCheck, true);
  typeAndLeave(kFlashBox, "0");
  EXPECT_FALSE(panel.enabled(kFlashBeepCheck));
  EXPECT_FALSE(panel.settings().ReminderBeep);
}

// Each rule with the box it governs: the condition off unchecks and disables it.
struct RuleCase {
  const char* name;
  int box;
  std::function<void(SettingsStore&)> allow;
};

class DependencyRuleTest : public SetupPanelTest, public ::testing::WithParamInterface<RuleCase> {};

TEST_P(DependencyRuleTest, BoxFollowsItsCondition) {
  const RuleCase& c = GetParam();
  c.allow(store);
  // Needed for the conditions held in text boxes: setting a text through the store runs only that
  // box's change handler, which does not run the rules. The same holds for the second call below.
  panel.applyDependencyRules();
  ASSERT_TRUE(panel.enabled(c.box));
  panel.setChecked(c.box, true);
  ASSERT_TRUE(panel.settings().*CheckSetting(c.box));

  // Turns off the conditions of all the cases at once, so one test body serves the whole table.
  store.edit([](Settings& s) {
    s.SpeakerOffCheck = s.TopMost = s.AutoConnect = false;
    s.TimerReminder = s.OutsideAccessCode = "";
  });
  panel.applyDependencyRules();
  EXPECT_FALSE(panel.enabled(c.box));
  EXPECT_FALSE(panel.settings().*CheckSetting(c.box));
}

INSTANTIATE_TEST_SUITE_P(
    Rules, DependencyRuleTest,
    ::testing::Values(RuleCase{"OtherTmNeedsTopMost", kOtherTmCheck,
                               [](SettingsStore& s) { s.set(&Settings::TopMost, true); }},
                      RuleCase{"FlashBeepNeedsFlash", kFlashBeepCheck,
                               [](SettingsStore& s) { s.set(&Settings::TimerReminder, "30"); }},
                      RuleCase{"OutsidePauseNeedsACode", kOutsidePauseCheck,
                               [](SettingsStore& s) { s.set(&Settings::OutsideAccessCode, "9"); }},
                      RuleCase{"AutoTimerNeedsAutoConnect", kAutoTimerCheck,
                               [](SettingsStore& s) { s.set(&Settings::AutoConnect, true); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SetupPanelTest, RulesWithoutACardEmptyTheStoredFormAndPause) {
  // The encoded form is put in place while the plain CardNumber stays empty. The rules go by the
  // plain number, so they treat this as no card and clear both the encoded form and the pause.
  store.edit([](Settings& s) {
    s.CreditCardNumber = EncodeCard("4445556666");
    s.CreditCardPause = "6";
    s.RedialInterval = "-3";
  });
  panel.applyDependencyRules();
  EXPECT_EQ(panel.settings().CreditCardNumber, "");
  EXPECT_EQ(panel.settings().CreditCardPause, "");
  EXPECT_EQ(panel.settings().RedialInterval, "1");
  EXPECT_TRUE(panel.cardBoxVisible());
}

TEST_F(SetupPanelTest, LoadingRunsTheHandlers) {
  testing::WriteBytes(ini(),
                      "[ModemCodes]\r\nCommPort=0\r\nSpeakerOffCheck=1\r\nVolumeLowCheck=1\r\n"
                      "[Pivdor]\r\nLocalOption=1\r\n");
  // A load made directly on the store, unlike one made by Cancel, leaves the rules active, so they
  // run at each check box as it is read.
  store.LoadSettings();
  EXPECT_FALSE(panel.dialEnabled());
  EXPECT_EQ(modem("SpeakerOffRegister"), "M0");
  // Vol Low loaded after Speaker off is taken away at once.
  EXPECT_FALSE(panel.settings().VolumeLowCheck);
  EXPECT_EQ(modem("VolLowRegister"), "L3");
  EXPECT_EQ(pivdor("LocalOption"), "1");
}

TEST_F(SetupPanelTest, OutOfRangeListValuesLeaveTheListsAndOkSavesValidOnes) {
  panel.chooseItem(1, 4);
  testing::WriteBytes(ini(),
                      "[ModemCodes]\r\nCommPort=9\r\nBaudSpeed=-1\r\nParity=x\r\nDataBits=4\r\n"
                      "StopBits=3\r\n[Pivdor]\r\nLocalOption=7\r\nTimerPosition=abc\r\n");
  store.LoadSettings();
  EXPECT_EQ(panel.settings().CommPort, kNoChoice);
  // The 4 was chosen before the load, so the invalid -1 left the list where it was instead of
  // resetting it.
  EXPECT_EQ(panel.settings().BaudSpeed, 4);
  EXPECT_EQ(panel.settings().LocalOption, 2);
  panel.open();
  // CommPort=9 was refused and the record still has no port, so one must be chosen before OK will
  // save. The save then replaces the invalid entries in the file with the values the record holds.
  panel.chooseItem(0, 4);
  panel.press(PanelButton::Ok);
  EXPECT_EQ(modem("CommPort"), "4");
  EXPECT_EQ(modem("BaudSpeed"), "4");
  EXPECT_EQ(modem("DataBits"), "3");
  EXPECT_EQ(pivdor("TimerPosition"), "1");
}

TEST_F(SetupPanelTest, FocusHighlightsItsGroupAndListLabel) {
  panel.focus(ListField(2));
  EXPECT_EQ(panel.highlightedListLabel(), 2);
  EXPECT_EQ(panel.highlightedGroup(), SetupGroup::None);
  panel.focus(TextField(kPauseBox));
  EXPECT_EQ(panel.highlightedListLabel(), -1);
  EXPECT_EQ(panel.highlightedGroup(), SetupGroup::CardCalling);
  panel.focus(OptionField(1));
  EXPECT_EQ(panel.highlightedGroup(), SetupGroup::LocalExchange);
  panel.focus(CheckField(12));
  EXPECT_EQ(panel.highlightedGroup(), SetupGroup::TimerPreferences);
}

// GroupOf depends on the field alone, so no panel is needed. The groups do not follow the index
// order: check box 7 belongs to the timer, 8 and 9 to the access codes, 10 to the card, and 11 to
// the timer again.
TEST(SetupGroups, EveryFieldBelongsWhereItsFrameIs) {
  const std::vector<std::pair<SetupField, SetupGroup>> cases = {
      {CheckField(0), SetupGroup::DialerPreferences},
      {CheckField(6), SetupGroup::DialerPreferences},
      {CheckField(7), SetupGroup::TimerPreferences},
      {CheckField(11), SetupGroup::TimerPreferences},
      {CheckField(13), SetupGroup::TimerPreferences},
      {TextField(0), SetupGroup::TimerPreferences},
      {TextField(1), SetupGroup::TimerPreferences},
      {CheckField(8), SetupGroup::AccessCodes},
      {CheckField(9), SetupGroup::AccessCodes},
      {TextField(4), SetupGroup::AccessCodes},
      {TextField(6), SetupGroup::AccessCodes},
      {CheckField(10), SetupGroup::CardCalling},
      {TextField(7), SetupGroup::CardCalling},
      {TextField(9), SetupGroup::CardCalling},
      {TextField(2), SetupGroup::None},
      {TextField(3), SetupGroup::None},
      {TextField(10), SetupGroup::None},
      {TextField(11), SetupGroup::None},
      {ListField(0), SetupGroup::None},
      {OptionField(2), SetupGroup::LocalExchange},
  };
  for (const auto& [field, group] : cases) {
    // Prints the kind and index so that a failure names its row; the kind is an enum class and has
    // to be cast before it can be streamed.
    EXPECT_EQ(GroupOf(field), group) << static_cast<int>(field.kind) << " " << field.index;
  }
}

// The store's change of each control's setting reaches that control's handler.
TEST_F(SetupPanelTest, StoreChangesNameTheControlThatShowsThem) {
  std::optional<SetupField> seen;
  store.subscribe([&seen](SettingKey key) { seen = PanelFieldOf(key); });
  for (int i = 0; i < kTextBoxCount; ++i) {
    // Seven digits suit every box: the card box's handler removes nothing from them, so no
    // correction follows the change being observed.
    store.set(TextSetting(i), "7777777");
    EXPECT_EQ(seen, TextField(i)) << i;
  }
  for (int i = 0; i < kCheckBoxCount; ++i) {
    seen.reset();
    // The store reports only real changes, so the value is the opposite of the current one. It is
    // read afresh each time because the rules run by an earlier toggle may have unchecked this
    // box.
    store.set(CheckSetting(i), !(panel.settings().*CheckSetting(i)));
    EXPECT_EQ(seen, CheckField(i)) << i;
  }
  for (int i = 0; i < kListCount; ++i) {
    store.set(ListSetting(i), 1);
    EXPECT_EQ(seen, ListField(i)) << i;
  }
  // PanelFieldOf is given the setting's key and not its value, so the option buttons share one
  // field, with index 0, whichever of them is chosen.
  store.set(&Settings::LocalOption, 0);
  EXPECT_EQ(seen, OptionField(0));
}

}  // namespace
}  // namespace pivdor
