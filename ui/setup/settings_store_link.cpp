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

// The values stay in force for this run either way.
bool SettingsStoreLink::SaveSettings() {
  if (store_.SaveSettings() == WriteOutcome::Written) return true;
  store_.tellNotSaved("The settings were");
  return false;
}

}  // namespace pivdor
