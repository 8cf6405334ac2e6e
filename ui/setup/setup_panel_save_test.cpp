// The settings file the panel leaves behind after a full set of values.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "ui/setup/setup_panel_fixture.h"

namespace pivdor {
namespace {

class SetupPanelSaveTest : public ::testing::Test, protected testing::PanelFixture {};

TEST_F(SetupPanelSaveTest, OkWritesTheWholeFile) {
  panel.open();
  const int lists[] = {2, 3, 0, 3, 0};
  for (int list = 0; list < kListCount; ++list) panel.chooseItem(list, lists[list]);
  type(kInitStringBox, "atx4");
  type(2, "5551234");
  type(10, "Home");
  for (int box : {kSpeedDialCheck, kTopMostCheck, kOtherTmCheck, 6}) panel.setChecked(box, true);
  panel.chooseLocalOption(1);
  panel.setChecked(kAutoConnectCheck, true);
  typeAndLeave(kRedialBox, "30");
  panel.setChecked(12, true);
  panel.setChecked(kAutoTimerCheck, true);
  typeAndLeave(kFlashBox, "60");
  panel.setChecked(kFlashBeepCheck, true);
  type(4, "305");
  type(6, "1");
  panel.setChecked(8, true);
  typeAndLeave(kOutsideLineBox, "9");
  panel.setChecked(kOutsidePauseCheck, true);
  panel.setChecked(10, true);
  type(kCarrierBox, "10123");
  type(kPauseBox, "6");
  type(kCardBox, "4445556666");
  panel.key(kKeyEnter);
  ASSERT_FALSE(panel.isOpen());

  const std::string expected =
      "[ModemCodes]\r\n"
      "SpeakerOffRegister=M2\r\n"
      "SpeedDialRegister=S11=55\r\n"
      "VolLowRegister=L3\r\n"
      "PulseDialRegister=DT\r\n"
      "CommPort=2\r\n"
      "BaudSpeed=3\r\n"
      "Parity=0\r\n"
      "DataBits=3\r\n"
      "StopBits=0\r\n"
      "InitString=ATX4\r\n"
      "ResetString=ATZ\r\n"
      "SpeakerOffCheck=0\r\n"
      "SpeedDialCheck=1\r\n"
      "VolumeLowCheck=0\r\n"
      "RotaryDialCheck=0\r\n"
      "[Pivdor]\r\n"
      "LocalOption= 1\r\n"
      "HilightMode=1\r\n"
      "TopMost=1\r\n"
      "OtherTopApps=1\r\n"
      "UsePrefixOn800=1\r\n"
      "UseCardCodes=1\r\n"
      "AreaCode=305\r\n"
      "LongDistancePrefix=1\r\n"
      "LongDistanceCarrier=10123\r\n"
      // 4445556666 read backwards, the filler after the first two codes.
      "CreditCardNumber=XbnXbnqAe-LuNob_YicS.gEvaJ-ntOwbuQ_lyCXbnXbnPyoPyoPyoHguHguHgu\r\n"
      "CreditCardPause=6\r\n"
      "OutsideAccessCode=9\r\n"
      "PauseOption=1\r\n"
      "KeyPadNumber=5551234\r\n"
      "KeyPadName=HOME\r\n"
      "AutoConnect=1\r\n"
      "Notify=1\r\n"
      "TimerPosition=1\r\n"
      "TimerReminder=60\r\n"
      "ReDialInterval=30\r\n"
      "ReminderBeep=1\r\n"
      "AutoTimer=1\r\n"
      "ReDialNumber=\r\n"
      "ReCipient=\r\n";
  EXPECT_EQ(testing::ReadBytes(ini()), expected);

  struct stat st {};
  ASSERT_EQ(::stat(ini().c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
}

// Whatever is typed, the file stays one key per line and reads back as saved.
TEST_F(SetupPanelSaveTest, HostileTextKeepsTheFileValid) {
  // A line break followed by a section header, control characters, bytes above ASCII, and enough
  // x's to pass the 254 characters that a reread value is compared up to.
  const std::string hostile = "a=b\r\n[Pivdor]\x01;c\t\"q\" \xe9\xff\x7f" + std::string(300, 'x');
  panel.open();
  panel.chooseItem(0, 1);
  for (int box = 0; box < kTextBoxCount; ++box) {
    if (box != kCardBox) typeAndLeave(box, hostile);
  }
  typeAndLeave(kCardBox, "1234567890123456789012345");
  panel.press(PanelButton::Ok);
  ASSERT_FALSE(panel.isOpen());

  const std::string file = testing::ReadBytes(ini());
  std::size_t lines = 0;
  for (std::size_t start = 0; start < file.size(); ++lines) {
    const std::size_t end = file.find("\r\n", start);
    ASSERT_NE(end, std::string::npos);
    const std::string line = file.substr(start, end - start);
    // The header and the a=b inside the hostile text would pass this test as lines of their own;
    // the line count below is what catches them.
    EXPECT_TRUE(line.front() == '[' || line.find('=') != std::string::npos) << line;
    EXPECT_EQ(line.find_first_of("\r\n\x01\x7f"), std::string::npos);
    start = end + 2;
  }
  EXPECT_EQ(lines, 2u + 34u);  // the two sections and the saved keys

  // A second store on the same directory starts from the file, so it shows what was written rather
  // than what the panel still holds in memory.
  SettingsStore reread{AppDirectory(dir.path()), boxes};
  reread.LoadSettings();
  for (int box = 0; box < kTextBoxCount; ++box) {
    std::string expected = panel.settings().*TextSetting(box);
    // Guarded because resize() would pad a shorter value with NUL bytes.
    if (expected.size() > 254) expected.resize(254);
    EXPECT_EQ(reread.settings().*TextSetting(box), expected) << box;
  }
  // Of the 25 digits typed, the first 20 stay.
  EXPECT_EQ(reread.settings().CardNumber, std::string("12345678901234567890"));
}

// A settings file that cannot be replaced (a directory stands in its place,
// as a full disk or a read-only folder would refuse it): OK says so once,
// naming the file, and the panel stays open to try again or cancel; once
// the file can be written, OK saves and closes.
TEST_F(SetupPanelSaveTest, AFailedSaveIsToldAndThePanelStaysOpen) {
  panel.open();
  panel.chooseItem(0, 1);
  std::filesystem::create_directory(ini());
  panel.press(PanelButton::Ok);
  EXPECT_TRUE(panel.isOpen());
  ASSERT_EQ(boxes.shown().size(), 1u);
  EXPECT_EQ(boxes.shown()[0].title, "Pivdor Error...");
  EXPECT_EQ(boxes.shown()[0].style, 4144);
  EXPECT_EQ(boxes.shown()[0].text.rfind("The settings were not saved to\r", 0), 0u)
      << boxes.shown()[0].text;
  EXPECT_NE(boxes.shown()[0].text.find("PIVDORPR.INI"), std::string::npos);

  std::filesystem::remove(ini());
  panel.press(PanelButton::Ok);
  EXPECT_FALSE(panel.isOpen());
  EXPECT_EQ(modem("CommPort"), "1");
  EXPECT_EQ(boxes.shown().size(), 1u);
}

}  // namespace
}  // namespace pivdor
