/*
 * Checks the window routines against fakes that record what is asked of them. FakeWindow holds a
 * geometry and a log of calls, so a test can compare both the final position and the order of
 * operations. FakeCapture writes into the same log as the main window, which puts the capture and
 * the topmost changes on one time line. The placement tests and the capture test run tables of
 * cases, with new fakes for each case.
 */
#include "core/window_routines.h"

#include <gtest/gtest.h>

#include <vector>

namespace pivdor {
namespace {

// Records every call in order, as a window manager would see them.
class FakeWindow : public PlacedWindow {
 public:
  // The default is a visible window of default geometry, enough for tests that look only at the
  // log.
  explicit FakeWindow(TwipRect g = {}, bool visible = true) : g_(g), visible_(visible) {}
  TwipRect geometry() const override { return g_; }
  // Only the corner changes; width and height stay, as the centring test checks.
  void moveTo(int left, int top) override {
    g_.left = left;
    g_.top = top;
    log.push_back("move");
  }
  bool isVisible() const override { return visible_; }
  void setTopMost(bool on) override {
    // Changing the topmost state also makes the fake visible, in either direction. A routine that
    // raised a hidden window before checking isVisible would therefore be caught by the visibility
    // as well as by the log.
    visible_ = true;
    log.push_back(on ? "topmost" : "notopmost");
  }
  void repaintNow() override { log.push_back("repaint"); }
  void focus() override { log.push_back("focus"); }
  std::vector<std::string> log;

 private:
  TwipRect g_;
  bool visible_;
};

using Log = std::vector<std::string>;

// First case: 7200 * 0.85 is 6120, half of it 3060, less half the height 1000 gives top 2060; left
// is 4800 - 1500 = 3300. In the odd case 3001 and 2001 halve to 1500 and 1000, so left is 7680 -
// 1500 = 6180 and top 4896 - 1000 = 3896. The last case shows that an oversized window is centred
// with negative edges and not clamped to 0.
TEST(WindowRoutines, CenterFormSitsOnTheUpperBand) {
  struct Case {
    ScreenTwips screen;
    int width, height, left, top;
  } cases[] = {
      {{9600, 7200}, 3000, 2000, 3300, 2060},
      {{9600, 7200}, 3400, 2300, 3100, 1910},     // the splash
      {{15360, 11520}, 3001, 2001, 6180, 3896},   // odd sizes round toward zero
      {{9600, 7200}, 12000, 9000, -1200, -1440},  // larger than the screen
  };
  for (const Case& c : cases) {
    // Starts at 500, 500, a position no case expects, so a missing move fails the test.
    FakeWindow w({500, 500, c.width, c.height});
    CenterForm(w, c.screen);
    EXPECT_EQ(w.geometry().left, c.left) << c.width;
    EXPECT_EQ(w.geometry().top, c.top) << c.height;
    EXPECT_EQ(w.geometry().width, c.width);
  }
}

// The limits are compared with >=, so 9600 goes back to 0 while 9599 stays. The last case mixes
// the axes: left -200 is kept although top 8000 goes to 0, since each edge is judged by itself.
TEST(WindowRoutines, KeepFormOnScreenPullsBackOnlyWhatLiesBeyond) {
  struct Case {
    int left, top, wantLeft, wantTop;
  } cases[] = {
      {9600, 100, 0, 100},  // exactly at the width
      {9599, 7199, 9599, 7199}, {20000, 7200, 0, 0},
      {-200, -300, -200, -300}, {-200, 8000, -200, 0},
  };
  for (const Case& c : cases) {
    FakeWindow w({c.left, c.top, 3000, 2000});
    KeepFormOnScreen(w, {9600, 7200});
    EXPECT_EQ(w.geometry().left, c.wantLeft) << c.left << "," << c.top;
    EXPECT_EQ(w.geometry().top, c.wantTop) << c.left << "," << c.top;
  }
}

// The area's far edge is its origin plus its size: with top 300 and height 6900 it lies at 7200,
// so a window at 7200 is already beyond and goes to 300. Negative positions survive only while the
// area starts at 0; with the strip, -500 becomes 300 too.
TEST(WindowRoutines, KeepFormOnWorkAreaKeepsTitleBarsOutOfADocksStrip) {
  struct Case {
    const char* what;
    TwipRect area;
    int left, top, wantLeft, wantTop;
  } cases[] = {
      {"no strip: as on the screen", {0, 0, 9600, 7200}, -200, -300, -200, -300},
      {"no strip, beyond the edges", {0, 0, 9600, 7200}, 9600, 7200, 0, 0},
      {"strip at the top: a window at 0 comes below it", {0, 300, 9600, 6900}, 100, 0, 100, 300},
      {"strip at the top, above the screen", {0, 300, 9600, 6900}, 100, -500, 100, 300},
      {"strip at the top, beyond the bottom", {0, 300, 9600, 6900}, 100, 7200, 100, 300},
      {"strip at the bottom: beyond the area's end", {0, 0, 9600, 6900}, 100, 6900, 100, 0},
      {"inside stays", {0, 300, 9600, 6900}, 4000, 3000, 4000, 3000},
  };
  for (const Case& c : cases) {
    // The size is the same in each case because only the top-left corner decides; a window may
    // still reach past the right or bottom edge.
    FakeWindow w({c.left, c.top, 3000, 2000});
    KeepFormOnWorkArea(w, c.area);
    EXPECT_EQ(w.geometry().left, c.wantLeft) << c.what;
    EXPECT_EQ(w.geometry().top, c.wantTop) << c.what;
  }
}

// Where a window with no saved place opens: the work area's corner, below
// the timer bar's strip when the bar docks at the top, shown or not.
TEST(WindowRoutines, FirstPlaceIsClearOfTheTimerBarsStrip) {
  // With the bar at the top, the result is the larger of the work area's top and the strip: 0 and
  // 320 give 320, 450 and 320 give 450. The primary screen's height picks the strip, so 14400
  // twips gives 305. Position 2 leaves the work area's corner as it is, including a left edge of
  // 900.
  const struct {
    const char* name;
    TwipRect workArea;
    ScreenTwips primary;
    int timerPosition;
    TwipPoint place;
  } cases[] = {
      {"bar at the top, nothing reserved", {0, 0, 9600, 7200}, {9600, 7200}, 1, {0, 320}},
      {"a stored 0 reads as the top", {0, 0, 9600, 7200}, {9600, 7200}, 0, {0, 320}},
      {"bar at the bottom", {0, 0, 9600, 7200}, {9600, 7200}, 2, {0, 0}},
      {"tall screen: a thinner bar", {0, 0, 19200, 14400}, {19200, 14400}, 1, {0, 305}},
      {"the bar's own strip reserved", {0, 320, 9600, 6880}, {9600, 7200}, 1, {0, 320}},
      {"a taller panel at the top", {0, 450, 9600, 6750}, {9600, 7200}, 1, {0, 450}},
      {"a dock at the left", {900, 0, 8700, 7200}, {9600, 7200}, 2, {900, 0}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FirstPlace(c.workArea, c.primary, c.timerPosition), c.place) << c.name;
  }
}

// The whole log is compared, so an extra call fails the test as surely as a wrong order.
TEST(WindowRoutines, ClearTopMostRepaintsBeforeDropping) {
  FakeWindow w;
  SetTopMost(w);
  ClearTopMost(w);
  EXPECT_EQ(w.log, (Log{"topmost", "repaint", "notopmost"}));
}

TEST(WindowRoutines, TimerBarComesForwardOnlyWhenShown) {
  FakeWindow hidden({}, false);
  BringTimerBarToFront(&hidden);
  EXPECT_TRUE(hidden.log.empty());
  EXPECT_FALSE(hidden.isVisible());
  // Passes by returning: a null bar must not be dereferenced.
  BringTimerBarToFront(nullptr);

  FakeWindow shown;
  BringTimerBarToFront(&shown);
  EXPECT_EQ(shown.log, (Log{"topmost", "focus"}));
}

class FakeHelp : public Help {
 public:
  void showTopic(const std::string& keyword) override { asked.push_back(keyword); }
  std::vector<std::string> asked;
};

TEST(WindowRoutines, ShowHelpTopicPassesTheKeyword) {
  FakeHelp help;
  ShowHelpTopic(help, "memory help");
  EXPECT_EQ(help.asked, (std::vector<std::string>{"memory help"}));
}

// The text is public so that a test can seed it and FakeCapture can overwrite it, as a copy in
// another program would.
class FakeClipboard : public Clipboard {
 public:
  std::string text() const override { return text_; }
  void clear() override { text_.clear(); }
  std::string text_;
};

// Plays the other program: a line with text around the number.
class FakeCapture : public CaptureService {
 public:
  FakeCapture(FakeClipboard& clip, FakeWindow& main) : clip_(clip), main_(main) {}
  std::string capture(Mode mode, CaretTo) override {
    // Logged on the main window, so the expected logs can show the capture falling between
    // "notopmost" and "topmost".
    main_.log.push_back(mode == Mode::CopySelection ? "copy" : "line");
    clip_.text_ = mode == Mode::CopySelection ? "555-1234" : "Call 555-1234 today";
    return clip_.text_;
  }

