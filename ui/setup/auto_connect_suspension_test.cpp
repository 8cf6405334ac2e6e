// A redial from the timer bar's number field switches Auto Connect off for
// its call, with the settings panel's rules attached as the program has them:
// Auto Timer is not touched, and T or C brings back exactly what was there.
#include <gtest/gtest.h>

#include "platform/sim/sim_screen.h"
#include "tests/support/dial_fixture.h"
#include "ui/setup/settings_store_link.h"
#include "ui/setup/setup_panel_model.h"

namespace pivdor {
namespace {

TEST(AutoConnectSuspension, LeavesAutoTimerAlone) {
  DialRig rig;
  SettingsStoreLink link{rig.store};
  SimHelp help;
  WindowCommands commands{rig.dials, rig.windows, help};
  SetupPanelModel panel{
      link, commands,
      SetupServices{[](const std::string&, int, const std::string&) { return Answer::Ok; }}};
  link.attach(panel);
  rig.store.set(&Settings::AutoConnect, true);
  rig.store.set(&Settings::AutoTimer, true);
  rig.store.set(&Settings::ReDialNumber, "5551234");
  rig.writeIni();

  rig.dials.redialFromNumberField();
  rig.run(Millis(1000));
  EXPECT_FALSE(rig.store.settings().AutoConnect);
  EXPECT_TRUE(rig.store.settings().AutoTimer);
  // Ending now saves the switched-off Auto Connect, and Auto Timer as it was.
  ASSERT_EQ(rig.store.SaveSettings(), WriteOutcome::Written);
  EXPECT_EQ(rig.store.readValue("Pivdor", "AutoConnect"), "0");
  EXPECT_EQ(rig.store.readValue("Pivdor", "AutoTimer"), "1");

  rig.dials.restoreAutoConnect();  // T or C
  EXPECT_TRUE(rig.store.settings().AutoConnect);
  EXPECT_TRUE(rig.store.settings().AutoTimer);
}

}  // namespace
}  // namespace pivdor
