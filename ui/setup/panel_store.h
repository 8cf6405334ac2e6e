#pragma once
// What the settings panel needs of the settings store: the record, changes to
// its fields, single-key writes to the settings file, and the two bulk
// operations. The store reports every real change of a field back to the
// panel (SetupPanelModel::fieldChanged), its own changes while loading too,
// so that the panel's change handlers run for both.
#include <functional>
#include <string>
#include <string_view>

#include "core/settings.h"

namespace pivdor {

class PanelStore {
 public:
  virtual ~PanelStore() = default;

  virtual const Settings& settings() const = 0;
  virtual void set(std::string Settings::*field, std::string value) = 0;
  virtual void set(bool Settings::*field, bool value) = 0;
  virtual void set(int Settings::*field, int value) = 0;
  // A change of several fields at once (the card code).
  virtual void edit(const std::function<void(Settings&)>& change) = 0;

  // One key of the settings file; failures are ignored.
  virtual void writeValue(std::string_view section, std::string_view key,
                          std::string_view value) = 0;

  virtual void LoadSettings() = 0;
  // False when the file was not written; the failure has been told.
  virtual bool SaveSettings() = 0;
};

}  // namespace pivdor
