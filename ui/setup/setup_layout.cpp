/*
 * Holds the panel's geometry, captions and fonts as three constant tables, each built on the first
 * call and then returned by reference, so callers may keep the reference. Controls and labels name
 * their group by its position in the SetupGroups table, and their coordinates count from that
 * group's corner. A control's place in the window is therefore the sum of two boxes: the redial
 * box lies at 2820 + 2235 = 5055 across and 2880 + 240 = 3120 down.
 */
#include "ui/setup/setup_layout.h"

namespace pivdor {
namespace {

// These are positions in the SetupGroups table, so a group that is moved or inserted there needs
// its number changed here, and kCardGroup in the header with it. kWindow is 6, one past the last
// of the six groups: it means the window itself and must not be used to index the table.
constexpr int kModem = 0, kDialer = 1, kLocal = 2, kTimer = 3, kAccess = 4, kCard = 5, kWindow = 6;
// The designed size of the check boxes of "Dialer Preferences"; the others
// are as wide as their captions.
constexpr int kCheckW = 1260, kCheckH = 225;
// A row with an empty font keeps a null family, which stands for the platform's default face.
constexpr TextFont kArial975{"Arial", 9.75, false};
constexpr TextFont kArial975Red{"Arial", 9.75, true};
constexpr TextFont kArial825{"Arial", 8.25, false};

}  // namespace

const std::vector<GroupLayout>& SetupGroups() {
  // Each row of frames starts 45 twips above the bottom of the one before: the first ends at 15 +
  // 1635 = 1650 and the second starts at 1605. A change to one height therefore shifts the tops of
  // all the frames below it. The last frame ends at 4620 + 945 = 5565, inside the client height of
  // 5670.
  static const std::vector<GroupLayout> groups = {
      {SetupGroup::None, "Modem settings", {90, 15, 6720, 1635}},
      {SetupGroup::DialerPreferences, "Dialer Preferences", {90, 1605, 6720, 1320}},
      {SetupGroup::LocalExchange, "Local Exchange Options", {90, 2880, 2685, 1065}},
      {SetupGroup::TimerPreferences, "Timer Preferences", {2820, 2880, 3990, 1065}},
      {SetupGroup::AccessCodes, "Access codes", {90, 3900, 5805, 765}},
      {SetupGroup::CardCalling, "Card calling options", {90, 4620, 5805, 945}},
  };
  return groups;
}

const std::vector<ControlLayout>& SetupControls() {
  // At 15 twips to the pixel, the data-bits list of 285 is 19 pixels wide. Lists and text boxes
  // have no caption and so need a spoken name; the three buttons have both, so that "OK Enter" is
  // read as "OK". An ampersand marks the shortcut letter after it, and no letter is used twice in
  // this table. The box of text field 9 equals kCardCoverBox, and the two must move together or
  // the cover no longer hides the card number.
  static const std::vector<ControlLayout> controls = {
      {ListField(0), kModem, {60, 525, 1035, 0}, "", {}, "Port"},
      {ListField(1), kModem, {1080, 525, 690, 0}, "", {}, "Baud"},
      {ListField(2), kModem, {1755, 525, 525, 0}, "", {}, "Parity"},
      {ListField(3), kModem, {2265, 525, 285, 0}, "", {}, "Data bits"},
      {ListField(4), kModem, {2535, 525, 405, 0}, "", {}, "Stop bits"},
      {TextField(3), kModem, {3060, 525, 3540, 360}, "", kArial975Red, "Init string"},
      {TextField(11), kModem, {3060, 1170, 3540, 360}, "", kArial975Red, "Reset string"},

      {CheckField(0), kDialer, {90, 270, kCheckW, kCheckH}, "Spea&ker off", {}},
      {CheckField(2), kDialer, {90, 510, kCheckW, kCheckH}, "&Vol Low", {}},
      {CheckField(1), kDialer, {90, 765, kCheckW, kCheckH}, "&SpeedDial", {}},
      {CheckField(3), kDialer, {90, 1020, kCheckW, kCheckH}, "&Pulse Dial", {}},
      {CheckField(4), kDialer, {1470, 255, kCheckW, kCheckH}, "&TopMost", {}},
      {CheckField(6), kDialer, {1470, 615, kCheckW, kCheckH}, "Auto &Hilight", {}},
      {CheckField(5), kDialer, {1470, 1005, kCheckW, kCheckH}, "Other TM", {}},
      {TextField(2), kDialer, {3000, 330, 3585, 360}, "", kArial975, "Keypad number"},
      {TextField(10), kDialer, {3000, 930, 3585, 315}, "", kArial825, "Keypad name"},

      {OptionField(0), kLocal, {75, 300, 2565, 255}, "&Long distance Prefix Only", {}},
      {OptionField(1), kLocal, {90, 630, 1665, 225}, "&Area Code Only", {}},
      {OptionField(2), kLocal, {1830, 630, 765, 225}, "B&oth", {}},

      {CheckField(11), kTimer, {75, 330, 0, kCheckH}, "Auto Connect", {}},
      {TextField(0), kTimer, {2235, 240, 375, 285}, "", {}, "Redial interval"},
      {CheckField(12), kTimer, {3135, 330, 0, kCheckH}, "Notify", kArial825},
      {CheckField(13), kTimer, {315, 660, 0, kCheckH}, "Auto Timer", {}},
      {TextField(1), kTimer, {2235, 600, 375, 285}, "", {}, "Flash reminder"},
      {CheckField(7), kTimer, {2685, 660, 0, kCheckH}, "Flash Beep", {}},

      {TextField(4), kAccess, {1590, 150, 435, 285}, "", {}, "Local area code"},
      {TextField(6), kAccess, {3885, 150, 285, 285}, "", {}, "Long distance prefix"},
      {CheckField(8), kAccess, {4230, 210, 0, kCheckH}, "&Use on 800..", {}},
      {TextField(5), kAccess, {1590, 420, 435, 285}, "", {}, "Outside line access code"},
      {CheckField(9), kAccess, {2060, 450, 0, kCheckH}, "Outside Line Pause", {}},

      {CheckField(10), kCard, {90, 300, 0, kCheckH}, "Use co&des", {}},
      {TextField(7), kCard, {2160, 270, 1155, 285}, "", {}, "Carrier"},
      {TextField(8), kCard, {5100, 270, 555, 285}, "", {}, "Pause after number"},
      {TextField(9), kCard, {2160, 540, 3495, 285}, "", {}, "Credit card number"},

      {ButtonField(PanelButton::Ok), kWindow, {5955, 4005, 870, 500}, "OK Enter", {}, "OK"},
      {ButtonField(PanelButton::Cancel),
       kWindow,
       {5955, 4545, 870, 500},
       "Cancel F6",
       {},
       "Cancel"},
      {ButtonField(PanelButton::Help), kWindow, {5955, 5085, 870, 500}, "Help F1", {}, "Help"},
  };
  return controls;
}

const std::vector<LabelLayout>& SetupLabels() {
  // The number in a name is not always that of the box beside it: Label10_11 stands over text box
  // 3 and Label10_3 over text box 11. Only the first five rows give a list number; the others keep
  // -1.
  static const std::vector<LabelLayout> labels = {
      {"Label8_0", "Port", kModem, 120, 270, false, 0},
      {"Label8_1", "Baud", kModem, 1110, 270, false, 1},
      {"Label8_2", "Parity", kModem, 1770, 270, true, 2},
      {"Label8_3", "DB", kModem, 2280, 270, true, 3},
      {"Label8_4", "SB", kModem, 2610, 270, true, 4},
      {"Label10_11", "Init String:", kModem, 3045, 270},
      {"Label10_3", "Reset String:", kModem, 3060, 945},
      {"Label10_2", "Keypad Number", kDialer, 2985, 120},
      {"Label10_10", "Keypad Name", kDialer, 2985, 705},
      {"Label10_0", "Redial", kTimer, 1605, 330},
      {"Label10_1", "Flash", kTimer, 1665, 690},
      {"Label10_4", "Local Area Code", kAccess, 90, 225},
      {"Label10_6", "Long Distance Prefix", kAccess, 2070, 225},
      {"Label10_5", "Outside line.......", kAccess, 90, 480},
      {"Label10_7", "Carrier", kCard, 1530, 330},
      {"Label10_8", "Pause After Number", kCard, 3360, 300},
      {"Label10_9", "Credit card number --->", kCard, 90, 600},
  };
  return labels;
}

}  // namespace pivdor
