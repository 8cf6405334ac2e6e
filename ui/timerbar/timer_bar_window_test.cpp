// The timer bar window over its model and a call on the simulated platform.
#include "ui/timerbar/timer_bar_window.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFontMetrics>
#include <QImage>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTest>
#include <cstdlib>

#include "core/twips.h"
#include "platform/sim/sim_keystrokes.h"
#include "tests/support/call_fixture.h"
#include "ui/common/font_fitting_qt.h"
#include "ui/timerbar/bar_controls_view.h"

namespace pivdor {
namespace {

// At 96 dots per inch a pixel is 15 twips, so 9600 twips make 640 pixels. The window takes its dpi
// from the primary screen, so these expectations hold only where that screen reports 96.
int Px(int twips) { return TwipsToPixels(twips, 96); }

// A picture whose colour tells its index.
QPixmap Picture(int index) {
  QPixmap picture(16, 16);
  // Hues run from 0 to 359, so an index must stay within 0 to 11; index 12 would ask for hue 360,
  // which fromHsv rejects.
  picture.fill(QColor::fromHsv(index * 30, 255, 200));
  return picture;
}

// Members are built from top to bottom: the capture needs the clipboard, and the commands need the
// rig and the help. The bar stands last so that it is destroyed first, while the context, store
// and hooks it refers to still exist.
struct BarWindow : ::testing::Test {
  CallRig rig;
  SimClipboard clipboard;
  SimCapture capture{clipboard};
  // The other windows the bar opens, through the commands.
  std::vector<std::string> opened;
  RecordingHelp help{rig.windows};
  WindowCommands commands{rig.dials, rig.windows, help};
  // Initialised in the order docked, reserveStrip, releaseStrip. A make() copies the hooks into
  // the new bar, so a rebuilt bar writes to the same two vectors as the one before it.
  TimerBarHooks hooks{
      [this](QWidget& docked) { dockedAt.push_back(docked.y()); },
      [this](QWidget&) { strip.push_back("reserve"); },
      [this](QWidget&) { strip.push_back("release"); },
  };
  std::vector<int> dockedAt;
  std::vector<std::string> strip;
  std::unique_ptr<TimerBarWindow> bar;

  void SetUp() override {
    rig.windows.onRequest = [this](const std::string& what) { opened.push_back(what); };
    make(ScreenTwips{9600, 7200});
  }

  void make(ScreenTwips screen, IconPictures icons = Picture) {
    // The new bar is complete before the assignment destroys the old one. Widget pointers taken
    // from at() before a second make() dangle afterwards.
    bar = std::make_unique<TimerBarWindow>(
        rig.ctx, rig.store, rig.calls, rig.dials, commands,
        TimerBarModel::Services{capture, [] { return TestTime(); }}, screen, std::move(icons),
        hooks);
  }

  // Shown and active, as a dial request leaves it.
  void showActive() {
    rig.ctx.bar.Visible = true;
    bar->refresh();
    // Activation reaches TimerBarWindow::event(), where the model docks the bar at its saved edge,
    // so settings that matter to docking must be stored before this call.
    QApplication::setActiveWindow(bar.get());
    // A failed ASSERT leaves only this helper; the test that called it runs on.
    ASSERT_TRUE(bar->isActiveWindow());
  }

  QWidget* at(TimerBarControl which) { return bar->control(which); }
  // Not for CallName, whose widget is a QLineEdit: the static_cast would not notice.
  QString caption(TimerBarControl which) { return static_cast<BarButton*>(at(which))->caption(); }
  QLineEdit* callName() { return static_cast<QLineEdit*>(at(TimerBarControl::CallName)); }
  // The pointer's arrival sends Enter, which the event filter turns into a model focus. A pointer
  // already resting on the control brings no new Enter.
  void hover(TimerBarControl which) { QTest::mouseMove(at(which), at(which)->rect().center()); }
};

TEST_F(BarWindow, ControlsStandAtTheirTwipPositions) {
  struct Case {
    TimerBarControl control;
    int left;
    int right;
  };
  // Neighbours overlap by a pixel or less: Label1 ends at 1755 twips while HourBox starts at 1740.
  const Case cases[] = {
      {TimerBarControl::Label1, 0, 1755},        {TimerBarControl::HourBox, 1740, 2040},
      {TimerBarControl::ConnectBut, 2580, 2980}, {TimerBarControl::CloseBut, 3750, 4150},
      {TimerBarControl::CallName, 4150, 6820},   {TimerBarControl::StatusBar, 7080, 9315},
      {TimerBarControl::TopBot, 9315, 9600},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.control));
    const QRect r = at(c.control)->geometry();
    EXPECT_EQ(r.left(), Px(c.left));
    // QRect::right() is left + width - 1, so the outer edge is added up here. For Label1 that is
    // 1755 / 15 = 117.
    EXPECT_EQ(r.left() + r.width(), Px(c.right));
  }
  EXPECT_EQ(bar->size(), QSize(640, Px(320)));
  EXPECT_EQ(at(TimerBarControl::HourBox)->height(), Px(300));
  EXPECT_EQ(at(TimerBarControl::ConnectBut)->height(), Px(320));  // fills the bar
  EXPECT_TRUE(bar->windowFlags().testFlag(Qt::FramelessWindowHint));
  EXPECT_TRUE(bar->windowFlags().testFlag(Qt::WindowStaysOnTopHint));

