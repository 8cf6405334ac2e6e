// Settings files that were cut off, overwritten with junk or edited by hand
// load by the same rules as good ones, and OK still writes a sound file.
#include <gtest/gtest.h>

#include <string>

#include "core/profile_file.h"
#include "core/settings_store.h"
#include "tests/support/temp_dir_fixture.h"

namespace pivdor {
namespace {

using testing::ReadBytes;
using testing::TempDir;
using testing::WriteBytes;

class NoBoxes : public MessageBoxes {
 public:
  Answer show(const std::string&, int, const std::string&) override {
    ++shown;
    return Answer::Ok;
  }
  void beep() override {}
  int shown = 0;
};

struct Damaged {
  TempDir dir;
  NoBoxes boxes;
  SettingsStore store{AppDirectory(dir.path()), boxes};

  Settings load(const std::string& bytes) {
    store.set(&Settings::CommPort, 3);
    store.set(&Settings::BaudSpeed, 2);
    store.set(&Settings::SpeakerOffCheck, true);
    WriteBytes(dir / "pivdorpr.ini", bytes);
    store.LoadSettings();
    return store.settings();
  }
};

TEST(SettingsStoreDamagedFile, CutOffInTheMiddleOfAKey) {
  Damaged d;
  const Settings s = d.load("[ModemCodes]\r\nCommPort=1\r\nInitString=ATM1\r\nBaudSp");
  EXPECT_EQ(s.CommPort, 1);
  EXPECT_EQ(s.BaudSpeed, 2);  // unchanged: no usable value
  EXPECT_EQ(s.InitString, "ATM1");
  EXPECT_TRUE(s.SpeakerOffCheck);
  EXPECT_EQ(s.TimerPosition, 1);
  EXPECT_EQ(d.boxes.shown, 0);
}

TEST(SettingsStoreDamagedFile, CutOffInsideAValue) {
  Damaged d;
  const Settings s = d.load("[ModemCodes]\r\nCommPort=1\r\n[Pivdor]\r\nAreaCode=61");
  EXPECT_EQ(s.CommPort, 1);
  EXPECT_EQ(s.AreaCode, "61");
}

TEST(SettingsStoreDamagedFile, DuplicatesLongLinesAndKeysOutsideSections) {
  Damaged d;
  const std::string huge(10000, '7');
  const Settings s = d.load(
      "CommPort=4\r\nAreaCode=999\r\n"  // before any section: belongs to none
      "[ModemCodes]\r\nInitString=" +
      huge +
      "\r\n[Pivdor]\r\nAreaCode=617\r\nAreaCode=508\r\n"
      "[MODEMCODES]\r\nCommPort=2\r\nInitString=ATX\r\n"
      "[pivdor]\r\nKeyPadName=Home\r\n");
  EXPECT_EQ(s.CommPort, 2);                        // found in the second copy of the section
  EXPECT_EQ(s.InitString, std::string(254, '7'));  // the first copy's, cut to 254
  EXPECT_EQ(s.AreaCode, "617");                    // the first of duplicate keys
  EXPECT_EQ(s.KeyPadName, "Home");
}

TEST(SettingsStoreDamagedFile, BinaryJunkLoadsAndSavesASoundFile) {
  Damaged d;
  std::string junk;
  for (int i = 0; i < 4096; ++i) junk += static_cast<char>((i * 151 + 7) % 256);
  const Settings s = d.load(junk + "\r\n[Pivdor]\r\nTimerPosition=2\r\n" + junk);
  EXPECT_EQ(s.CommPort, 3);
  EXPECT_EQ(s.TimerPosition, 2);
  ASSERT_EQ(d.store.SaveSettings(), WriteOutcome::Written);

  SettingsStore again{AppDirectory(d.dir.path()), d.boxes};
  again.LoadSettings();
  EXPECT_EQ(again.settings().CommPort, 3);
  EXPECT_EQ(again.settings().BaudSpeed, 2);
  EXPECT_TRUE(again.settings().SpeakerOffCheck);
  EXPECT_EQ(again.settings().TimerPosition, 2);
  const std::string saved = ReadBytes(d.dir / "pivdorpr.ini");
  EXPECT_NE(saved.find("[ModemCodes]\r\nCommPort=3\r\n"), std::string::npos);
}

}  // namespace
}  // namespace pivdor
