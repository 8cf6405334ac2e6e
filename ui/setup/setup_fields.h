#pragma once
// The panel's controls by kind and index, the setting behind each, the
// framed group each belongs to and the tab order. Pure tables: no state.
#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "core/setting_fields.h"
#include "core/settings.h"

namespace pivdor {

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

// The controls that show a setting, kind by kind, each kind in the order of
// its designed indices (PortOps 0-4, TextOps 0-11, DialOp 0-13): a control's
// index is its place among the rows of its kind. The three local exchange
// option buttons share one setting; its row stands for the first of them.
struct PanelControl {
  FieldKind kind;
  SettingKey key;
};

inline constexpr std::array<PanelControl, 32> kPanelControls = [] {
  using K = SettingKey;
  using F = FieldKind;
  return std::array<PanelControl, 32>{{
      {F::List, K::CommPort},
      {F::List, K::BaudSpeed},
      {F::List, K::Parity},
      {F::List, K::DataBits},
      {F::List, K::StopBits},
      {F::Text, K::RedialInterval},       // 0 "Redial"
      {F::Text, K::TimerReminder},        // 1 "Flash"
      {F::Text, K::KeyPadNumber},         // 2
      {F::Text, K::InitString},           // 3
      {F::Text, K::AreaCode},             // 4
      {F::Text, K::OutsideAccessCode},    // 5
      {F::Text, K::LongDistancePrefix},   // 6
      {F::Text, K::LongDistanceCarrier},  // 7
      {F::Text, K::CreditCardPause},      // 8
      {F::Text, K::CardNumber},           // 9 plain, memory only
      {F::Text, K::KeyPadName},           // 10
      {F::Text, K::ResetString},          // 11
      {F::Check, K::SpeakerOffCheck},     // 0
      {F::Check, K::SpeedDialCheck},      // 1
      {F::Check, K::VolumeLowCheck},      // 2
      {F::Check, K::RotaryDialCheck},     // 3 "Pulse Dial"
      {F::Check, K::TopMost},             // 4
      {F::Check, K::OtherTopApps},        // 5
      {F::Check, K::HilightMode},         // 6
      {F::Check, K::ReminderBeep},        // 7 "Flash Beep"
      {F::Check, K::UsePrefixOn800},      // 8
      {F::Check, K::PauseOption},         // 9
      {F::Check, K::UseCardCodes},        // 10
      {F::Check, K::AutoConnect},         // 11
      {F::Check, K::Notify},              // 12
      {F::Check, K::AutoTimer},           // 13
      {F::Option, K::LocalOption},
  }};
}();

// The control of each row: its kind and its place among the rows of that kind.
inline constexpr std::array<SetupField, kPanelControls.size()> kPanelFields = [] {
  std::array<SetupField, kPanelControls.size()> fields{};
  std::array<int, 6> seen{};  // one count per FieldKind
  for (std::size_t i = 0; i < kPanelControls.size(); ++i) {
    const FieldKind kind = kPanelControls[i].kind;
    fields[i] = {kind, seen[static_cast<std::size_t>(kind)]++};
  }
  return fields;
}();

// The control that shows `key`; nullopt for the settings the panel does not
// show (positions, the stored redial number and recipient, the stored card
// form).
constexpr std::optional<SetupField> PanelFieldOf(SettingKey key) {
  for (std::size_t i = 0; i < kPanelControls.size(); ++i) {
    if (kPanelControls[i].key == key) return kPanelFields[i];
  }
  return std::nullopt;
}

// The setting a control shows, when it shows one; every option button shows
// the one local exchange setting.
constexpr std::optional<SettingKey> SettingShownBy(SetupField field) {
  for (std::size_t i = 0; i < kPanelControls.size(); ++i) {
    const SetupField& f = kPanelFields[i];
    if (f == field || (f.kind == FieldKind::Option && field.kind == FieldKind::Option)) {
      return kPanelControls[i].key;
    }
  }
  return std::nullopt;
}

constexpr int ControlCount(FieldKind kind) {
  int count = 0;
  for (const PanelControl& c : kPanelControls) count += c.kind == kind ? 1 : 0;
  return count;
}

// Each setting has one control, which holds a value of the setting's kind.
static_assert([] {
  for (std::size_t i = 0; i < kPanelControls.size(); ++i) {
    const PanelControl& c = kPanelControls[i];
    if (PanelFieldOf(c.key) != kPanelFields[i]) return false;
    const SettingMember& member = SettingFieldOf(c.key).member;
    const bool fits =
        c.kind == FieldKind::Text    ? std::holds_alternative<std::string Settings::*>(member)
        : c.kind == FieldKind::Check ? std::holds_alternative<bool Settings::*>(member)
                                     : std::holds_alternative<int Settings::*>(member);
    if (!fits) return false;
  }
  return true;
}());

inline constexpr int kListCount = ControlCount(FieldKind::List);
inline constexpr int kTextBoxCount = ControlCount(FieldKind::Text);
inline constexpr int kCheckBoxCount = ControlCount(FieldKind::Check);
inline constexpr int kLocalOptionCount = ChoiceCount(SettingKey::LocalOption);

constexpr int BoxOf(SettingKey key) { return PanelFieldOf(key).value().index; }

// Text boxes with a rule of their own.
inline constexpr int kRedialBox = BoxOf(SettingKey::RedialInterval);
inline constexpr int kFlashBox = BoxOf(SettingKey::TimerReminder);
inline constexpr int kInitStringBox = BoxOf(SettingKey::InitString);
inline constexpr int kOutsideLineBox = BoxOf(SettingKey::OutsideAccessCode);
inline constexpr int kCarrierBox = BoxOf(SettingKey::LongDistanceCarrier);
inline constexpr int kPauseBox = BoxOf(SettingKey::CreditCardPause);
inline constexpr int kCardBox = BoxOf(SettingKey::CardNumber);

// Check boxes named by the rules.
inline constexpr int kSpeakerOffCheck = BoxOf(SettingKey::SpeakerOffCheck);
inline constexpr int kSpeedDialCheck = BoxOf(SettingKey::SpeedDialCheck);
inline constexpr int kVolLowCheck = BoxOf(SettingKey::VolumeLowCheck);
inline constexpr int kPulseDialCheck = BoxOf(SettingKey::RotaryDialCheck);
inline constexpr int kTopMostCheck = BoxOf(SettingKey::TopMost);
inline constexpr int kOtherTmCheck = BoxOf(SettingKey::OtherTopApps);
inline constexpr int kFlashBeepCheck = BoxOf(SettingKey::ReminderBeep);
inline constexpr int kOutsidePauseCheck = BoxOf(SettingKey::PauseOption);
inline constexpr int kAutoConnectCheck = BoxOf(SettingKey::AutoConnect);
inline constexpr int kAutoTimerCheck = BoxOf(SettingKey::AutoTimer);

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

}  // namespace pivdor