  // The size is the difference between two converted edges, not a converted width: from 6840 / 15
  // = 456 to 7065 / 15 = 471 gives 15 pixels.
  EXPECT_EQ(bar->led().geometry(),
            QRect(Px(6840), Px(40), Px(6840 + 225) - Px(6840), Px(235) - Px(40)));

  // Height and width both follow the screen: above 9000 twips the bar is 305 high instead of 320,
  // and TopBot stays 285 twips from the right edge, at 15075 / 15 = 1005 pixels.
  make(ScreenTwips{15360, 11520});  // taller than 9000 twips
  EXPECT_EQ(bar->size(), QSize(1024, Px(305)));
  EXPECT_EQ(at(TimerBarControl::TopBot)->x(), Px(15360 - 285));
}

TEST_F(BarWindow, HoverGivesTheFocusAndItsHint) {
  showActive();
  rig.ctx.LogNumber = "18005551234567890";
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
      {TimerBarControl::Label1, "REDIAL NUMBER..."},
      {TimerBarControl::CallName, "RECIPIENT / SHOW TIME..."},
  };
  for (const auto& [control, hint] : cases) {
    SCOPED_TRACE(hint);
    hover(control);
    EXPECT_EQ(caption(TimerBarControl::StatusBar), hint);
    // The focus came by way of the model: refresh() calls focusFromModel(), which sets
    // syncingFocus_ so that the resulting FocusIn is not reported back.
    EXPECT_EQ(QApplication::focusWidget(), at(control));
  }
  // The number has 17 digits; the label shows the first 15.
  EXPECT_EQ(caption(TimerBarControl::Label1), "180055512345678");
}

TEST_F(BarWindow, HoverReachesTheModelWhileTheBarIsNotActive) {
  rig.ctx.bar.Visible = true;
  bar->refresh();
  QWidget other;
  // Placed 100 pixels down, clear of a bar about 21 pixels high at the top edge, so SecBox stays
  // reachable by the pointer.
  other.setGeometry(0, 100, 100, 100);
  other.show();
  QApplication::setActiveWindow(&other);
  ASSERT_FALSE(bar->isActiveWindow());
  hover(TimerBarControl::SecBox);
  // Read from the context, since QApplication::focusWidget() belongs to the active window, which
  // is the other one here.
  EXPECT_EQ(rig.ctx.bar.Focus, TimerBarControl::SecBox);
  EXPECT_EQ(caption(TimerBarControl::StatusBar), "LOG VIEWER...");
}

TEST_F(BarWindow, ClicksAndAltLettersReachTheCall) {
  rig.dial("5551234");
  rig.run(Millis(5000));
  // The fixture does not tie the rig's changes to the window, so the test refreshes by hand after
  // simulated time has run.
  bar->refresh();
  ASSERT_TRUE(bar->isVisible());
  QApplication::setActiveWindow(bar.get());
  EXPECT_EQ(QApplication::focusWidget(), at(TimerBarControl::ConnectBut));
  EXPECT_EQ(caption(TimerBarControl::Label1), "5551234");

  QTest::mouseClick(at(TimerBarControl::ConnectBut), Qt::LeftButton);
  EXPECT_TRUE(rig.ctx.bar.timing());
  EXPECT_TRUE(rig.calls.callTimerRunning());
  // QPixmap has no equality, so images are compared; one colour per index makes a match identify
  // the icon.
  EXPECT_EQ(static_cast<BarButton*>(at(TimerBarControl::ConnectBut))->picture().toImage(),
            Picture(kIconTiming).toImage());

  // 61000 ms is one minute and one second, shown as "1" and "1" without leading zeros.
  rig.run(Millis(61000));
  bar->refresh();
  EXPECT_EQ(caption(TimerBarControl::MinBox), "1");
  EXPECT_EQ(caption(TimerBarControl::SecBox), "1");

  // Sent to the text field on purpose: handleKey() offers the key to the model, then maps Alt+T to
  // a click on ConnectBut and consumes it.
  QTest::keyClick(callName(), Qt::Key_T, Qt::AltModifier);  // T again: timing stops
  EXPECT_FALSE(rig.ctx.bar.timing());
  EXPECT_FALSE(rig.calls.callTimerRunning());

  QTest::mouseClick(at(TimerBarControl::CloseBut), Qt::LeftButton);  // Notify is off
  EXPECT_FALSE(rig.ctx.bar.Visible);
  EXPECT_FALSE(bar->isVisible());
  EXPECT_TRUE(rig.logged().empty());
}

