#pragma once
// The settings store as the panel sees it: edits go to the store, and every
// change the store reports (its own, while loading, included) runs the
// panel's handler for that field.
#include "core/settings_store.h"

#include "ui/setup/panel_store.h"
#include "ui/setup/setup_fields.h"

namespace pivdor {

class SetupPanelModel;

class SettingsStoreLink : public PanelStore {
 public:
  explicit SettingsStoreLink(SettingsStore& store) : store_(store) {}
  ~SettingsStoreLink() override;
  SettingsStoreLink(const SettingsStoreLink&) = delete;
  SettingsStoreLink& operator=(const SettingsStoreLink&) = delete;

  // From now on the store's changes reach `panel`.
  void attach(SetupPanelModel& panel);

  const Settings& settings() const override { return store_.settings(); }
  void set(std::string Settings::*field, std::string value) override;
  void set(bool Settings::*field, bool value) override;
  void set(int Settings::*field, int value) override;
  void edit(const std::function<void(Settings&)>& change) override { store_.edit(change); }
  void writeValue(std::string_view section, std::string_view key, std::string_view value) override;
  void LoadSettings() override { store_.LoadSettings(); }
  bool SaveSettings() override;

 private:
  SettingsStore& store_;
  SubscriptionId subscription_ = 0;
};

}  // namespace pivdor
