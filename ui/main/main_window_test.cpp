/*
 * Drives a real MainWindow with simulated keys and mouse clicks and checks both the widgets and
 * the model behind them. Tests on MainWindowTest start with an active, collapsed window over a
 * KeypadRig and call expand() when they need the keypad panel. The closing tests use ClosingRig
 * instead, which joins the model to the call handling and the settings store. The expected pixel
 * places hold at 96 dpi, where 15 twips make one pixel.
 */
#include "ui/main/main_window.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>
#include <memory>
#include <string>
#include <vector>

#include "core/profile_file.h"
#include "platform/sim/sim_message_boxes.h"
#include "tests/support/call_fixture.h"
#include "ui/common/icon_set_view.h"
#include "ui/main/keypad_fixture.h"
#include "ui/main/keypad_key_view.h"
#include "ui/main/keypad_layout.h"

namespace pivdor {
namespace {

using Strings = std::vector<std::string>;

class MainWindowTest : public ::testing::Test {
 protected:
  void SetUp() override { open(); }

  void open() {
    window = std::make_unique<MainWindow>(rig.model);
    window->show();
    window->activateWindow();
    // Key presses go to the focus widget, and there is none until the window is active. A failure
    // here, inside SetUp(), keeps the test body from running.
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
  }

  // control() builds the keypad panel if need be, so this works on a collapsed window too. The
  // cast relies on the quick entry being a QLineEdit.
  QLineEdit* entry() const {
    return static_cast<QLineEdit*>(window->control(KeypadControl::QuickEntry));
  }
  QPushButton* button(KeypadControl c) const {
    return static_cast<QPushButton*>(window->control(c));
  }
  // Sends the key where a real keyboard would, to the focused widget, or to the window when
  // nothing has the focus. Shortcuts such as F5 are still tried first.
  void press(int key, Qt::KeyboardModifiers mods = Qt::NoModifier) {
    QWidget* target = QApplication::focusWidget();
    QTest::keyClick(target != nullptr ? target : window.get(), static_cast<Qt::Key>(key), mods);
  }
  // An ASSERT in a helper leaves only the helper, so after a failure here the calling test still
  // runs on.
  void expand() {
    press(Qt::Key_F5);
    ASSERT_TRUE(rig.model.expanded());
    ASSERT_TRUE(entry()->hasFocus());
  }
  // The field with `text`, the caret at `caret`, as the user leaves it.
  void fieldHolds(const char* text, int caret) {
    entry()->setText(QString::fromLatin1(text));
    // setText() does not emit textEdited(), so the helper does it to make the model hear of the
    // text. The caret is set afterwards because setText() moves it to the end.
    emit entry()->textEdited(entry()->text());
    entry()->setCursorPosition(caret);
    ASSERT_EQ(rig.model.entry(), (EntryField{text, caret, caret}));
  }
  // Focus into the field from another control, as a Tab or a click does.
  void focusFieldFromOutside() {
    // A widget that already has the focus gets no new focus event, so the focus must go elsewhere
    // first.
    button(KeypadControl::ClrKey)->setFocus(Qt::OtherFocusReason);
    entry()->setFocus(Qt::OtherFocusReason);
  }
  QString title() const { return window->windowTitle(); }

