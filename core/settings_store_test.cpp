/*
 * Runs a SettingsStore against a real file in a temporary directory and checks what loading,
 * saving and single-key access do to the record, the file and the screen. Loading tests write
 * bytes, call LoadSettings and compare the record, often through Describe; saving tests fill the
 * record and compare the file's bytes. Within a test the fixture shares one directory, box
 * recorder, store and set of window hooks, and a second store on the same directory plays the next
 * start of the program. Change notices are checked by subscribers that log the keys they hear.
 */
#include "core/settings_store.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "core/card_code.h"
#include "core/profile_file.h"
#include "tests/support/temp_dir_fixture.h"

namespace pivdor {
namespace {

namespace fs = std::filesystem;
using testing::ReadBytes;
using testing::TempDir;
using testing::WriteBytes;

// Records every beep and box in the order they came.
class RecordingBoxes : public MessageBoxes {
 public:
  Answer show(const std::string& text, int style, const std::string& title) override {
    // Style, title and text go into one string, so a single comparison covers the whole box and
    // its place after the beep.
    events.push_back("box " + std::to_string(style) + " [" + title + "] " + text);
    return Answer::Ok;
  }
  void beep() override { events.push_back("beep"); }
  std::vector<std::string> events;
};

// What loading asks of the windows, handed to each test's own recorder.
struct HookedWindows : CallWindows {
  void moveMainWindow(int left, int top) override {
    // Calling an empty std::function throws, so a test that sets no hook has the request ignored.
    if (move) move(left, top);
  }
  void setMousePointer(MousePointer pointer) override {
    if (setPointer) setPointer(pointer);
  }
  std::function<void(int, int)> move;
  std::function<void(MousePointer)> setPointer;
};

// Every field, one per line, so that a failure shows which ones differ.
std::string Describe(const Settings& s) {
  std::ostringstream out;
  // SavedEntries holds just what a save writes. The card number, window position and local option
  // are not part of it, so they are added by hand below; without them a wrong value there would go
  // unnoticed.
  for (const ProfileEntry& e : SavedEntries(s)) out << e.key << "=" << e.value << "\n";
  out << "CardNumber=" << s.CardNumber << "\nMainWindowX=" << s.MainWindowX
      << "\nMainWindowY=" << s.MainWindowY << "\nLocalOption=" << s.LocalOption << "\n";
  return out.str();
}

// Member order matters: the store's initializer uses the directory and the boxes, so both are
// declared before it. The windows come after the store and are therefore attached in SetUp. The
// store keeps hold of that object, which is why a hook assigned later in a test body still takes
// effect.
class SettingsStoreTest : public ::testing::Test {
 protected:
  fs::path ini() const { return dir / "pivdorpr.ini"; }
  TempDir dir;
  RecordingBoxes boxes;
  SettingsStore store{AppDirectory(dir.path()), boxes};
  HookedWindows windows;
  void SetUp() override { store.setWindows(windows); }
};

// A record with something in every field, so that "unchanged" shows.
void FillEveryField(SettingsStore& store) {
  store.set(&Settings::CommPort, 2);
  store.set(&Settings::BaudSpeed, 4);
  store.set(&Settings::Parity, 1);
  store.set(&Settings::DataBits, 3);
  store.set(&Settings::StopBits, 0);
  store.set(&Settings::InitString, "ATX4");
  store.set(&Settings::ResetString, "atz");
  store.set(&Settings::SpeakerOffCheck, true);
  store.set(&Settings::TopMost, true);
  store.set(&Settings::RotaryDialCheck, true);
  store.set(&Settings::AreaCode, "617");
  // Loading has no key that clears this plain number, so it must still be there after a file
  // without keys.
  store.set(&Settings::CardNumber, "12345678");
  // Differs from 1, the value loading falls back to, so that the reset is visible.
  store.set(&Settings::TimerPosition, 2);
  store.set(&Settings::RedialInterval, "20");
  store.set(&Settings::MainWindowX, 300);
  store.set(&Settings::LocalOption, 1);
}

// What loading a file without any of the keys leaves: text fields empty,
// the timer bar at the top, the window at 0, 0; the rest unchanged.
Settings AfterLoadingNoKeys(Settings s) {
  // The stored CreditCardNumber is emptied here, but the plain CardNumber is left out of the list
  // on purpose: it survives a load that brings no decodable number.
  for (std::string* text :
       {&s.InitString, &s.ResetString, &s.AreaCode, &s.LongDistancePrefix, &s.LongDistanceCarrier,
        &s.CreditCardNumber, &s.CreditCardPause, &s.OutsideAccessCode, &s.KeyPadNumber,
        &s.KeyPadName, &s.TimerReminder, &s.RedialInterval, &s.ReDialNumber, &s.ReCipient}) {
    text->clear();
  }
  s.TimerPosition = 1;
  s.MainWindowX = 0;
  s.MainWindowY = 0;
  return s;
}

struct LoadCase {
  const char* what;
  std::string file;
  // A plain function pointer, so the lambdas in the table cannot capture anything; each works on
  // the expected record alone.
  void (*expect)(Settings&);  // changes beyond AfterLoadingNoKeys
};

// The kinds differ in how they treat bad values. List indexes and options need a fully valid
// value, or the old one stays: StopBits=1x leaves 0 and RotaryDialCheck=2 leaves true. The timer
// position and the window coordinates take a leading number: 1200px gives 1200 and x gives 0. A
// timer position outside 1 and 2 becomes 1 rather than staying at 2. Texts are taken as stored up
// to 254 characters, and a missing key empties them.
TEST_F(SettingsStoreTest, LoadAppliesEachKeyByItsKind) {
  const LoadCase cases[] = {
      {"empty file", "", [](Settings&) {}},
      {"redial interval under its written name", "[Pivdor]\r\nReDialInterval=30\r\n",
       [](Settings& s) { s.RedialInterval = "30"; }},
      {"section name in lower case", "[pivdor]\r\nredialinterval=30\r\n",
       [](Settings& s) { s.RedialInterval = "30"; }},
      {"list index in range", "[ModemCodes]\r\nCommPort=0\r\nParity=2\r\nDataBits=3\r\n",
       [](Settings& s) { s.CommPort = 0, s.Parity = 2, s.DataBits = 3; }},
      {"list index out of range, empty or not a number",
       "[ModemCodes]\r\nCommPort=9\r\nBaudSpeed=\r\nParity=3\r\nDataBits=-1\r\nStopBits=1x\r\n",
       [](Settings&) {}},
      {"empty text empties", "[Pivdor]\r\nAreaCode=\r\n", [](Settings&) {}},
      {"texts as stored", "[ModemCodes]\r\nInitString=ATM1\r\nResetString=atz\r\n",
       [](Settings& s) { s.InitString = "ATM1", s.ResetString = "atz"; }},
      {"options on, off and unusable",
       "[ModemCodes]\r\nSpeakerOffCheck=0\r\nSpeedDialCheck=1\r\nRotaryDialCheck=2\r\n"
       "[Pivdor]\r\nTopMost=\r\nNotify=yes\r\nAutoTimer=1\r\n",
       [](Settings& s) { s.SpeakerOffCheck = false, s.SpeedDialCheck = true, s.AutoTimer = true; }},
      {"options in the other section are not read", "[Pivdor]\r\nRotaryDialCheck=0\r\n",
       [](Settings&) {}},
      {"timer position 0 reads as 1", "[Pivdor]\r\nTimerPosition=0\r\n", [](Settings&) {}},
      {"timer position 2", "[Pivdor]\r\nTimerPosition=2\r\n",
       [](Settings& s) { s.TimerPosition = 2; }},
      {"timer position by its leading number", "[Pivdor]\r\nTimerPosition=2 bottom\r\n",
       [](Settings& s) { s.TimerPosition = 2; }},
      {"timer position 3 is unusable: the top", "[Pivdor]\r\nTimerPosition=3\r\n",
       [](Settings&) {}},
      {"timer position -1 is unusable: the top", "[Pivdor]\r\nTimerPosition=-1\r\n",
       [](Settings&) {}},
      {"timer position 99 is unusable: the top", "[Pivdor]\r\nTimerPosition=99\r\n",
       [](Settings&) {}},
      {"carriage returns only", "[Pivdor]\rAreaCode=617\rTimerPosition=2\r",
       [](Settings& s) { s.AreaCode = "617", s.TimerPosition = 2; }},
      {"window position by its leading number",
       "[Pivdor]\r\nMainWindowX=1200px\r\nMainWindowY=x\r\n",
       [](Settings& s) { s.MainWindowX = 1200; }},
      {"local option written with a blank", "[Pivdor]\r\nLocalOption= 2\r\n",
       [](Settings& s) { s.LocalOption = 2; }},
      {"local option out of range", "[Pivdor]\r\nLocalOption=3\r\n", [](Settings&) {}},
      {"value cut to 254 characters", "[Pivdor]\r\nKeyPadName=" + std::string(300, 'n') + "\r\n",
       [](Settings& s) { s.KeyPadName = std::string(254, 'n'); }},
      {"register keys are not loaded", "[ModemCodes]\r\nSpeakerOffRegister=M2\r\n",
       [](Settings&) {}},
  };
  for (const LoadCase& c : cases) {
    // A new store for each case keeps one case's values out of the next. It has no windows
    // attached, so loading must also work without them.
    SettingsStore fresh(AppDirectory(dir.path()), boxes);
    FillEveryField(fresh);
    // Taken before the load, since the fields that should stay unchanged are compared with what
    // the record held until then.
    Settings expected = AfterLoadingNoKeys(fresh.settings());
    c.expect(expected);
    WriteBytes(ini(), c.file);
    fresh.LoadSettings();
    EXPECT_EQ(Describe(fresh.settings()), Describe(expected)) << c.what;
  }
  // An empty file still counts as a file: none of the cases may bring up the first-run notice.
  EXPECT_TRUE(boxes.events.empty());
}

// A file in which every loaded key differs from the initial record.
const char kEveryKey[] =
    "[ModemCodes]\r\nCommPort=1\r\nBaudSpeed=4\r\nParity=2\r\nDataBits=2\r\nStopBits=2\r\n"
    "InitString=AT&F\r\nResetString=atz0\r\nSpeakerOffCheck=1\r\nSpeedDialCheck=1\r\n"
    "VolumeLowCheck=1\r\nRotaryDialCheck=1\r\nSpeakerOffRegister=M0\r\n"
    "[Pivdor]\r\nHilightMode=1\r\nTopMost=1\r\nOtherTopApps=1\r\nUsePrefixOn800=1\r\n"
    "UseCardCodes=1\r\nAreaCode=617\r\nLongDistancePrefix=1\r\nLongDistanceCarrier=10288\r\n"
    "CreditCardNumber=XYZ\r\nCreditCardPause=4\r\nOutsideAccessCode=9\r\nPauseOption=1\r\n"
    "KeyPadNumber=5551234\r\nKeyPadName=Home\r\nAutoConnect=1\r\nNotify=1\r\n"
    "TimerPosition=2\r\nTimerReminder=5\r\nReDialInterval=30\r\nReminderBeep=1\r\n"
    "AutoTimer=1\r\nMainWindowX=1500\r\nMainWindowY=900\r\nReDialNumber=5550000\r\n"
    "ReCipient=Bob\r\nLocalOption=0\r\n";

// Records field changes and window requests side by side, so that the order between the two can be
// checked as well as the order within each.
TEST_F(SettingsStoreTest, LoadFillsTheFieldsInTheirOrderAndPlacesTheMainWindow) {
  WriteBytes(ini(), kEveryKey);
  std::vector<SettingKey> changed;
  store.subscribe([&](SettingKey key) { changed.push_back(key); });
  std::vector<std::string> effects;
  windows.move = [&](int left, int top) {
    // The number of changes heard so far is captured at the moment of the move, which pins the
    // move to a place in the load.
    effects.push_back("move " + std::to_string(left) + "," + std::to_string(top) + " after " +
                      std::to_string(changed.size()) + " fields");
  };
  windows.setPointer = [&](MousePointer p) {
    effects.push_back(p == MousePointer::Hourglass ? "hourglass" : "default");
  };

  store.LoadSettings();

  using K = SettingKey;
  // This is the load's own order, not the file's: RotaryDialCheck is stored under [ModemCodes] but
  // arrives after the first [Pivdor] options. CardNumber is absent because the stored text XYZ
  // leaves it as it was.
  const std::vector<SettingKey> order = {
      K::CommPort,
      K::BaudSpeed,
      K::Parity,
      K::DataBits,
      K::StopBits,
      K::InitString,
      K::ResetString,
      K::SpeakerOffCheck,
      K::SpeedDialCheck,
      K::VolumeLowCheck,
      K::HilightMode,
      K::TopMost,
      K::OtherTopApps,
      K::RotaryDialCheck,
      K::UsePrefixOn800,
      K::UseCardCodes,
      K::AreaCode,
      K::LongDistancePrefix,
      K::LongDistanceCarrier,
      K::CreditCardNumber,
      K::CreditCardPause,
      K::OutsideAccessCode,
      K::PauseOption,
      K::KeyPadNumber,
      K::KeyPadName,
      K::AutoConnect,
      K::Notify,
      K::TimerPosition,
      K::TimerReminder,
      K::RedialInterval,
      K::ReminderBeep,
      K::AutoTimer,
      K::MainWindowX,
      K::MainWindowY,
      K::ReDialNumber,
      K::ReCipient,
      K::LocalOption,
  };
  EXPECT_EQ(changed, order);
  // MainWindowY is the 34th key in the order above, so the window moves once both coordinates are
  // in and before the last three fields. The hourglass brackets the whole load.
  EXPECT_EQ(effects,
            (std::vector<std::string>{"hourglass", "move 1500,900 after 34 fields", "default"}));
  EXPECT_EQ(store.settings().RedialInterval, "30");
  EXPECT_EQ(store.settings().CreditCardNumber, "XYZ");
}

TEST_F(SettingsStoreTest, WithoutAFileTheFirstRunNoticeIsAllThatHappens) {
  FillEveryField(store);
  const std::string before = Describe(store.settings());
  bool moved = false;
  windows.move = [&](int, int) { moved = true; };
  std::vector<MousePointer> pointers;
  windows.setPointer = [&](MousePointer p) { pointers.push_back(p); };

  store.LoadSettings();

  EXPECT_EQ(boxes.events,
            (std::vector<std::string>{
                "beep",
                "box 64 [Welcome to Pivdor Pro] Pivdor needs to be Configured.\r"
                "Please select [Setup] from Pivdor's File menu\rand enter your preferences."}));
  // Unlike an empty file, a missing one does not clear the text fields or reset the timer
  // position.
  EXPECT_EQ(Describe(store.settings()), before);
  EXPECT_FALSE(moved);
  // The pointer is put back to the default even on this path, but the hourglass does not appear
  // when there is nothing to load.
  EXPECT_EQ(pointers, std::vector<MousePointer>{MousePointer::Default});
  EXPECT_TRUE(fs::is_empty(dir.path())) << "loading creates no file";
}

// A look at the file before the start-up has loaded it shows nothing and
// changes nothing: the record, the window and the observers stay as they are.
TEST_F(SettingsStoreTest, TheFileIsReadBeforeTheLoadWithoutASideEffect) {
  bool moved = false;
  windows.move = [&](int, int) { moved = true; };
  int heard = 0;
  store.subscribe([&](SettingKey) { ++heard; });
  // With no file the answer is a record of initial values.
  EXPECT_EQ(Describe(store.settingsInFile()), Describe(Settings{}));

  WriteBytes(ini(), "[Pivdor]\r\nHilightMode=1\r\nMainWindowX=40\r\nMainWindowY=50\r\n");
  // The file appeared after the previous look, and the new look must see it rather than remember
  // that it was missing.
  const Settings inFile = store.settingsInFile();
  EXPECT_TRUE(inFile.HilightMode);
  EXPECT_EQ(inFile.MainWindowX, 40);
  EXPECT_FALSE(store.settings().HilightMode);
  EXPECT_TRUE(boxes.events.empty());
  EXPECT_FALSE(moved);
  EXPECT_EQ(heard, 0);
}

TEST_F(SettingsStoreTest, AnUnreadableFileCountsAsMissingAndIsNeverReplaced) {
  // A directory under the file's name exists but cannot be read as a file, whatever rights the
  // test runs with.
  fs::create_directory(ini());
  store.LoadSettings();
  // The beep and the first-run box.
  EXPECT_EQ(boxes.events.size(), 2u);
  EXPECT_EQ(store.SaveSettings(), WriteOutcome::Failed);
  EXPECT_TRUE(fs::is_directory(ini()));
}

TEST_F(SettingsStoreTest, AFileFarBeyondAnySettingsFileIsFirstRunAndNeverReplaced) {
  // The two lines at the front take 24 bytes, so the file is 24 bytes over the limit. They are
  // valid, so a load that merely cut the file at the limit would set AreaCode to 617 and be caught
  // below.
  const std::string huge = "[Pivdor]\r\nAreaCode=617\r\n" + std::string(kMaxProfileFileBytes, '\n');
  WriteBytes(ini(), huge);
  store.LoadSettings();
  EXPECT_EQ(store.settings().AreaCode, "");
  ASSERT_EQ(boxes.events.size(), 2u);
  EXPECT_NE(boxes.events[1].find("Welcome to Pivdor Pro"), std::string::npos);
  EXPECT_EQ(store.SaveSettings(), WriteOutcome::Failed);
  // A failed save must leave the old bytes as they were, not a shortened or half-written file.
  EXPECT_EQ(ReadBytes(ini()), huge);
}

TEST_F(SettingsStoreTest, AFileWithCarriageReturnsOnlyIsSavedWithoutDuplicates) {
  WriteBytes(ini(), "[Pivdor]\rAreaCode=617\rLogX=120\r");
  store.LoadSettings();
  store.set(&Settings::AreaCode, "212");
  ASSERT_EQ(store.SaveSettings(), WriteOutcome::Written);
  const std::string saved = ReadBytes(ini());
  // Only the start is compared, because the save adds the keys the file lacked. The existing lines
  // keep their places, the foreign LogX stays, and the line ends become carriage return and line
  // feed.
  EXPECT_TRUE(saved.starts_with("[Pivdor]\r\nAreaCode=212\r\nLogX=120\r\n")) << saved;
  // Searches again from one past the first hit; finding nothing proves that the old key was
  // replaced instead of a second one being added.
  EXPECT_EQ(saved.find("AreaCode", saved.find("AreaCode") + 1), std::string::npos) << saved;
}

// Every dial looks up its port's device: the file is read again only when
// it changed, by this process or another.
TEST_F(SettingsStoreTest, TheFileIsReadAgainOnlyWhenItChanged) {
  WriteBytes(ini(), "[Ports]\r\nCOM1=/dev/ttyS5\r\n");
  store.LoadSettings();
  EXPECT_EQ(store.readValue("Ports", "COM1"), "/dev/ttyS5");
  // A missing key is answered from the copy already read, so asking for it costs no further read.
  EXPECT_EQ(store.readValue("Ports", "COM2"), "");
  EXPECT_EQ(store.fileReads(), 1);

  ASSERT_EQ(store.writeValue("Ports", "COM1", "/dev/ttyS6"), WriteOutcome::Written);
  EXPECT_EQ(store.readValue("Ports", "COM1"), "/dev/ttyS6");
  WriteBytes(ini(), "[Ports]\r\nCOM1=/dev/ttyUSB1\r\n");  // in place, by another program
  EXPECT_EQ(store.readValue("Ports", "COM1"), "/dev/ttyUSB1");
  fs::remove(ini());
  EXPECT_EQ(store.readValue("Ports", "COM1"), "");
  // One read came from the load; three more cover the three changes since, namely the store's own
  // write, the overwrite and the removal.
  EXPECT_EQ(store.fileReads(), 4);
}

// One store runs through all cases, and their order matters: the first replaces the initial number
// with the decoded one, and the other three, undecodable, empty and missing, must each leave that
// result alone.
TEST_F(SettingsStoreTest, TheCardNumberIsDecodedWhereItCanBe) {
  store.set(&Settings::CardNumber, "5551212");
  const std::pair<std::string, std::string> cases[] = {
      {"CreditCardNumber=" + EncodeCard("4155551234"), "4155551234"},
      {"CreditCardNumber=not a stored form", "4155551234"},
      {"CreditCardNumber=", "4155551234"},
      {"", "4155551234"},
  };
  for (const auto& [line, plain] : cases) {
    WriteBytes(ini(), "[Pivdor]\r\n" + line + "\r\n");
    store.LoadSettings();
    EXPECT_EQ(store.settings().CardNumber, plain) << line;
  }
}

Settings FullSet() {
  Settings s;
  s.CommPort = 2, s.BaudSpeed = 4, s.Parity = 0, s.DataBits = 3, s.StopBits = 1;
  // Lower case and the Latin-1 byte E9 show that saving raises this field to upper case, accented
  // letters included (E9 becomes C9), while ResetString is written as it stands.
  s.InitString = "at&fe0\xe9", s.ResetString = "atz";
  s.SpeakerOffCheck = true, s.VolumeLowCheck = true, s.TopMost = true, s.UseCardCodes = true;
  s.AreaCode = "617", s.LongDistancePrefix = "1", s.LongDistanceCarrier = "10288";
  // The stored form is written to the file; the plain number must not appear there.
  s.CreditCardNumber = "QWERTY7", s.CardNumber = "plain never written";
  s.CreditCardPause = "4", s.OutsideAccessCode = "9", s.PauseOption = true;
  // The leading blank is written out by a save but is dropped when the file is read back.
  s.KeyPadNumber = "555-1234", s.KeyPadName = " Mary Smith", s.Notify = true;
  s.TimerPosition = 2, s.TimerReminder = "5", s.RedialInterval = "30", s.AutoTimer = true;
  s.MainWindowX = 1200, s.MainWindowY = 800, s.ReDialNumber = "5550000", s.ReCipient = "Bob";
  s.LocalOption = 0;
  return s;
}

TEST_F(SettingsStoreTest, SaveWritesTheKeysInTheirOrder) {
  store.edit([](Settings& s) { s = FullSet(); });
  ASSERT_EQ(store.SaveSettings(), WriteOutcome::Written);
  // CardNumber, MainWindowX, MainWindowY and LocalOption are missing here although FullSet fills
  // them: a save does not write them. RedialInterval goes out under the spelling ReDialInterval.
  EXPECT_EQ(ReadBytes(ini()),
            "[ModemCodes]\r\nCommPort=2\r\nBaudSpeed=4\r\nParity=0\r\nDataBits=3\r\nStopBits=1\r\n"
            "InitString=AT&FE0\xc9\r\nResetString=atz\r\nSpeakerOffCheck=1\r\n"
            "SpeedDialCheck=0\r\nVolumeLowCheck=1\r\nRotaryDialCheck=0\r\n"
            "[Pivdor]\r\nHilightMode=0\r\nTopMost=1\r\nOtherTopApps=0\r\nUsePrefixOn800=0\r\n"
            "UseCardCodes=1\r\nAreaCode=617\r\nLongDistancePrefix=1\r\n"
            "LongDistanceCarrier=10288\r\nCreditCardNumber=QWERTY7\r\nCreditCardPause=4\r\n"
            "OutsideAccessCode=9\r\nPauseOption=1\r\nKeyPadNumber=555-1234\r\n"
            "KeyPadName= Mary Smith\r\nAutoConnect=0\r\nNotify=1\r\nTimerPosition=2\r\n"
            "TimerReminder=5\r\nReDialInterval=30\r\nReminderBeep=0\r\nAutoTimer=1\r\n"
            "ReDialNumber=5550000\r\nReCipient=Bob\r\n");
  struct stat st {};
  ASSERT_EQ(::stat(ini().c_str(), &st), 0);
  // The mask keeps the set-id and sticky bits too, so the mode must be exactly read and write for
  // the owner.
  EXPECT_EQ(st.st_mode & 07777, 0600u);
  EXPECT_EQ(store.settings().InitString, "at&fe0\xe9") << "the record keeps what was typed";
}

TEST_F(SettingsStoreTest, SaveEqualsOneWriteAfterAnother) {
  // An existing file with comments, foreign keys, a duplicate section,
  // line feeds only and the redial interval under its read name.
  const std::string existing =
      "; written by hand\n[Pivdor]\nRedialInterval=10\nLogX=120\n\n[ModemCodes]\n"
      ";CommPort=1\nPulseDialRegister=DT\n[ports]\nCOM2=/dev/ttyUSB3\n[pivdor]\nCommPort=4\n";
  TempDir one_by_one;
  WriteBytes(one_by_one / "pivdorpr.ini", existing);
  Settings s = FullSet();
  s.Parity = kNoChoice;
  // Builds the reference file by one profile write per entry, in save order. The store's combined
  // save must produce the same bytes, including where it puts new keys among comments and repeated
  // sections.
  for (const ProfileEntry& e : SavedEntries(s)) {
    WritePrivateProfileString(e.section, e.key, e.value, one_by_one / "pivdorpr.ini");
  }

  WriteBytes(ini(), existing);
  store.edit([&](Settings& r) { r = s; });
  ASSERT_EQ(store.SaveSettings(), WriteOutcome::Written);
  EXPECT_EQ(ReadBytes(ini()), ReadBytes(one_by_one / "pivdorpr.ini"));
  EXPECT_EQ(ReadIniString("Pivdor", "LogX", ini()), "120");
  // Key lookup ignores case, so the save updates the hand-written RedialInterval line from 10 to
  // 30.
  EXPECT_EQ(ReadIniString("Pivdor", "RedialInterval", ini()), "30");
  EXPECT_EQ(ReadIniString("ModemCodes", "Parity", ini()), "") << "nothing chosen: empty";
}

TEST_F(SettingsStoreTest, WhatIsSavedLoadsBack) {
  const Settings saved = FullSet();
  store.edit([&](Settings& s) { s = saved; });
  store.SaveSettings();
  // A save leaves these three keys out, so they are written singly to make the round trip
  // complete. The blank before the 0 must not stop it from loading.
  store.writeValue("Pivdor", "LocalOption", " 0");
  store.writeValue("Pivdor", "MainWindowX", "1200");
  store.writeValue("Pivdor", "MainWindowY", "800");

  SettingsStore reloaded(AppDirectory(dir.path()), boxes);
  // The plain number is not in the file, and the stored QWERTY7 does not replace it on loading, so
  // it is set here to match the expected record.
  reloaded.set(&Settings::CardNumber, "plain never written");
  reloaded.LoadSettings();
  Settings expected = saved;
  expected.InitString = "AT&FE0\xc9";
  expected.KeyPadName = "Mary Smith";  // blanks around values are not kept
  EXPECT_EQ(Describe(reloaded.settings()), Describe(expected));
}

TEST_F(SettingsStoreTest, UsesTheSettingsFileWhateverTheCaseOfItsName) {
  WriteBytes(dir / "PIVDORPR.INI", "[PIVDOR]\r\nAREACODE=212\r\n");
  store.LoadSettings();
  EXPECT_EQ(store.settings().AreaCode, "212");
  store.SaveSettings();
  store.writeValue("ModemCodes", "PulseDialRegister", "DP");
  // Saving and single-key writes must go to the file that was found; a second file in lower case
  // would split the settings between two places.
  EXPECT_FALSE(fs::exists(dir / "pivdorpr.ini"));
  EXPECT_EQ(ReadIniString("modemcodes", "pulsedialregister", dir / "PIVDORPR.INI"), "DP");
  EXPECT_EQ(store.readValue("Pivdor", "AreaCode"), "212");
}

TEST_F(SettingsStoreTest, SingleKeyWritesCreateAPrivateFile) {
  // Uses the free functions without a store, and no file exists yet, so this write is what creates
  // it.
  ASSERT_EQ(WriteSettingsValue(AppDirectory(dir.path()), "Pivdor", "LogX", "100"),
            WriteOutcome::Written);
  struct stat st {};
  ASSERT_EQ(::stat(ini().c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0600u);
  EXPECT_EQ(ReadSettingsValue(AppDirectory(dir.path()), "pivdor", "logx"), "100");
}

TEST_F(SettingsStoreTest, ObserversHearRealChangesOnly) {
  std::vector<SettingKey> heard;
  const SubscriptionId id = store.subscribe([&](SettingKey key) {
    heard.push_back(key);
    // A handler that changes another field, as the panel's rules do.
    if (key == SettingKey::RotaryDialCheck) store.set(&Settings::SpeakerOffCheck, false);
  });
  store.set(&Settings::TopMost, false);    // already off
  store.set(&Settings::InitString, "AT");  // already so
  store.set(&Settings::SpeakerOffCheck, true);
  store.set(&Settings::RotaryDialCheck, true);
  // AreaCode is assigned before CommPort, yet the notices below come the other way round: an edit
  // reports its changes in record order, not in the order of assignment.
  store.edit([](Settings& s) {
    s.AreaCode = "617";
    s.CommPort = 1;
  });
  // The second SpeakerOffCheck comes from the handler itself, which switches the field off while
  // RotaryDialCheck is being reported. The first two calls to set add nothing because the values
  // were already so.
  EXPECT_EQ(heard, (std::vector<SettingKey>{
                       SettingKey::SpeakerOffCheck, SettingKey::RotaryDialCheck,
                       SettingKey::SpeakerOffCheck, SettingKey::CommPort, SettingKey::AreaCode}));
  store.unsubscribe(id);
  store.set(&Settings::TopMost, true);
  EXPECT_EQ(heard.size(), 5u);
}

TEST_F(SettingsStoreTest, AnObserverMayUnsubscribeWhileNotified) {
  int calls = 0;
  // Declared ahead of the subscription and captured by reference, since the handler needs an id
  // that is known only once subscribe has returned.
  SubscriptionId first = 0;
  first = store.subscribe([&](SettingKey) {
    ++calls;
    // Removes the handler that is running; the one subscribed after it must still be told of the
    // same change.
    store.unsubscribe(first);
  });
  store.subscribe([&](SettingKey) { ++calls; });
  store.set(&Settings::TopMost, true);
  store.set(&Settings::TopMost, false);
  // The first change reaches both handlers, making 2; the second reaches only the one that
  // remains, making 3.
  EXPECT_EQ(calls, 3);
}

}  // namespace
}  // namespace pivdor
