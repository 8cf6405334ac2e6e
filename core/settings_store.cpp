/*
 * Carries the settings between the record in memory and the ini file, driven both ways by the rows
 * of kSettingFields. Loading takes a parsed file, walks the rows in order and puts each usable
 * value into the record through set() or edit(), so observers react to a load as they do to a
 * user's change. Saving turns the record into a list of section, key and text entries and merges
 * them into the file as it stands on disk. Observers run synchronously and may change settings
 * again, which is why the loops here work on copies.
 */
#include "core/settings_store.h"

#include <type_traits>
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

std::string Option(bool on) { return on ? "1" : "0"; }

// The chosen item's index digit; a list with nothing chosen has no text, and
// writes none (LoadSettings then leaves the choice as it is).
std::string Choice(int index) { return index == kNoChoice ? "" : std::to_string(index); }

// The file's users count on the 34 keys a save writes.
static_assert([] {
  // The table has 38 rows; CardNumber, MainWindowX, MainWindowY and LocalOption are marked
  // unsaved, which leaves 34. A new saved row stops the build here until the number is changed
  // too.
  int saved = 0;
  for (const SettingField& f : kSettingFields) saved += f.saved ? 1 : 0;
  return saved == 34;
}());

}  // namespace

std::vector<ProfileEntry> SavedEntries(const Settings& s) {
  std::vector<ProfileEntry> entries;
  entries.reserve(kSettingFields.size());
  for (const SettingField& f : kSettingFields) {
    if (!f.saved) continue;
    std::string value = std::visit(
        [&](auto member) -> std::string {
          const auto& held = s.*member;
          using Held = std::decay_t<decltype(held)>;
          // The member's type picks the text form at compile time, so a bool is written as "1" or
          // "0" and never reaches the branch for numbers.
          if constexpr (std::is_same_v<Held, bool>) {
            return Option(held);
          } else if constexpr (std::is_same_v<Held, int>) {
            // Only a Choice treats -1 as nothing chosen and writes empty text; a Number is written
            // as it is.
            return f.kind == SettingKind::Choice ? Choice(held) : std::to_string(held);
          } else {
            // Capitals go into the file's text only; the record keeps the command as typed.
            return f.kind == SettingKind::Command ? UpperCase1252(held) : held;
          }
        },
        f.member);
    entries.push_back({std::string(f.section), std::string(f.name), std::move(value)});
  }
  return entries;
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
  // Stops before the write: with the old content unknown, replacing the file would drop every key
  // not among the entries.
  if (read.status == ProfileRead::Status::Unreadable) return WriteOutcome::Failed;
  read.file.setAll(entries);
  return WriteProfileFile(file, read.file, FileMode::OwnerOnly);
}

SettingsStore::SettingsStore(AppDirectory dir, MessageBoxes& boxes)
    : dir_(std::move(dir)), boxes_(boxes) {}

void SettingsStore::edit(const std::function<void(Settings&)>& change) {
  const Settings before = settings_;
  change(settings_);
  // All differences are gathered before anyone is told. An observer that changes a further field
  // reports it through its own set(), so comparing while notifying could report that field twice.
  std::vector<SettingKey> changed;
  for (const SettingField& f : kSettingFields) {
    std::visit(
        [&](auto member) {
          if (before.*member != settings_.*member) changed.push_back(f.key);
        },
        f.member);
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
  // Works from the ids taken at the start: an observer added meanwhile does not hear of this key,
  // and one removed meanwhile is skipped.
  for (SubscriptionId id : ids) {
    const auto it = observers_.find(id);
    if (it == observers_.end()) continue;
    const auto observer = it->second;  // a copy: it may unsubscribe itself
    observer(key);
  }
}

void SettingsStore::pointer(MousePointer p) {
  if (windows_) windows_->setMousePointer(p);
}

void SettingsStore::load(const SettingField& f, const ProfileFile& file) {
  if (f.kind == SettingKind::Memory) return;
  const std::string text = file.value(f.section, f.name);
  switch (f.kind) {
    case SettingKind::Choice:
    case SettingKind::Option:
      // LocalOption has three items, so its range is 0 to 2: "2" is taken, while "3" leaves the
      // field as it was.
      if (const auto value = WholeNumber(text); value && *value >= f.low && *value <= f.high) {
        if (const auto* member = std::get_if<bool S::*>(&f.member)) {
          set(*member, *value == 1);
        } else {
          set(std::get<int S::*>(f.member), *value);
        }
      }
      break;
    case SettingKind::Number: {
      // Unlike a Choice, an unusable number replaces the held value: TimerPosition takes 1 or 2,
      // so 3 is stored as 1.
      const int value = LeadingNumber(text);
      set(std::get<int S::*>(f.member), value >= f.low && value <= f.high ? value : f.missing);
      break;
    }
    case SettingKind::Text:
    case SettingKind::Command:
    case SettingKind::Card:
      set(std::get<std::string S::*>(f.member), text);
      break;
    case SettingKind::Memory:
      break;
  }
}

void SettingsStore::LoadSettings() {
  const ProfileRead read = readFile();  // a copy: observers may read the file again
  if (read.status != ProfileRead::Status::Read) {
    pointer(MousePointer::Default);
    ShowMessage(boxes_, std::string(kFirstRunNotice), kFirstRunStyle, std::string(kFirstRunTitle));
    return;
  }
  pointer(MousePointer::Hourglass);
  loadAll(read.file);
  pointer(MousePointer::Default);
}

Settings SettingsStore::settingsInFile() const {
  const ProfileRead read = readFile();
  // A temporary store has no observers and no windows, so the ordinary load runs on it unnoticed.
  SettingsStore peek(dir_, boxes_);
  if (read.status == ProfileRead::Status::Read) peek.loadAll(read.file);
  return peek.settings_;
}

void SettingsStore::loadAll(const ProfileFile& file) {
  for (const SettingField& f : kSettingFields) {
    load(f, file);
    // Decoding goes through edit() so that a changed CardNumber is reported. Its own row follows
    // and is of kind Memory, which load() skips, so the decoded number stays.
    if (f.kind == SettingKind::Card) edit([](Settings& s) { DecodeCardNumber(s); });
    // The window moves once, when both of its coordinates are read.
    if (f.key == SettingKey::MainWindowY && windows_) {
      windows_->moveMainWindow(settings_.MainWindowX, settings_.MainWindowY);
    }
  }
}

WriteOutcome SettingsStore::SaveSettings() const {
  return WriteSettingsValues(dir_, SavedEntries(settings_));
}

void SettingsStore::tellNotSaved(std::string_view what, TellBy how) const {
  TellNotSaved(boxes_, what, ShownFile(dir_, path()), {}, how);
}

std::string SettingsStore::readValue(std::string_view section, std::string_view key) const {
  return readFile().file.value(section, key);
}

WriteOutcome SettingsStore::writeValue(std::string_view section, std::string_view key,
                                       std::string_view value) const {
  return WriteSettingsValue(dir_, section, key, value);
}

}  // namespace pivdor