  // Declared before the window, and so destroyed after it: the window's destructor still calls the
  // model.
  KeypadRig rig;
  std::unique_ptr<MainWindow> window;
};

TEST_F(MainWindowTest, ControlsSitAtTheirDesignedPlaces) {
  EXPECT_EQ(title(), "Pivdor Pro");
  EXPECT_EQ(window->minimumSize(), window->maximumSize());  // fixed border
  EXPECT_EQ(window->centralWidget()->width(), 100);
  EXPECT_EQ(window->centralWidget()->height(), 25);
  // The three buttons share a one-pixel column at each joint: the first covers x 0 to 39, the
  // second starts at 39 and the third at 69, and together they fill the 100 pixels.
  EXPECT_EQ(button(KeypadControl::DialButton)->geometry(), QRect(0, 0, 40, 25));
  EXPECT_EQ(button(KeypadControl::HelpButton)->geometry(), QRect(39, 0, 31, 25));
  EXPECT_EQ(button(KeypadControl::CallModeBut)->geometry(), QRect(69, 0, 31, 25));
  // keypadPanel() builds the panel at this point, so this also checks that a panel built while
  // collapsed stays hidden.
  EXPECT_FALSE(window->keypadPanel()->isVisible());
  EXPECT_FALSE(window->dialNumLabel()->isVisible());

  expand();
  EXPECT_EQ(window->centralWidget()->height(), 203);
  EXPECT_EQ(window->height(), window->centralWidget()->height() + window->menuBar()->height());
  // The panel is wider than the client: it covers x -2 to 100, while the client ends at 99, so its
  // left and right edges are cut off.
  EXPECT_EQ(window->keypadPanel()->geometry(), QRect(-2, 26, 103, 158));
  EXPECT_EQ(entry()->maxLength(), 40);
  EXPECT_FALSE(entry()->hasFrame());
  // Adds up the field's place in its frame and the frame's place in the panel.
  EXPECT_EQ(entry()->mapTo(window->keypadPanel(), QPoint(0, 0)), QPoint(5, 4));
  // Keys are 32 x 28 and touch: columns start at 4, 36 and 68, rows at 24, 52, 80 and 108. The 0
  // stands in the last column of the fourth row.
  const struct {
    int digit;
    QPoint place;
  } keys[] = {{1, {4, 24}},  {2, {36, 24}}, {3, {68, 24}}, {4, {4, 52}},  {5, {36, 52}},
              {6, {68, 52}}, {7, {4, 80}},  {8, {36, 80}}, {9, {68, 80}}, {0, {68, 108}}};
  for (const auto& k : keys) {
    EXPECT_EQ(window->key(k.digit)->geometry(), QRect(k.place, QSize(32, 28))) << k.digit;
  }
  EXPECT_EQ(button(KeypadControl::OperBut)->text(), "&Operator");
  EXPECT_EQ(button(KeypadControl::BackButton)->text(), "&Back");
  EXPECT_EQ(button(KeypadControl::ClrKey)->text(), "C&lear");
  EXPECT_EQ(button(KeypadControl::ClrKey)->geometry(), QRect(52, 136, 48, 20));
}

// On a screen taller than 9000 twips the collapsed client is 30 px high,
// which is also a new widget's default height: the window must still take it.
TEST(MainWindowTallScreen, TakesItsHeightWhenItEqualsTheDefault) {
  // At 15 twips a pixel this is a screen of 1024 x 768, and 11520 is above the 9000 limit. The
  // fixture is not used because its rig has the default screen.
  KeypadRig rig(ScreenTwips{15360, 11520});
  MainWindow window(rig.model);
  window.show();
  EXPECT_EQ(window.centralWidget()->height(), 30);
  // The menu bar lies outside the client, so the window is taller by its height.
  EXPECT_EQ(window.minimumHeight(), 30 + window.menuBar()->height());
  EXPECT_EQ(window.minimumSize(), window.maximumSize());
}

TEST_F(MainWindowTest, MenusCarryTheirCaptionsAndShortcuts) {
  const struct {
    MenuItem item;
    const char* caption;
    const char* shortcut;
  } items[] = {{MenuItem::MPad, "&Memory Pad", "F2"},   {MenuItem::MLog, "&Log", "F3"},
               {MenuItem::MDial, "&Pivdor !", "F4"},    {MenuItem::MKpad, "&KeyPad", "F5"},
               {MenuItem::MSetp, "Set &Up", "F6"},      {MenuItem::RDSNUM, "&Redial Stored", "F8"},
               {MenuItem::MPSve, "&Save Position", ""}, {MenuItem::MExit, "E&xit", ""},
               {MenuItem::Helpt, "....&Main", "F1"},    {MenuItem::About, "&About...", ""}};
  for (const auto& i : items) {
    QAction* a = window->action(i.item);
    EXPECT_EQ(a->text(), i.caption);
    // An item without a shortcut gives an empty string. Helpt must still show F1, although the
    // window-level key is what acts on it.
    EXPECT_EQ(a->shortcut().toString(), i.shortcut) << i.caption;
  }
  // Windows that do not exist yet are not offered.
  EXPECT_FALSE(window->action(MenuItem::MPad)->isEnabled());
  EXPECT_FALSE(window->action(MenuItem::MLog)->isEnabled());
  EXPECT_FALSE(window->action(MenuItem::About)->isEnabled());
  EXPECT_TRUE(window->action(MenuItem::MSetp)->isEnabled());
  EXPECT_FALSE(window->action(MenuItem::MKpad)->isChecked());
  press(Qt::Key_F5);
  EXPECT_TRUE(window->action(MenuItem::MKpad)->isChecked());
  // Runs the same handler as opening the menu, without leaving a popup on screen.
  emit window->helpMenu()->aboutToShow();
  EXPECT_EQ(window->action(MenuItem::Helpt)->text(), "....&Keypad");
}

TEST_F(MainWindowTest, TypingIntoTheField) {
  expand();
  fieldHolds("555", 1);
  // The letter a becomes its telephone digit 2 and goes to the end, although the caret stands
  // after the first 5.
  QTest::keyClicks(entry(), "a");
  EXPECT_EQ(entry()->text(), "5552");
  EXPECT_EQ(entry()->cursorPosition(), 4);
  EXPECT_FALSE(entry()->hasSelectedText());

  fieldHolds("555", 1);
  // q and Z are not turned into digits; they go in as typed, at the caret: "5", "qZ", "55".
  QTest::keyClicks(entry(), "qZ");
  EXPECT_EQ(entry()->text(), "5qZ55");

  fieldHolds("555", 3);
  focusFieldFromOutside();
  // Coming into the field selects its whole text, so the 7 below replaces it all. A converted
  // letter does not: b adds its 2 to the end and the selected "555" stays.
  EXPECT_EQ(entry()->selectedText(), "555");
  QTest::keyClicks(entry(), "7");
  EXPECT_EQ(entry()->text(), "7");
  fieldHolds("555", 3);
  focusFieldFromOutside();
  QTest::keyClicks(entry(), "b");
  EXPECT_EQ(entry()->text(), "5552");
  EXPECT_EQ(entry()->cursorPosition(), 4);
}

TEST_F(MainWindowTest, DigitKeysShowTheirPanelPressedWhileDown) {
  expand();
  QTest::keyPress(entry(), Qt::Key_4);
  EXPECT_TRUE(window->key(4)->pressed());
  QTest::keyRelease(entry(), Qt::Key_4);
  EXPECT_FALSE(window->key(4)->pressed());
  // The modifier marks the key as one of the numeric pad, which must light the same panel key as
  // the main row does.
  QTest::keyPress(entry(), Qt::Key_9, Qt::KeypadModifier);
  EXPECT_TRUE(window->key(9)->pressed());
  QTest::keyRelease(entry(), Qt::Key_9, Qt::KeypadModifier);
  EXPECT_FALSE(window->key(9)->pressed());
  // Each press entered its digit once; showing the panel key pressed added none.
  EXPECT_EQ(entry()->text(), "49");
}

TEST_F(MainWindowTest, KeypadKeysAppendWhateverTheCaret) {
  expand();
  fieldHolds("123", 1);
  // Press and release are sent apart so that the pressed look can be seen between them.
  QTest::mousePress(window->key(0), Qt::LeftButton);
  EXPECT_TRUE(window->key(0)->pressed());
  QTest::mouseRelease(window->key(0), Qt::LeftButton);
  EXPECT_FALSE(window->key(0)->pressed());
  // The text is "1230" by now. With the caret at the front, the 7 must still be added at the end,
  // and the caret must follow it to 5.
  entry()->setCursorPosition(0);
  QTest::mouseClick(window->key(7), Qt::LeftButton);
  EXPECT_EQ(entry()->text(), "12307");
  EXPECT_EQ(entry()->cursorPosition(), 5);
}

TEST_F(MainWindowTest, LocalThenAKeypadKeyReturnsTheCaptionButKeepsTheLocalPicture) {
  expand();
  QTest::mouseClick(button(KeypadControl::CallModeBut), Qt::LeftButton);
  EXPECT_EQ(title(), "Local");
  // The click took the focus to the button; the keypad key below has to bring it back to the
  // field.
  EXPECT_TRUE(button(KeypadControl::CallModeBut)->hasFocus());
  QTest::mouseClick(window->key(3), Qt::LeftButton);
  EXPECT_EQ(title(), "KeyPad");
  EXPECT_TRUE(entry()->hasFocus());
  EXPECT_EQ(rig.model.callModeIcon(), 4);
  // Pictures are compared as images because QPixmap has no comparison by content.
  EXPECT_EQ(button(KeypadControl::CallModeBut)->icon().pixmap(18, 13).toImage(),
            IconSet::shared().picture(4).toImage());
}

TEST_F(MainWindowTest, F9FromCCardGivesKeyPadExpandedAndTheTitleCollapsed) {
  // Collapsed, F9 goes from "Pivdor Pro" to "Local", "CCard" and back. Expanded, the third press
  // ends at "KeyPad" instead.
  press(Qt::Key_F9);
  press(Qt::Key_F9);
  EXPECT_EQ(title(), "CCard");
  EXPECT_EQ(rig.ctx.bar.StatusBar, "CALLING CARD CALL...");
  press(Qt::Key_F9);
  EXPECT_EQ(title(), "Pivdor Pro");
  EXPECT_EQ(rig.ctx.bar.StatusBar, "AS IS OR LONG DISTANCE..");

  expand();
  press(Qt::Key_F9);  // seen before the field, which keeps the focus
  press(Qt::Key_F9);
  EXPECT_EQ(title(), "CCard");
  // The field had the focus during both presses, and neither left any text in it.
  EXPECT_EQ(entry()->text(), "");
  press(Qt::Key_F9);
  EXPECT_EQ(title(), "KeyPad");
  EXPECT_EQ(rig.model.callModeIcon(), 3);
}

// Where the window manager shows no caption on so narrow a window, the
// window itself names the call mode: its title panel and the button's tip.
TEST_F(MainWindowTest, TheCallModeShowsInTheWindowAsInTheCaption) {
  // Three presses make a full round, so the last pass checks the return to the starting caption.
  for (const char* mode : {"Local", "CCard", "Pivdor Pro"}) {
    press(Qt::Key_F9);
    EXPECT_EQ(title(), mode);
    EXPECT_EQ(window->titlePanel()->text(), mode);
    EXPECT_EQ(button(KeypadControl::CallModeBut)->toolTip(),
              QString("Call mode: %1 (F9: next mode)").arg(mode));
  }
}

TEST_F(MainWindowTest, F5CollapsesWithTheCaptionResetAndTheFocusOffThePanel) {
  expand();
  EXPECT_TRUE(window->keypadPanel()->isVisible());
  // Moves the caption to "Local", so that the collapse has something to reset.
  press(Qt::Key_F9);
  press(Qt::Key_F5);
  EXPECT_FALSE(window->keypadPanel()->isVisible());
  EXPECT_EQ(title(), "Pivdor Pro");
  EXPECT_EQ(window->centralWidget()->height(), 25);
  // The field had the focus but is hidden with its panel, so the focus must land on a control that
  // is still shown.
  EXPECT_TRUE(button(KeypadControl::DialButton)->hasFocus());
  // The help button's picture goes back to the collapsed one as well.
  EXPECT_EQ(rig.model.helpButtonIcon(), 0);
}

TEST_F(MainWindowTest, EnterAndF4DialTheFieldUnlessThePortIsNone) {
  expand();
  QTest::keyClicks(entry(), "555cab1");
  press(Qt::Key_Return);
  press(Qt::Key_F4);
  // c, a and b all lie on the 2, so "555cab1" is dialled as 5552221, once for Return and once for
  // F4.
  EXPECT_EQ(rig.calls, (Strings{"dial ma 5552221", "dial ma 5552221"}));

  rig.calls.clear();
  rig.model.setDialEnabled(false);
  EXPECT_FALSE(button(KeypadControl::DialButton)->isEnabled());
  EXPECT_FALSE(window->action(MenuItem::MDial)->isEnabled());
  // With dialling off, all three routes are tried: Return in the field, the menu shortcut and the
  // button. Return passes through neither the button nor the menu item, so disabling those two is
  // not enough.
  press(Qt::Key_Return);
  press(Qt::Key_F4);
  QTest::mouseClick(button(KeypadControl::DialButton), Qt::LeftButton);
  EXPECT_TRUE(rig.calls.empty());
}

// Alt letters press the keypad's buttons before the next key arrives.
TEST_F(MainWindowTest, AltLettersActBeforeTheNextKey) {
  expand();
  QTest::keyClicks(entry(), "5551234");
  // Back takes off the last digit, the 4.
  press(Qt::Key_B, Qt::AltModifier);
  EXPECT_EQ(entry()->text(), "555123");
  press(Qt::Key_L, Qt::AltModifier);
  // The 9 follows at once. A clear that came late would remove it too and leave the field empty.
  QTest::keyClicks(entry(), "9");
  EXPECT_EQ(entry()->text(), "9");
  press(Qt::Key_Return);
  EXPECT_EQ(rig.calls, (Strings{"dial ma NV"}));  // "9" alone: too short a number
}

TEST_F(MainWindowTest, F1OpensTheHelpOfTheShownSize) {
  press(Qt::Key_F1);
  expand();
  press(Qt::Key_F1);
  // The first F1 came while collapsed and the second while expanded, so the order of the keywords
  // matters.
  EXPECT_EQ(rig.help.keywords(), (Strings{"main window", "keypad help"}));
  // The menu was not opened in this test, yet its caption has followed the size.
  EXPECT_EQ(window->action(MenuItem::Helpt)->text(), "....&Keypad");
}

TEST_F(MainWindowTest, BadInputNeverCrashesOrOverfillsTheField) {
  expand();
  // Thirteen characters six times over make 78, well past the 40 the field can hold.
  QTest::keyClicks(entry(), QString::fromLatin1("5a5b5q5Z9-(x)").repeated(6));
  EXPECT_EQ(entry()->text().size(), 40);

  // Leaves the full field a free place, so that the paste below has room to put something in.
  press(Qt::Key_Backspace);
  // A tab, a line break and fifty digits: too long for the field and with characters that a
  // one-line number cannot keep.
  QApplication::clipboard()->setText(QStringLiteral("Call\t555-1234\r\ntoday ") +
                                     QString(50, QChar('7')));
  press(Qt::Key_V, Qt::ControlModifier);
  EXPECT_LE(entry()->text().size(), 40);
  EXPECT_FALSE(entry()->text().contains(QChar('\t')));
  // The paste must reach the model as well, or the number shown and the number dialled would
  // differ.
  EXPECT_EQ(rig.model.entry().text, entry()->text().toStdString());

  // F5 is not among them: it would collapse the keypad, and the panel's controls would then be
  // skipped as hidden.
  const int keys[] = {Qt::Key_A,      Qt::Key_5,   Qt::Key_Return, Qt::Key_Backspace,
                      Qt::Key_Delete, Qt::Key_End, Qt::Key_Left,   Qt::Key_Tab,
                      Qt::Key_Space,  Qt::Key_Z,   Qt::Key_F2,     Qt::Key_F3,
                      Qt::Key_F6,     Qt::Key_F7,  Qt::Key_F8,     Qt::Key_Escape};
  const Qt::KeyboardModifiers mods[] = {Qt::NoModifier, Qt::ShiftModifier, Qt::ControlModifier,
                                        Qt::AltModifier};
  for (KeypadControl c :
       {KeypadControl::QuickEntry, KeypadControl::DialButton, KeypadControl::HelpButton,
        KeypadControl::CallModeBut, KeypadControl::OperBut, KeypadControl::BackButton,
        KeypadControl::ClrKey}) {
    // Seven controls, sixteen keys and four modifiers make at most 448 key clicks, all on one
    // window, so each starts from the state the last one left.
    for (int key : keys) {
      for (Qt::KeyboardModifiers m : mods) {
        QWidget* w = window->control(c);
        // Visibility is looked up before each key, since an earlier one may have changed what is
        // shown.
        if (!w->isVisible()) continue;
        QTest::keyClick(w, static_cast<Qt::Key>(key), m);
        // The model's own text is measured, not the widget's, whose maximum length would hide an
        // overlong entry.
        ASSERT_LE(rig.model.entry().text.size(), kEntryMaxLength);
      }
    }
  }
}

TEST_F(MainWindowTest, ActivationPutsTheWindowOnTopOnlyWithTheSetting) {
  const auto onTop = [&] { return window->windowFlags().testFlag(Qt::WindowStaysOnTopHint); };
  // Lets queued events run before the flags are read.
  QCoreApplication::processEvents();
  EXPECT_FALSE(onTop());

  rig.store.set(&Settings::TopMost, true);
  // Calls the model directly, so the test does not depend on the window system giving and taking
  // activation.
  rig.model.activated();
  QCoreApplication::processEvents();
  EXPECT_TRUE(onTop());
  // Changing the flags of a shown window hides it in Qt, so it must have been shown again
  // afterwards.
  EXPECT_TRUE(window->isVisible());
  EXPECT_EQ(title(), "Pivdor Pro");

  rig.store.set(&Settings::TopMost, false);
  rig.model.activated();
  QCoreApplication::processEvents();
  EXPECT_FALSE(onTop());
  EXPECT_TRUE(window->isVisible());
}

// The keypad window over the program's own call handling and settings store.
struct ClosingRig {
  // The order of the members matters: commands refers to calls and help, and the model uses all
  // three. The model comes last, so it is destroyed first.
  CallRig calls;
  SimHelp help;
  WindowCommands commands{calls.dials, calls.windows, help};
  int ends = 0;
  std::unique_ptr<KeypadModel> model;

