/*
 * Runs the start-up sequence on simulated windows, screen and clipboard and checks the order of
 * its steps from a log. The fixture hands out a full set of parts whose callbacks write to that
 * log, and each test changes the parts or the stored settings it is about. Loading settings may
 * also move the keypad window, as a stored position would, so the final geometry shows whether the
 * window was then kept on the screen. All positions are in twips.
 */
#include "ui/startup/startup_sequence.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/settings.h"
#include "core/show_message.h"
#include "platform/sim/sim_keystrokes.h"
#include "platform/sim/sim_message_boxes.h"
#include "platform/sim/sim_screen.h"

namespace pivdor {
namespace {

// The program's parts as simulated pieces, each step written to one log.
struct Fixture {
  SimScreen screen{{9600, 7200}, {9600, 7200}};
  SimClipboard clipboard;
  SimMessageBoxes boxes;
  SimWindow splash{{0, 0, 3400, 2300}};
  SimWindow keypad;
  Settings settings;
  std::vector<std::string> log;
  // Starting at -1, which is no icon's number, shows whether setKeypadIcons was called at all.
  int callIcon = -1;
  int captureIcon = -1;
  // What LoadSettings finds: nothing (first run) or stored values.
  std::function<void(Settings&)> stored;

  // The callbacks hold this fixture's address, so the fixture must stay where it is and outlive
  // every run of the parts.
  StartupParts parts() {
    StartupParts p;
    p.splash = &splash;
    p.keypad = &keypad;
    p.screen = &screen;
    p.clipboard = &clipboard;
    p.settings = &settings;
    p.showSplash = [this] {
      // The log entry also records whether the clipboard still held text, which places the
      // clearing between two steps without a callback of its own.
      log.push_back(clipboard.text().empty() ? "splash" : "splash, clipboard full");
    };
    p.loadSettings = [this] {
      log.push_back(clipboard.text().empty() ? "load" : "load, clipboard full");
      if (stored) {
        stored(settings);
      } else {
        std::string notice = "first run";
        ShowMessage(boxes, notice, 4160, "Pivdor Pro");
      }
    };
    p.closeSplash = [this] { log.push_back("close splash"); };
    p.setKeypadIcons = [this](int call, int capture) {
      callIcon = call;
      captureIcon = capture;
      log.push_back("icons");
    };
    p.showKeypad = [this] {
      keypad.setVisible(true);
      log.push_back("show keypad");
    };
    return p;
  }
};

TEST(Startup, FirstRunShowsTheNoticeOnceAndStartsWithDesignedIcons) {
  Fixture f;
  f.clipboard.setText("left from before");
  RunStartup(f.parts());
  // The splash is up before the clipboard is emptied, which is before the load.
  EXPECT_EQ(f.log, (std::vector<std::string>{"splash, clipboard full", "load", "close splash",
                                             "icons", "show keypad"}));
  EXPECT_EQ(f.clipboard.text(), "");
  EXPECT_EQ(f.boxes.shown().size(), 1u);
  EXPECT_EQ(f.callIcon, 3);
  EXPECT_EQ(f.captureIcon, 0);
  EXPECT_TRUE(f.keypad.isVisible());
  // The splash centred on the upper band of the primary screen.
  EXPECT_EQ(f.splash.geometry().left, 3100);
  // Across, (9600 - 3400) / 2 = 3100. Centring on the full height would give (7200 - 2300) / 2 =
  // 2450, so 1910 shows that the splash sits higher than the middle.
  EXPECT_EQ(f.splash.geometry().top, 1910);
}

// Each axis is judged by itself and only by the window's top-left corner. At (20000, 100) the left
// goes to 0 while the top stays 100; at (9000, 6000) the window stays although its right edge
// reaches 12000, past the screen's 9600. Slightly negative positions such as (-300, -45) are kept
// too.
TEST(Startup, StoredSettingsPickTheCaptureIconAndThePlaceStaysOnScreen) {
  struct Case {
    bool hilight;
    int left, top, wantLeft, wantTop, wantIcon;
  } cases[] = {
      {true, 9600, 7200, 0, 0, 1},
      {false, 20000, 100, 0, 100, 0},
      {false, -300, -45, -300, -45, 0},
      {true, 9000, 6000, 9000, 6000, 1},
  };
  for (const Case& c : cases) {
    Fixture f;
    f.stored = [&](Settings& s) {
      s.HilightMode = c.hilight;
      f.keypad.setGeometry({c.left, c.top, 3000, 1000});  // placed from the file
    };
    RunStartup(f.parts());
    EXPECT_TRUE(f.boxes.shown().empty());
    EXPECT_EQ(f.captureIcon, c.wantIcon) << c.left;
    EXPECT_EQ(f.keypad.geometry().left, c.wantLeft) << c.left;
    EXPECT_EQ(f.keypad.geometry().top, c.wantTop) << c.top;
  }
}

TEST(Startup, KeepsToTheWholeDesktopForTheKeypad) {
  Fixture f;
  f.screen.setDesktop({19200, 7200});  // a second screen to the right
  // 12000 is off the 9600 wide primary screen but within the 19200 wide desktop, so the keypad
  // must not be pulled back.
  f.stored = [&](Settings&) { f.keypad.setGeometry({12000, 100, 3000, 1000}); };
  RunStartup(f.parts());
  EXPECT_EQ(f.keypad.geometry().left, 12000);
}

TEST(Startup, KeepsTheKeypadsTitleBarOutOfAReservedStrip) {
  Fixture f;
  f.screen.setWorkArea({0, 300, 9600, 6900});  // a dock holds the top 300 twips
  // The top of 0 lies above the work area and is moved down to 300; the left of 100 is inside and
  // stays.
  f.stored = [&](Settings&) { f.keypad.setGeometry({100, 0, 3000, 1000}); };
  RunStartup(f.parts());
  EXPECT_EQ(f.keypad.geometry().top, 300);
  EXPECT_EQ(f.keypad.geometry().left, 100);
}

TEST(Startup, WaitsUntilTheSplashIsSeenBeforeBuildingAndLoading) {
  Fixture f;
  StartupParts p = f.parts();
  std::function<void()> seen;
  // Keeps the continuation instead of running it, so the test decides when the splash counts as
  // seen.
  p.whenSplashSeen = [&](std::function<void()> then) { seen = std::move(then); };
  p.started = [&] { f.log.push_back("started"); };
  // With no keypad given, the only one the sequence can place is the one buildKeypad returns.
  p.keypad = nullptr;
  p.buildKeypad = [&]() -> PlacedWindow* {
    f.log.push_back("build keypad");
    return &f.keypad;
  };
  f.stored = [&](Settings&) { f.keypad.setGeometry({20000, 100, 3000, 1000}); };
  RunStartup(p);
  EXPECT_EQ(f.log, (std::vector<std::string>{"splash"}))
      << "nothing built or loaded while the window manager has not shown the splash";
  ASSERT_TRUE(seen);
  // The keypad is built before the load, since the load is what positions it; the stored left of
  // 20000 is then brought back to 0.
  seen();
  EXPECT_EQ(f.log, (std::vector<std::string>{"splash", "build keypad", "load", "close splash",
                                             "icons", "show keypad", "started"}));
  EXPECT_EQ(f.keypad.geometry().left, 0) << "the keypad built late is kept on the screen too";
}

TEST(Startup, MissingPartsAreSkipped) {
  Fixture f;
  StartupParts p = f.parts();
  p.loadSettings = nullptr;
  p.settings = nullptr;
  // Without a splash window there is nothing to centre, yet the showSplash callback still runs, as
  // the log shows.
  p.splash = nullptr;
  RunStartup(p);
  EXPECT_EQ(f.log, (std::vector<std::string>{"splash", "close splash", "icons", "show keypad"}));
  EXPECT_EQ(f.captureIcon, 0);
}

}  // namespace
}  // namespace pivdor