// The keypad stays where the user typed; the call on the bar is what the
// keys reach after every dial, not only after the one that first showed it.
TEST_F(BarWindow, EveryDialGivesTheBarTheKeyboard) {
  // Placement::focus() activates the window and then moves the focus to the control the model
  // names.
  rig.windows.onActivateTimerBar = [this] { bar->placed().focus(); };
  rig.windows.onTimerBarChanged = [this] { bar->refresh(); };
  QWidget keypad;
  keypad.setGeometry(100, 200, 100, 100);
  keypad.show();
  QTest::mouseMove(&keypad);  // not resting on the bar, whose hover moves the focus
  // The second number is the real case: refresh() activates the bar only when it turns a hidden
  // one visible, so with the bar already up the keyboard must come through placed().focus().
  for (const char* number : {"5551234", "5559876"}) {
    SCOPED_TRACE(number);
    keypad.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&keypad));
    rig.dial(number);
    EXPECT_TRUE(QTest::qWaitForWindowActive(bar.get()));
    EXPECT_EQ(QApplication::focusWidget(), at(TimerBarControl::ConnectBut));
    rig.run(Millis(2000));
  }
  // Off the keypad before it goes, onto the bar where no control is.
  QTest::mouseMove(bar.get(), bar->led().geometry().center());
}

TEST_F(BarWindow, KeysOfTheBar) {
  showActive();
  at(TimerBarControl::StatusBar)->setFocus();
  for (const auto key : {Qt::Key_F1, Qt::Key_F2, Qt::Key_F3, Qt::Key_F7, Qt::Key_F9}) {
    // The focused widget is looked up anew for each key, because a used key ends in refresh(),
    // which may move the focus.
    QTest::keyClick(QApplication::focusWidget(), key);
  }
  EXPECT_EQ(opened,
            (std::vector<std::string>{"help timer", "pad", "log", "main", "next call mode"}));
  // Emptied so that the next list proves the clicks alone; F2 and MinBox, for example, both record
  // "pad".
  opened.clear();
  for (const auto which : {TimerBarControl::HourBox, TimerBarControl::MinBox,
                           TimerBarControl::SecBox, TimerBarControl::StatusBar}) {
    QTest::mouseClick(at(which), Qt::LeftButton);
  }
  EXPECT_EQ(opened, (std::vector<std::string>{"set up", "pad", "log", "help timer"}));
  QTest::mouseClick(callName(), Qt::LeftButton);
  // A left release inside the field is forwarded as a model click, which puts the time from the
  // clock passed in make() into the status field.
  EXPECT_EQ(caption(TimerBarControl::StatusBar), "02:41:07 PM");

  // F4 does nothing unless the call is timed; then it logs once and closes.
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_F4);
  EXPECT_TRUE(bar->isVisible());
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_T, Qt::AltModifier);
  ASSERT_TRUE(rig.calls.callTimerRunning());
  rig.run(Millis(3000));
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_F4);
  EXPECT_EQ(rig.logged().size(), 1u);
  EXPECT_FALSE(bar->isVisible());
  // Logging by F4 asks nothing. It also means the single box expected below can only come from F8.
  EXPECT_TRUE(rig.boxes.shown().empty());

  showActive();
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_F8);  // nothing stored to redial
  ASSERT_EQ(rig.boxes.shown().size(), 1u);
  EXPECT_EQ(rig.boxes.shown()[0].text, "No Number Stored");
}

