#pragma once
// The one Settings record of the run and the settings file behind it.
//
// Every change to a field goes through set() or edit(), which tell the
// observers which field changed (only when its value really changed). The
// settings panel hangs its change handlers here, and they run for the store's
// own changes too: LoadSettings fills the record through the same setters.
// The store does not know the panel, the windows or the dial request; it
// moves the main window and sets the mouse pointer through CallWindows.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "core/app_directory.h"
#include "core/atomic_file.h"
#include "core/call_context.h"
#include "core/message_box.h"
#include "core/not_saved.h"
#include "core/profile_file.h"
#include "core/profile_file_cache.h"
#include "core/setting_fields.h"
#include "core/settings.h"

namespace pivdor {

inline constexpr std::string_view kSettingsFileName = "pivdorpr.ini";

inline constexpr std::string_view kFirstRunNotice =
    "Pivdor needs to be Configured.\rPlease select [Setup] from Pivdor's File menu\r"
    "and enter your preferences.";
inline constexpr std::string_view kFirstRunTitle = "Welcome to Pivdor Pro";
inline constexpr int kFirstRunStyle = kStyleInfoOkInApp;

using SubscriptionId = std::uint64_t;

// What SaveSettings writes, in the order it writes it: 34 entries.
std::vector<ProfileEntry> SavedEntries(const Settings& settings);

// The settings file of `dir` (found without regard to case), and single-key
// access to it for the windows that keep values of their own there. Writes
// create the file mode 0600: it holds the scrambled card number.
std::filesystem::path SettingsFilePath(const AppDirectory& dir);
std::string ReadSettingsValue(const AppDirectory& dir, std::string_view section,
                              std::string_view key);
WriteOutcome WriteSettingsValue(const AppDirectory& dir, std::string_view section,
                                std::string_view key, std::string_view value);
// Several keys in one replacement of the file, with the bytes that as many
// single-key writes in this order would leave.
WriteOutcome WriteSettingsValues(const AppDirectory& dir, const std::vector<ProfileEntry>& entries);

class SettingsStore {
 public:
  SettingsStore(AppDirectory dir, MessageBoxes& boxes);
  SettingsStore(const SettingsStore&) = delete;
  SettingsStore& operator=(const SettingsStore&) = delete;

  const Settings& settings() const { return settings_; }
  const AppDirectory& directory() const { return dir_; }
  std::filesystem::path path() const { return SettingsFilePath(dir_); }

  // store.set(&Settings::TopMost, true);
  template <typename T>
  void set(T Settings::*field, std::type_identity_t<T> value) {
    if (settings_.*field == value) return;
    settings_.*field = std::move(value);
    notify(KeyOf(field));
  }

  // A value the program switches for itself for a while (Auto Connect off
  // during a redial from the number field): held and saved like any other,
  // but no observer hears of it, so no panel rule follows it (the one that
  // unticks Auto Timer with Auto Connect would outlast the suspension).
  template <typename T>
  void setQuietly(T Settings::*field, std::type_identity_t<T> value) {
    settings_.*field = std::move(value);
  }

  // For code that works on a whole record (the card code): every field that
  // differs afterwards is reported, in the order of the file.
  void edit(const std::function<void(Settings&)>& change);

  // Observers may change settings themselves; the nested change is reported
  // at once, inside the outer notification, as nested control events are.
  SubscriptionId subscribe(std::function<void(SettingKey)> observer);
  void unsubscribe(SubscriptionId id);

  // Optional: without windows, loading moves nothing and sets no pointer.
  void setWindows(CallWindows& windows) { windows_ = &windows; }

  // Fills the record from the file; with no readable file shows the
  // first-run notice and changes nothing. Never creates the file.
  void LoadSettings();
  // The record the file holds now, for a look before the settings are
  // loaded: nothing is shown (no first-run notice), nothing is moved, no
  // observer hears of it, and settings() stays as it is. The defaults when
  // there is no readable file.
  Settings settingsInFile() const;
  // Writes the 34 keys of SavedEntries in one replacement of the file; the
  // bytes are those that 34 single-key writes would leave.
  WriteOutcome SaveSettings() const;
  // A failed write of the settings file, told with the file's name: `what`
  // names what was not saved, with its verb ("The settings were").
  void tellNotSaved(std::string_view what, TellBy how = TellBy::MessageBox) const;

  // Single keys from the file as last read; read again only when it changed.
  std::string readValue(std::string_view section, std::string_view key) const;
  // The whole file, the same way.
  const ProfileRead& readFile() const { return cache_.read(path()); }
  int fileReads() const { return cache_.reads(); }
  WriteOutcome writeValue(std::string_view section, std::string_view key,
                          std::string_view value) const;

 private:
  void notify(SettingKey key);
  void pointer(MousePointer p);

  void load(const SettingField& field, const ProfileFile& file);
  void loadAll(const ProfileFile& file);

  AppDirectory dir_;
  MessageBoxes& boxes_;
  Settings settings_;
  std::map<SubscriptionId, std::function<void(SettingKey)>> observers_;
  SubscriptionId next_id_ = 1;
  CallWindows* windows_ = nullptr;
  mutable ProfileFileCache cache_;
};

}  // namespace pivdor
