#include "core/settings_store.h"

#include <array>
#include <utility>
#include <variant>

#include "core/card_code.h"
#include "core/leading_number.h"
#include "core/profile_file.h"
#include "core/show_message.h"
#include "core/text_codec.h"

namespace pivdor {
namespace {

using S = Settings;
using K = SettingKey;
using FieldRef = std::variant<int S::*, bool S::*, std::string S::*>;

struct Field {
  SettingKey key;
  FieldRef ref;
};

constexpr std::array<Field, 38> kFields = {{
    {K::CommPort, &S::CommPort},
    {K::BaudSpeed, &S::BaudSpeed},
    {K::Parity, &S::Parity},
    {K::DataBits, &S::DataBits},
    {K::StopBits, &S::StopBits},
    {K::InitString, &S::InitString},
    {K::ResetString, &S::ResetString},
    {K::SpeakerOffCheck, &S::SpeakerOffCheck},
    {K::SpeedDialCheck, &S::SpeedDialCheck},
    {K::VolumeLowCheck, &S::VolumeLowCheck},
    {K::RotaryDialCheck, &S::RotaryDialCheck},
    {K::HilightMode, &S::HilightMode},
    {K::TopMost, &S::TopMost},
    {K::OtherTopApps, &S::OtherTopApps},
    {K::UsePrefixOn800, &S::UsePrefixOn800},
    {K::UseCardCodes, &S::UseCardCodes},
    {K::AreaCode, &S::AreaCode},
    {K::LongDistancePrefix, &S::LongDistancePrefix},
    {K::LongDistanceCarrier, &S::LongDistanceCarrier},
    {K::CreditCardNumber, &S::CreditCardNumber},
    {K::CardNumber, &S::CardNumber},
    {K::CreditCardPause, &S::CreditCardPause},
    {K::OutsideAccessCode, &S::OutsideAccessCode},
    {K::PauseOption, &S::PauseOption},
    {K::KeyPadNumber, &S::KeyPadNumber},
    {K::KeyPadName, &S::KeyPadName},
    {K::AutoConnect, &S::AutoConnect},
    {K::Notify, &S::Notify},
    {K::TimerPosition, &S::TimerPosition},
    {K::TimerReminder, &S::TimerReminder},
    {K::RedialInterval, &S::RedialInterval},
    {K::ReminderBeep, &S::ReminderBeep},
    {K::AutoTimer, &S::AutoTimer},
    {K::MainWindowX, &S::MainWindowX},
    {K::MainWindowY, &S::MainWindowY},
    {K::ReDialNumber, &S::ReDialNumber},
    {K::ReCipient, &S::ReCipient},
    {K::LocalOption, &S::LocalOption},
}};

template <typename T>
SettingKey KeyOf(T S::*field) {
  for (const Field& f : kFields) {
    const auto* ref = std::get_if<T S::*>(&f.ref);
    if (ref && *ref == field) return f.key;
  }
  return K::CardNumber;  // unreachable: every field is in the table
}

std::string Option(bool on) { return on ? "1" : "0"; }

// The chosen item's index digit; a list with nothing chosen has no text, and
// writes none (LoadSettings then leaves the choice as it is).
std::string Choice(int index) { return index == kNoChoice ? "" : std::to_string(index); }

}  // namespace

std::vector<ProfileEntry> SavedEntries(const Settings& s) {
  const std::string m(kModemSection);
  const std::string p(kPivdorSection);
  return {
      {m, "CommPort", Choice(s.CommPort)},
      {m, "BaudSpeed", Choice(s.BaudSpeed)},
      {m, "Parity", Choice(s.Parity)},
      {m, "DataBits", Choice(s.DataBits)},
      {m, "StopBits", Choice(s.StopBits)},
      {m, "InitString", UpperCase1252(s.InitString)},
      {m, "ResetString", s.ResetString},
      {m, "SpeakerOffCheck", Option(s.SpeakerOffCheck)},
      {m, "SpeedDialCheck", Option(s.SpeedDialCheck)},
      {m, "VolumeLowCheck", Option(s.VolumeLowCheck)},
      {p, "HilightMode", Option(s.HilightMode)},
      {p, "TopMost", Option(s.TopMost)},
      {p, "OtherTopApps", Option(s.OtherTopApps)},
      {m, "RotaryDialCheck", Option(s.RotaryDialCheck)},
      {p, "UsePrefixOn800", Option(s.UsePrefixOn800)},
      {p, "UseCardCodes", Option(s.UseCardCodes)},
      {p, "AreaCode", s.AreaCode},
      {p, "LongDistancePrefix", s.LongDistancePrefix},
      {p, "LongDistanceCarrier", s.LongDistanceCarrier},
      {p, "CreditCardNumber", s.CreditCardNumber},
      {p, "CreditCardPause", s.CreditCardPause},
      {p, "OutsideAccessCode", s.OutsideAccessCode},
      {p, "PauseOption", Option(s.PauseOption)},
      {p, "KeyPadNumber", s.KeyPadNumber},
      {p, "KeyPadName", s.KeyPadName},
      {p, "AutoConnect", Option(s.AutoConnect)},
      {p, "Notify", Option(s.Notify)},
      {p, "TimerPosition", std::to_string(s.TimerPosition)},
      {p, "TimerReminder", s.TimerReminder},
      {p, "ReDialInterval", s.RedialInterval},
      {p, "ReminderBeep", Option(s.ReminderBeep)},
      {p, "AutoTimer", Option(s.AutoTimer)},
      {p, "ReDialNumber", s.ReDialNumber},
      {p, "ReCipient", s.ReCipient},
  };
}

std::filesystem::path SettingsFilePath(const AppDirectory& dir) {
  return dir.file(kSettingsFileName);
}

std::string ReadSettingsValue(const AppDirectory& dir, std::string_view section,
                              std::string_view key) {
  return ReadIniString(section, key, SettingsFilePath(dir));
}

WriteOutcome WriteSettingsValue(const AppDirectory& dir, std::string_view section,
                                std::string_view key, std::string_view value) {
  return WritePrivateProfileString(section, key, value, SettingsFilePath(dir), FileMode::OwnerOnly);
}

WriteOutcome WriteSettingsValues(const AppDirectory& dir,
                                 const std::vector<ProfileEntry>& entries) {
  const std::filesystem::path file = SettingsFilePath(dir);
  ProfileRead read = ReadProfileFile(file);
  if (read.status == ProfileRead::Status::Unreadable) return WriteOutcome::Failed;
  read.file.setAll(entries);
  return WriteProfileFile(file, read.file, FileMode::OwnerOnly);
}

SettingsStore::SettingsStore(AppDirectory dir, MessageBoxes& boxes)
    : dir_(std::move(dir)), boxes_(boxes) {}

SettingKey SettingsStore::keyOf(int Settings::*field) { return KeyOf(field); }
SettingKey SettingsStore::keyOf(bool Settings::*field) { return KeyOf(field); }
SettingKey SettingsStore::keyOf(std::string Settings::*field) { return KeyOf(field); }

void SettingsStore::edit(const std::function<void(Settings&)>& change) {
  const Settings before = settings_;
  change(settings_);
  std::vector<SettingKey> changed;
  for (const Field& f : kFields) {
    std::visit(
        [&](auto ref) {
          if (before.*ref != settings_.*ref) changed.push_back(f.key);
        },
        f.ref);
  }
  for (SettingKey key : changed) notify(key);
}

SubscriptionId SettingsStore::subscribe(std::function<void(SettingKey)> observer) {
  const SubscriptionId id = next_id_++;
  observers_.emplace(id, std::move(observer));
  return id;
}

void SettingsStore::unsubscribe(SubscriptionId id) { observers_.erase(id); }

void SettingsStore::notify(SettingKey key) {
  // Observers may subscribe or unsubscribe while they run.
  std::vector<SubscriptionId> ids;
  ids.reserve(observers_.size());
  for (const auto& entry : observers_) ids.push_back(entry.first);
  for (SubscriptionId id : ids) {
    const auto it = observers_.find(id);
    if (it == observers_.end()) continue;
    const auto observer = it->second;  // a copy: it may unsubscribe itself
    observer(key);
  }
}

void SettingsStore::setMainWindowMover(std::function<void(int, int)> move) {
  move_main_window_ = std::move(move);
}

void SettingsStore::setMousePointerHook(std::function<void(MousePointer)> set) {
  set_pointer_ = std::move(set);
}

void SettingsStore::pointer(MousePointer p) {
  if (set_pointer_) set_pointer_(p);
}

void SettingsStore::loadChoice(int Settings::*field, std::string_view text, int count) {
  const auto index = WholeNumber(text);
  if (index && *index < count) set(field, *index);
}

void SettingsStore::loadOption(bool Settings::*field, std::string_view text) {
  const auto value = WholeNumber(text);
  if (value && *value <= 1) set(field, *value == 1);
}

void SettingsStore::LoadSettings() {
  const ProfileRead read = readFile();  // a copy: observers may read the file again
  if (read.status != ProfileRead::Status::Read) {
    pointer(MousePointer::Default);
    ShowMessage(boxes_, std::string(kFirstRunNotice), kFirstRunStyle, std::string(kFirstRunTitle));
    return;
  }
  pointer(MousePointer::Hourglass);

  auto modem = [&](std::string_view key) { return read.file.value(kModemSection, key); };
  auto pivdor = [&](std::string_view key) { return read.file.value(kPivdorSection, key); };

  loadChoice(&S::CommPort, modem("CommPort"), 5);
  loadChoice(&S::BaudSpeed, modem("BaudSpeed"), 5);
  loadChoice(&S::Parity, modem("Parity"), 3);
  loadChoice(&S::DataBits, modem("DataBits"), 4);
  loadChoice(&S::StopBits, modem("StopBits"), 3);
  set(&S::InitString, modem("InitString"));
  set(&S::ResetString, modem("ResetString"));
  loadOption(&S::SpeakerOffCheck, modem("SpeakerOffCheck"));
  loadOption(&S::SpeedDialCheck, modem("SpeedDialCheck"));
  loadOption(&S::VolumeLowCheck, modem("VolumeLowCheck"));
  loadOption(&S::HilightMode, pivdor("HilightMode"));
  loadOption(&S::TopMost, pivdor("TopMost"));
  loadOption(&S::OtherTopApps, pivdor("OtherTopApps"));
  loadOption(&S::RotaryDialCheck, modem("RotaryDialCheck"));
  loadOption(&S::UsePrefixOn800, pivdor("UsePrefixOn800"));
  loadOption(&S::UseCardCodes, pivdor("UseCardCodes"));
  set(&S::AreaCode, pivdor("AreaCode"));
  set(&S::LongDistancePrefix, pivdor("LongDistancePrefix"));
  set(&S::LongDistanceCarrier, pivdor("LongDistanceCarrier"));
  set(&S::CreditCardNumber, pivdor("CreditCardNumber"));
  edit([](Settings& s) { DecodeCardNumber(s); });
  set(&S::CreditCardPause, pivdor("CreditCardPause"));
  set(&S::OutsideAccessCode, pivdor("OutsideAccessCode"));
  loadOption(&S::PauseOption, pivdor("PauseOption"));
  set(&S::KeyPadNumber, pivdor("KeyPadNumber"));
  set(&S::KeyPadName, pivdor("KeyPadName"));
  loadOption(&S::AutoConnect, pivdor("AutoConnect"));
  loadOption(&S::Notify, pivdor("Notify"));
  // Only the two edges can be toggled between; anything else is the top.
  const int position = LeadingNumber(pivdor("TimerPosition"));
  set(&S::TimerPosition, position == 2 ? 2 : 1);
  set(&S::TimerReminder, pivdor("TimerReminder"));
  set(&S::RedialInterval, pivdor("RedialInterval"));
  loadOption(&S::ReminderBeep, pivdor("ReminderBeep"));
  loadOption(&S::AutoTimer, pivdor("AutoTimer"));
  set(&S::MainWindowX, LeadingNumber(pivdor("MainWindowX")));
  set(&S::MainWindowY, LeadingNumber(pivdor("MainWindowY")));
  if (move_main_window_) move_main_window_(settings_.MainWindowX, settings_.MainWindowY);
  set(&S::ReDialNumber, pivdor("ReDialNumber"));
  set(&S::ReCipient, pivdor("ReCipient"));
  loadChoice(&S::LocalOption, pivdor("LocalOption"), 3);

  pointer(MousePointer::Default);
}

WriteOutcome SettingsStore::SaveSettings() const {
  return WriteSettingsValues(dir_, SavedEntries(settings_));
}

std::string SettingsStore::readValue(std::string_view section, std::string_view key) const {
  return readFile().file.value(section, key);
}

WriteOutcome SettingsStore::writeValue(std::string_view section, std::string_view key,
                                       std::string_view value) const {
  return WriteSettingsValue(dir_, section, key, value);
}

}  // namespace pivdor