 private:
  FakeClipboard& clip_;
  FakeWindow& main_;
};

// Indicators 0 and 1 must reach the capture service with their own mode; indicator 3 must leave it
// alone, which shows as a log without "copy" or "line". The window is lowered and raised even
// then, because that depends on the topmost setting alone. A disabled Dial menu ends the call
// before the window is touched, hence the empty log.
TEST(WindowRoutines, CaptureNumberByIndicatorAndTopmostSetting) {
  struct Case {
    DialMenu dial;
    OtherTopApps others;
    int indicator;
    std::optional<std::string> text;
    Log log;
  } cases[] = {
      {DialMenu::Enabled, OtherTopApps::Off, 0, "555-1234", {"copy"}},
      {DialMenu::Enabled, OtherTopApps::Off, 1, "Call 555-1234 today", {"line"}},
      {DialMenu::Enabled,
       OtherTopApps::On,
       1,
       "Call 555-1234 today",
       {"repaint", "notopmost", "line", "topmost"}},
      // No keys: the clipboard is taken as it is.
      {DialMenu::Enabled, OtherTopApps::On, 3, "earlier", {"repaint", "notopmost", "topmost"}},
      {DialMenu::Disabled, OtherTopApps::On, 0, std::nullopt, {}},
  };
  for (const Case& c : cases) {
    FakeWindow main;
    FakeClipboard clip;
    // Differs from both captured texts, so a result of "earlier" proves that the clipboard was
    // read without a capture.
    clip.text_ = "earlier";
    FakeCapture capture(clip, main);
    const auto text = CaptureNumber({c.dial, c.others, c.indicator, &main}, capture, clip);
    EXPECT_EQ(text, c.text) << c.indicator;
    EXPECT_EQ(main.log, c.log) << c.indicator;
  }
}

}  // namespace
}  // namespace pivdor