  ClosingRig() {
    // Both closing tests read this setting back as "1" from the settings file.
    calls.store.set(&Settings::Notify, true);
    calls.ctx.bar.Visible = true;
    calls.ctx.bar.SecBox = "12";
    KeypadServices services;
    // The callbacks hold `this`, so a rig must stay where it was built.
    services.askBeforeExit = [this] { calls.calls.askBeforeExit(); };
    // Counts instead of quitting, so that a test can go on and see that the end came exactly once.
    services.endProgram = [this] { ++ends; };
    model =
        std::make_unique<KeypadModel>(calls.ctx, calls.store, commands, services, ScreenTwips{});
  }
};

TEST(MainWindowClosing, TheExitQuestionIsAskedOnceAndTheCloseGoesOn) {
  for (const Answer answer : {Answer::Yes, Answer::No}) {
    ClosingRig rig;
    // The answer is queued before the close, so the question is answered without a user.
    rig.calls.boxes.answerNext(answer);
    MainWindow window(*rig.model);
    window.show();
    window.action(MenuItem::MExit)->trigger();
    // A second close after the first: it must neither ask again nor end the program again, as the
    // counts below show.
    window.close();
    EXPECT_FALSE(window.isVisible());
    ASSERT_EQ(rig.calls.boxes.shown().size(), 1u);
    EXPECT_EQ(rig.calls.boxes.shown()[0].title, "Exit Pivdor...");
    EXPECT_EQ(rig.calls.boxes.shown()[0].style, 4148);
    // Yes logs the call and No does not; the window closes either way.
    EXPECT_EQ(rig.calls.logged().size(), answer == Answer::Yes ? 1u : 0u);
    EXPECT_EQ(rig.ends, 1);
    EXPECT_EQ(ReadIniString("Pivdor", "Notify", rig.calls.store.path()), "1");
  }
}

TEST(MainWindowClosing, AnOrderlyCloseAsksNothing) {
  ClosingRig rig;
  MainWindow window(*rig.model);
  window.show();
  // The rig is the one whose Exit asks a question above, so the empty list of boxes comes from the
  // way of closing.
  window.closeOrderly();
  EXPECT_FALSE(window.isVisible());
  EXPECT_TRUE(rig.calls.boxes.shown().empty());
  // closeOrderly() reaches the model twice, once itself and once through closeEvent(), but the end
  // is counted once.
  EXPECT_EQ(rig.ends, 1);
  EXPECT_EQ(ReadIniString("Pivdor", "Notify", rig.calls.store.path()), "1");
}

// Also the README's pictures: PIVDOR_SCREENSHOT_DIR names where to put them.
TEST_F(MainWindowTest, CollapsedAndExpandedLooks) {
  const QImage collapsed = window->grab().toImage();
  expand();
  QTest::keyClicks(entry(), "5551234");
  const QImage expanded = window->grab().toImage();
  EXPECT_EQ(expanded.width(), collapsed.width());
  // The client grows from 25 to 203 pixels, and the menu bar is the same in both pictures.
  EXPECT_EQ(expanded.height() - collapsed.height(), 178);
  const QString dir = qEnvironmentVariable("PIVDOR_SCREENSHOT_DIR");
  // Without the variable nothing is written. save() makes no directories, so the one named must
  // exist or the checks fail.
  if (!dir.isEmpty()) {
    EXPECT_TRUE(collapsed.save(QDir(dir).filePath("keypad-collapsed.png")));
    EXPECT_TRUE(expanded.save(QDir(dir).filePath("keypad-expanded.png")));
  }
}

}  // namespace
}  // namespace pivdor