TEST_F(BarWindow, DockingToggleMovesTheBarAndFlipsTheHint) {
  // 2 is the bottom edge and 1 the top. It is set before showActive() because activation reads it.
  rig.store.set(&Settings::TimerPosition, 2);
  showActive();  // activation docks at the saved edge
  EXPECT_EQ(bar->y(), Px(7200 - 320));
  // CurWinPos is "1" at the bottom, where TimerPosition is 2: the two count differently and must
  // not be compared.
  EXPECT_EQ(rig.ctx.CurWinPos, "1");
  hover(TimerBarControl::TopBot);
  EXPECT_EQ(caption(TimerBarControl::StatusBar), "TIMER BAR ON TOP...");

  QTest::mouseClick(at(TimerBarControl::TopBot), Qt::LeftButton);
  EXPECT_EQ(bar->y(), 0);
  EXPECT_EQ(rig.store.settings().TimerPosition, 1);
  // The pointer is still on TopBot after the click, so it has to leave and return for a new Enter
  // to bring the changed hint.
  hover(TimerBarControl::StatusBar);
  hover(TimerBarControl::TopBot);
  EXPECT_EQ(caption(TimerBarControl::StatusBar), "TIMER BAR ON BOTTOM...");

  QTest::keyClick(at(TimerBarControl::TopBot), Qt::Key_F5);
  EXPECT_EQ(bar->y(), Px(7200 - 320));
  EXPECT_EQ(rig.store.settings().TimerPosition, 2);
  // One entry each for the activation, the click and F5. A further entry would mean that
  // moveEvent() had found the bar off its edge and docked it again.
  EXPECT_EQ(dockedAt, (std::vector<int>{Px(7200 - 320), 0, Px(7200 - 320)}));
}

// A window manager that places the new bar where it finds room puts it
// under its own strip; it goes back to its edge.
TEST_F(BarWindow, PlacedOffItsEdgeItGoesBack) {
  showActive();
  ASSERT_EQ(bar->y(), 0);
  bar->move(0, Px(320));
  // moveEvent() only queues the return with a zero timer, so the event loop must run before the
  // bar is back. Arriving sets redocks_ to 0, which gives the second displacement below its full
  // three tries.
  EXPECT_TRUE(QTest::qWaitFor([&] { return bar->y() == 0; }, 1000));

  const int bottom = Px(7200 - 320);
  QTest::keyClick(at(TimerBarControl::TopBot), Qt::Key_F5);
  ASSERT_EQ(bar->y(), bottom);
  bar->move(0, bottom - Px(320));
  EXPECT_TRUE(QTest::qWaitFor([&] { return bar->y() == bottom; }, 1000));
}

TEST_F(BarWindow, ReservesItsStripWhileShownAndGivesItBackWhenHidden) {
  showActive();
  ASSERT_FALSE(strip.empty());
  EXPECT_EQ(strip.back(), "reserve") << "reserved after the show and the topmost flag";
  rig.ctx.bar.Visible = false;
  bar->refresh();
  // Only the last entry is compared, since showing and the topmost change both reserve and the
  // number of entries is not the point.
  EXPECT_EQ(strip.back(), "release");
  rig.ctx.bar.Visible = true;
  bar->refresh();
  EXPECT_EQ(strip.back(), "reserve") << "a bar shown again holds its strip again";
}

TEST_F(BarWindow, RecipientUpperCasedWhenItLosesTheFocus) {
  showActive();
  callName()->setFocus(Qt::MouseFocusReason);
  QTest::keyClicks(callName(), "jane ");
  // The key code is 0, so the letter travels as text only. Its two UTF-8 bytes c3 a9 become the
  // single Windows-1252 byte e9 in the context.
  QKeyEvent accented(QEvent::KeyPress, 0, Qt::NoModifier, QString::fromUtf8("\xc3\xa9"));
  QApplication::sendEvent(callName(), &accented);
  EXPECT_EQ(rig.ctx.bar.CallName, "jane \xe9");
  QTest::keyClick(callName(), Qt::Key_Tab);
  EXPECT_EQ(callName()->text(), QString::fromUtf8("JANE \xc3\x89"));
  EXPECT_EQ(rig.ctx.bar.CallName, "JANE \xc9");

  // Every activation of the bar too.
  rig.ctx.bar.CallName = "bob";
  // Another window must take the activation first; activating a bar that is already active would
  // send no WindowActivate.
  QWidget other;
  other.show();
  QApplication::setActiveWindow(&other);
  QApplication::setActiveWindow(bar.get());
  EXPECT_EQ(callName()->text(), "BOB");

  // Typing stops at 60 characters.
  callName()->setFocus(Qt::MouseFocusReason);
  // Drops any selection and puts the caret at the end, so typing adds to "BOB": 57 letters reach
  // 60 and callNameEdited() turns back the other 13.
  callName()->end(false);
  QTest::keyClicks(callName(), QString(70, QLatin1Char('x')));
  EXPECT_EQ(rig.ctx.bar.CallName.size(), 60u);
  EXPECT_EQ(callName()->text().size(), 60);
}

