#include "ui/setup/settings_store_link.h"

#include "ui/setup/setup_panel_model.h"

namespace pivdor {

SettingsStoreLink::~SettingsStoreLink() {
  if (subscription_ != 0) store_.unsubscribe(subscription_);
}

void SettingsStoreLink::attach(SetupPanelModel& panel) {
  if (subscription_ != 0) store_.unsubscribe(subscription_);
  subscription_ = store_.subscribe([&panel](SettingKey key) {
    if (const auto field = PanelFieldOf(key)) panel.fieldChanged(*field);
  });
}

void SettingsStoreLink::set(std::string Settings::*field, std::string value) {
  store_.set(field, std::move(value));
}
void SettingsStoreLink::set(bool Settings::*field, bool value) { store_.set(field, value); }
void SettingsStoreLink::set(int Settings::*field, int value) { store_.set(field, value); }

// Failures are ignored, as for every single-key write of the panel.
void SettingsStoreLink::writeValue(std::string_view section, std::string_view key,
                                   std::string_view value) {
  (void)store_.writeValue(section, key, value);
}

// A failed save is not reported: the values stay in force for this run.
void SettingsStoreLink::SaveSettings() { (void)store_.SaveSettings(); }

std::optional<SetupField> PanelFieldOf(SettingKey key) {
  using K = SettingKey;
  switch (key) {
    case K::CommPort:
      return ListField(0);
    case K::BaudSpeed:
      return ListField(1);
    case K::Parity:
      return ListField(2);
    case K::DataBits:
      return ListField(3);
    case K::StopBits:
      return ListField(4);
    case K::RedialInterval:
      return TextField(0);
    case K::TimerReminder:
      return TextField(1);
    case K::KeyPadNumber:
      return TextField(2);
    case K::InitString:
      return TextField(3);
    case K::AreaCode:
      return TextField(4);
    case K::OutsideAccessCode:
      return TextField(5);
    case K::LongDistancePrefix:
      return TextField(6);
    case K::LongDistanceCarrier:
      return TextField(7);
    case K::CreditCardPause:
      return TextField(8);
    case K::CardNumber:
      return TextField(9);
    case K::KeyPadName:
      return TextField(10);
    case K::ResetString:
      return TextField(11);
    case K::SpeakerOffCheck:
      return CheckField(0);
    case K::SpeedDialCheck:
      return CheckField(1);
    case K::VolumeLowCheck:
      return CheckField(2);
    case K::RotaryDialCheck:
      return CheckField(3);
    case K::TopMost:
      return CheckField(4);
    case K::OtherTopApps:
      return CheckField(5);
    case K::HilightMode:
      return CheckField(6);
    case K::ReminderBeep:
      return CheckField(7);
    case K::UsePrefixOn800:
      return CheckField(8);
    case K::PauseOption:
      return CheckField(9);
    case K::UseCardCodes:
      return CheckField(10);
    case K::AutoConnect:
      return CheckField(11);
    case K::Notify:
      return CheckField(12);
    case K::AutoTimer:
      return CheckField(13);
    case K::LocalOption:
      return OptionField(0);
    case K::CreditCardNumber:
    case K::TimerPosition:
    case K::MainWindowX:
    case K::MainWindowY:
    case K::ReDialNumber:
    case K::ReCipient:
      return std::nullopt;
  }
  return std::nullopt;
}

}  // namespace pivdor
