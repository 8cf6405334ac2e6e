#pragma once
// Every setting once: the key that names it to observers, the Settings field
// that holds it, where "pivdorpr.ini" keeps it, how its text is read into the
// field and written back, and what a load leaves when the key is absent or
// its value cannot be used. LoadSettings walks the rows in their order,
// SaveSettings writes the rows it saves in the same order, and the settings
// panel finds the field behind each of its controls by the key.
#include <array>
#include <cstddef>
#include <limits>
#include <string>
#include <string_view>
#include <variant>

#include "core/port_lists.h"
#include "core/settings.h"

namespace pivdor {

inline constexpr std::string_view kModemSection = "ModemCodes";
inline constexpr std::string_view kPivdorSection = "Pivdor";

// One per row of kSettingFields, in the same order: the order of the file.
enum class SettingKey {
  CommPort,
  BaudSpeed,
  Parity,
  DataBits,
  StopBits,
  InitString,
  ResetString,
  SpeakerOffCheck,
  SpeedDialCheck,
  VolumeLowCheck,
  HilightMode,
  TopMost,
  OtherTopApps,
  RotaryDialCheck,
  UsePrefixOn800,
  UseCardCodes,
  AreaCode,
  LongDistancePrefix,
  LongDistanceCarrier,
  CreditCardNumber,
  CardNumber,
  CreditCardPause,
  OutsideAccessCode,
  PauseOption,
  KeyPadNumber,
  KeyPadName,
  AutoConnect,
  Notify,
  TimerPosition,
  TimerReminder,
  RedialInterval,
  ReminderBeep,
  AutoTimer,
  MainWindowX,
  MainWindowY,
  ReDialNumber,
  ReCipient,
  LocalOption,
};

enum class SettingKind {
  // An index among fixed items (a list's, the local exchange options): a
  // whole number in range is taken, anything else leaves the field unchanged.
  // A list with nothing chosen writes an empty value.
  Choice,
  // "1" or "0"; anything else leaves the field unchanged.
  Option,
  // As stored; an absent key empties the field.
  Text,
  // Text, written in capitals.
  Command,
  // The card number's scrambled form, taken as text; once read, the plain
  // number is decoded from it where it can be (else it stays unchanged).
  Card,
  // The value of the leading number when it is in range, else `missing`.
  Number,
  // Held in memory only, never read from the file or written to it.
  Memory,
};

using SettingMember = std::variant<int Settings::*, bool Settings::*, std::string Settings::*>;

struct SettingField {
  SettingKey key;
  SettingMember member;
  SettingKind kind;
  std::string_view section;  // empty for Memory
  std::string_view name;     // the key in the file
  int low = 0;               // Choice, Option, Number: the values a load takes
  int high = 0;
  int missing = 0;  // Number: what an absent or unusable value reads as
  // SaveSettings writes it; the others are written by whoever changes them
  // (the window position, the local exchange option) or never.
  bool saved = true;
};

namespace setting_rows {

using K = SettingKey;
using S = Settings;
inline constexpr std::string_view M = kModemSection;
inline constexpr std::string_view P = kPivdorSection;
inline constexpr int kLeast = std::numeric_limits<int>::min();
inline constexpr int kMost = std::numeric_limits<int>::max();

constexpr SettingField ChoiceRow(K key, int S::*member, std::string_view section,
                                 std::string_view name, std::size_t items, bool saved = true) {
  return {key, member, SettingKind::Choice, section, name, 0, static_cast<int>(items) - 1,
          0,   saved};
}
constexpr SettingField OptionRow(K key, bool S::*member, std::string_view section,
                                 std::string_view name) {
  return {key, member, SettingKind::Option, section, name, 0, 1};
}
constexpr SettingField TextRow(K key, std::string S::*member, std::string_view section,
                               std::string_view name, SettingKind kind = SettingKind::Text) {
  return {key, member, kind, section, name};
}
constexpr SettingField NumberRow(K key, int S::*member, std::string_view name, int low, int high,
                                 int missing, bool saved) {
  return {key, member, SettingKind::Number, P, name, low, high, missing, saved};
}

}  // namespace setting_rows

inline constexpr std::size_t kSettingCount = 38;

inline constexpr std::array<SettingField, kSettingCount> kSettingFields = [] {
  using namespace setting_rows;
  return std::array<SettingField, kSettingCount>{{
      ChoiceRow(K::CommPort, &S::CommPort, M, "CommPort", kPortItems.size()),
      ChoiceRow(K::BaudSpeed, &S::BaudSpeed, M, "BaudSpeed", kBaudItems.size()),
      ChoiceRow(K::Parity, &S::Parity, M, "Parity", kParityItems.size()),
      ChoiceRow(K::DataBits, &S::DataBits, M, "DataBits", kDataBitsItems.size()),
      ChoiceRow(K::StopBits, &S::StopBits, M, "StopBits", kStopBitsItems.size()),
      TextRow(K::InitString, &S::InitString, M, "InitString", SettingKind::Command),
      TextRow(K::ResetString, &S::ResetString, M, "ResetString"),
      OptionRow(K::SpeakerOffCheck, &S::SpeakerOffCheck, M, "SpeakerOffCheck"),
      OptionRow(K::SpeedDialCheck, &S::SpeedDialCheck, M, "SpeedDialCheck"),
      OptionRow(K::VolumeLowCheck, &S::VolumeLowCheck, M, "VolumeLowCheck"),
      OptionRow(K::HilightMode, &S::HilightMode, P, "HilightMode"),
      OptionRow(K::TopMost, &S::TopMost, P, "TopMost"),
      OptionRow(K::OtherTopApps, &S::OtherTopApps, P, "OtherTopApps"),
      OptionRow(K::RotaryDialCheck, &S::RotaryDialCheck, M, "RotaryDialCheck"),
      OptionRow(K::UsePrefixOn800, &S::UsePrefixOn800, P, "UsePrefixOn800"),
      OptionRow(K::UseCardCodes, &S::UseCardCodes, P, "UseCardCodes"),
      TextRow(K::AreaCode, &S::AreaCode, P, "AreaCode"),
      TextRow(K::LongDistancePrefix, &S::LongDistancePrefix, P, "LongDistancePrefix"),
      TextRow(K::LongDistanceCarrier, &S::LongDistanceCarrier, P, "LongDistanceCarrier"),
      TextRow(K::CreditCardNumber, &S::CreditCardNumber, P, "CreditCardNumber", SettingKind::Card),
      {K::CardNumber, &S::CardNumber, SettingKind::Memory, {}, {}, 0, 0, 0, false},
      TextRow(K::CreditCardPause, &S::CreditCardPause, P, "CreditCardPause"),
      TextRow(K::OutsideAccessCode, &S::OutsideAccessCode, P, "OutsideAccessCode"),
      OptionRow(K::PauseOption, &S::PauseOption, P, "PauseOption"),
      TextRow(K::KeyPadNumber, &S::KeyPadNumber, P, "KeyPadNumber"),
      TextRow(K::KeyPadName, &S::KeyPadName, P, "KeyPadName"),
      OptionRow(K::AutoConnect, &S::AutoConnect, P, "AutoConnect"),
      OptionRow(K::Notify, &S::Notify, P, "Notify"),
      // Only the two edges can be toggled between; anything else is the top.
      NumberRow(K::TimerPosition, &S::TimerPosition, "TimerPosition", 1, 2, 1, true),
      TextRow(K::TimerReminder, &S::TimerReminder, P, "TimerReminder"),
      // Keys are found without regard to case: "RedialInterval" reads it too.
      TextRow(K::RedialInterval, &S::RedialInterval, P, "ReDialInterval"),
      OptionRow(K::ReminderBeep, &S::ReminderBeep, P, "ReminderBeep"),
      OptionRow(K::AutoTimer, &S::AutoTimer, P, "AutoTimer"),
      NumberRow(K::MainWindowX, &S::MainWindowX, "MainWindowX", kLeast, kMost, 0, false),
      NumberRow(K::MainWindowY, &S::MainWindowY, "MainWindowY", kLeast, kMost, 0, false),
      TextRow(K::ReDialNumber, &S::ReDialNumber, P, "ReDialNumber"),
      TextRow(K::ReCipient, &S::ReCipient, P, "ReCipient"),
      ChoiceRow(K::LocalOption, &S::LocalOption, P, "LocalOption", 3, false),
  }};
}();

constexpr const SettingField& SettingFieldOf(SettingKey key) {
  return kSettingFields[static_cast<std::size_t>(key)];
}

// The row of each key is found by its place, and each member has one key.
static_assert([] {
  for (std::size_t i = 0; i < kSettingFields.size(); ++i) {
    if (static_cast<std::size_t>(kSettingFields[i].key) != i) return false;
    for (std::size_t j = 0; j < i; ++j) {
      if (kSettingFields[j].member == kSettingFields[i].member) return false;
    }
  }
  return true;
}());

// How many items the choice of `key` has.
constexpr int ChoiceCount(SettingKey key) { return SettingFieldOf(key).high + 1; }

// The name under which the file keeps `key`.
constexpr std::string_view SettingName(SettingKey key) { return SettingFieldOf(key).name; }

template <typename T>
constexpr T Settings::*MemberOf(SettingKey key) {
  return std::get<T Settings::*>(SettingFieldOf(key).member);
}

// The key of a field; every field has one.
template <typename T>
constexpr SettingKey KeyOf(T Settings::*member) {
  for (const SettingField& f : kSettingFields) {
    if (const auto* m = std::get_if<T Settings::*>(&f.member); m != nullptr && *m == member) {
      return f.key;
    }
  }
  return SettingKey::CardNumber;  // unreachable: the table has every field
}

// The modem register keys: written by the settings panel the moment one of
// the modem options is clicked, read from the file by every dial, never
// loaded into the record. Each holds one of two commands by its option.
struct RegisterString {
  SettingKey option;
  std::string_view key;
  std::string_view checked;
  std::string_view unchecked;
};
inline constexpr RegisterString kSpeakerOffRegister{SettingKey::SpeakerOffCheck,
                                                    "SpeakerOffRegister", "M0", "M2"};
inline constexpr RegisterString kSpeedDialRegister{SettingKey::SpeedDialCheck, "SpeedDialRegister",
                                                   "S11=55", "S11=100"};
inline constexpr RegisterString kVolLowRegister{SettingKey::VolumeLowCheck, "VolLowRegister", "L0",
                                                "L3"};
inline constexpr RegisterString kPulseDialRegister{SettingKey::RotaryDialCheck, "PulseDialRegister",
                                                   "DP", "DT"};

// The command `reg` holds for the options of `settings`.
inline std::string_view RegisterCommand(const RegisterString& reg, const Settings& settings) {
  return settings.*MemberOf<bool>(reg.option) ? reg.checked : reg.unchecked;
}

}  // namespace pivdor
