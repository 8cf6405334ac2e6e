#pragma once
// The panel's controls by kind and index, the Settings field behind each,
// the framed group each belongs to and the tab order. Pure tables: no state.
#include <string>
#include <vector>

#include "core/settings.h"

namespace pivdor {

inline constexpr int kListCount = 5;       // PortOps 0-4
inline constexpr int kTextBoxCount = 12;   // TextOps 0-11
inline constexpr int kCheckBoxCount = 14;  // DialOp 0-13
inline constexpr int kLocalOptionCount = 3;

// Text boxes with a rule of their own.
inline constexpr int kRedialBox = 0;
inline constexpr int kFlashBox = 1;
inline constexpr int kInitStringBox = 3;
inline constexpr int kOutsideLineBox = 5;
inline constexpr int kCarrierBox = 7;
inline constexpr int kPauseBox = 8;
inline constexpr int kCardBox = 9;

// Check boxes named by the rules.
inline constexpr int kSpeakerOffCheck = 0;
inline constexpr int kSpeedDialCheck = 1;
inline constexpr int kVolLowCheck = 2;
inline constexpr int kPulseDialCheck = 3;
inline constexpr int kTopMostCheck = 4;
inline constexpr int kOtherTmCheck = 5;
inline constexpr int kFlashBeepCheck = 7;
inline constexpr int kOutsidePauseCheck = 9;
inline constexpr int kAutoConnectCheck = 11;
inline constexpr int kAutoTimerCheck = 13;

enum class FieldKind { None, List, Text, Check, Option, Button };
enum class PanelButton { Ok = 0, Cancel = 1, Help = 2 };

struct SetupField {
  FieldKind kind = FieldKind::None;
  int index = 0;
  bool operator==(const SetupField&) const = default;
};

constexpr SetupField ListField(int i) { return {FieldKind::List, i}; }
constexpr SetupField TextField(int i) { return {FieldKind::Text, i}; }
constexpr SetupField CheckField(int i) { return {FieldKind::Check, i}; }
constexpr SetupField OptionField(int i) { return {FieldKind::Option, i}; }
constexpr SetupField ButtonField(PanelButton b) { return {FieldKind::Button, static_cast<int>(b)}; }

// The group whose caption turns red while one of its fields has the focus.
enum class SetupGroup {
  None,
  DialerPreferences,
  TimerPreferences,
  AccessCodes,
  CardCalling,
  LocalExchange
};

SetupGroup GroupOf(SetupField field);

// The Settings field each control shows and edits.
int Settings::*ListSetting(int list);
std::string Settings::*TextSetting(int box);
bool Settings::*CheckSetting(int box);

// Every focusable control in the order Tab visits them.
const std::vector<SetupField>& TabOrder();

// The register key a modem check box writes and its two values.
struct RegisterString {
  int box;
  const char* key;
  const char* checked;
  const char* unchecked;
};
inline constexpr RegisterString kSpeakerOffRegister{0, "SpeakerOffRegister", "M0", "M2"};
inline constexpr RegisterString kSpeedDialRegister{1, "SpeedDialRegister", "S11=55", "S11=100"};
inline constexpr RegisterString kVolLowRegister{2, "VolLowRegister", "L0", "L3"};
inline constexpr RegisterString kPulseDialRegister{3, "PulseDialRegister", "DP", "DT"};

}  // namespace pivdor