TEST_F(BarWindow, PasteTakesTheOtherProgramsText) {
  showActive();
  capture.setCaptured(CaptureService::Mode::CopySelection, "acme corp");
  auto* paste = static_cast<BarButton*>(at(TimerBarControl::PasteBut));

  // Enter logs; a click on P right after it pastes nothing.
  QTest::keyClick(paste, Qt::Key_Return);
  ASSERT_FALSE(bar->isVisible());
  rig.ctx.bar.Visible = true;
  rig.ctx.bar.CallName.clear();
  bar->refresh();
  QTest::mouseClick(paste, Qt::LeftButton);
  EXPECT_TRUE(capture.requests().empty());

  // A key between Enter and the next click: after it, P captures again.
  QTest::keyClick(paste, Qt::Key_Shift);
  // The filter acts on the press and consumes it, so the button never sees a right click; the
  // model switches to copying the selection.
  QTest::mouseClick(paste, Qt::RightButton);
  EXPECT_EQ(paste->picture().toImage(), Picture(kIconPasteSelection).toImage());
  QTest::mouseClick(paste, Qt::LeftButton);
  EXPECT_EQ(capture.requests(), std::vector{CaptureService::Mode::CopySelection});
  EXPECT_EQ(callName()->text(), "ACME CORP ");
  // The selection mode lasts for one paste; the icon is back to the line picture afterwards.
  EXPECT_EQ(paste->picture().toImage(), Picture(kIconPasteLine).toImage());
}

// Mid-call, as the README shows it; the picture is saved when
// PIVDOR_SCREENSHOT names a file.
// The call-mode texts are the widest the status field shows; cut, they lose
// their first and last letters.
TEST_F(BarWindow, StatusTextsFitTheirField) {
  QWidget* status = at(TimerBarControl::StatusBar);
  // The field is 2235 / 15 = 149 pixels wide, which leaves 145 for the text.
  const int room = status->width() - 4;  // inside the bevel
  for (const char* text : {"LOCAL EXCHANGE OPTIONS", "AS IS OR LONG DISTANCE..",
                           "CALLING CARD CALL...", "RECIPIENT / SHOW TIME..."}) {
    const QFont fitted = FontFitting(status->font(), text, room);
    EXPECT_LE(QFontMetrics(fitted).horizontalAdvance(text), room) << text;
  }
  // What fits keeps the bar's face.
  EXPECT_EQ(FontFitting(status->font(), "HELP...", room), status->font());
}

TEST_F(BarWindow, MidCallPicture) {
  // An empty icon function makes icon() return null pixmaps, so the buttons show their captions
  // without pictures.
  make(ScreenTwips{9600, 7200}, nullptr);
  rig.dial("5551234", NumberSource::Stored);
  rig.run(Millis(5000));
  rig.ctx.bar.CallName = "ACME CORP ";
  bar->refresh();
  QTest::mouseClick(at(TimerBarControl::ConnectBut), Qt::LeftButton);
  // 754 seconds are 12 minutes and 34 seconds, the two captions checked below.
  rig.run(Millis(754000));
  rig.ctx.bar.StatusBar = "HANGUP / START TIMER...";
  bar->refresh();
  // grab() renders the widget itself, so windows lying over the bar do not matter.
  const QImage image = bar->grab().toImage();
  EXPECT_EQ(caption(TimerBarControl::MinBox), "12");
  EXPECT_EQ(caption(TimerBarControl::SecBox), "34");
  // The LED covers 6840 to 7065 twips across and 40 to 235 down, so 6950 and 130 fall well inside
  // it.
  const QPoint ledMiddle(Px(6840 + 110), Px(130));
  EXPECT_EQ(image.pixelColor(ledMiddle), QColor(255, 255, 0));
  EXPECT_EQ(image.pixelColor(Px(5000), Px(250)), QColor(Qt::white));  // the name field
  // Saving is optional; the pixel checks above run either way. QImage picks the format from the
  // file's suffix.
  if (const char* path = std::getenv("PIVDOR_SCREENSHOT")) {
    EXPECT_TRUE(image.save(path));
  }
}

}  // namespace
}  // namespace pivdor
