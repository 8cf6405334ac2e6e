/*
 * Keeps installation records, a file for each destination, and takes an installation away by its
 * record. Writing and removal both normalise the destination, so different spellings of one folder
 * meet in the same record. Removal gathers what the other records still name, deletes what is left
 * to this one, and then drops the record and the emptied folder. Nothing is kept in memory between
 * calls: the record folder is the only state.
 */
#include "installer/app/remove_installation.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <iterator>
#include <set>

#include "core/atomic_file.h"

namespace pivdor::installer {
namespace fs = std::filesystem;
namespace {

// symlink_status makes a link count as no file, so a record is not read through a link.
std::optional<std::string> Slurp(const fs::path& file) {
  std::error_code ec;
  if (!fs::is_regular_file(fs::symlink_status(file, ec))) return std::nullopt;
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Resolves links and ".." as far as the path exists and works on the text for the rest. A trailing
// slash leaves no file name, so "/home/me/dest/" becomes "/home/me/dest"; "/" has no relative part
// and stays.
std::string Normal(const std::string& path) {
  std::error_code ec;
  fs::path normal = fs::weakly_canonical(fs::path(path), ec);
  if (ec) normal = fs::path(path).lexically_normal();
  if (!normal.has_filename() && normal.has_relative_path()) normal = normal.parent_path();
  return normal.string();
}

std::string Lower(std::string text) {
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

// The dialer's own files of the user, beside its settings: pages and log.
bool IsUserDataFile(const std::string& name) {
  // Case is ignored, so "PIVDORP1.PBK" and "pivdorp1.pbk" are both the user's pages.
  const std::string lower = Lower(name);
  return lower == "pivdorpr.log" || lower == "pivdorp1.pbk" || lower == "pivdorp2.pbk";
}

// A file or a link (never what a link points to), not a directory.
void RemoveFile(const std::string& path, Removal& removal) {
  struct stat info {};
  if (::lstat(path.c_str(), &info) != 0) return;  // already gone
  if (S_ISDIR(info.st_mode) || ::unlink(path.c_str()) != 0) {
    removal.failed.push_back(path);
    return;
  }
  removal.removed.push_back(path);
}

}  // namespace

bool WriteInstallationRecord(const fs::path& folder, const InstallationRecord& record) {
  std::error_code ec;
  fs::create_directories(folder, ec);
  InstallationRecord normal = record;
  normal.destination = Normal(record.destination);
  fs::path file = InstallationRecordFile(folder, normal.destination);
  // Two destinations whose names hash alike get a file each.
  for (int n = 2; n < 100; ++n) {
    const auto text = Slurp(file);
    const auto old = text ? ParseInstallationRecord(*text) : std::nullopt;
    // Stops at a free name or at this destination's own old record, which is then replaced. A file
    // with another destination or with text that does not parse is passed over, and the next name
    // comes from the destination with "\n2", "\n3" and so on added.
    if (!fs::exists(fs::symlink_status(file, ec)) ||
        (old && old->destination == normal.destination))
      break;
    file = InstallationRecordFile(folder, normal.destination + "\n" + std::to_string(n));
  }
  return WriteFileAtomically(file, FormatInstallationRecord(normal), FileMode::Keep) ==
         WriteOutcome::Written;
}

std::vector<std::pair<fs::path, InstallationRecord>> ReadInstallationRecords(
    const fs::path& folder) {
  std::vector<std::pair<fs::path, InstallationRecord>> records;
  std::error_code ec;
  // A missing folder sets ec and gives an empty range, so it reads as no records.
  for (const auto& entry : fs::directory_iterator(folder, ec)) {
    if (entry.path().extension() != ".lst") continue;
    const auto text = Slurp(entry.path());
    if (!text) continue;
    if (auto record = ParseInstallationRecord(*text))
      records.emplace_back(entry.path(), std::move(*record));
  }
  // Directory order is unspecified; sorting by file path makes the result repeatable.
  std::sort(records.begin(), records.end(),
            [](const auto& a, const auto& b) { return a.first < b.first; });
  return records;
}

Removal RemoveInstallation(const fs::path& folder, const std::string& destination, Purge purge,
                           const std::function<bool(const std::string& group)>& removeGroup) {
  Removal removal;
  const std::string wanted = Normal(destination);
  auto records = ReadInstallationRecords(folder);
  const auto mine = std::find_if(records.begin(), records.end(), [&](const auto& r) {
    return Normal(r.second.destination) == wanted;
  });
  // Without a record nothing is touched, and `recorded` stays false.
  if (mine == records.end()) return removal;
  removal.recorded = true;
  // Copied before the erase, which invalidates `mine` and moves later records into its place. What
  // remains in `records` is the other installations, the ones that can still hold a shared file.
  const InstallationRecord record = mine->second;
  const fs::path recordFile = mine->first;
  records.erase(mine);

  // Shared files are compared by normalised path, menu groups by their exact title.
  std::set<std::string> stillShared, stillGroups;
  for (const auto& [file, other] : records) {
    for (const std::string& path : other.shared) stillShared.insert(Normal(path));
    for (const std::string& group : other.groups) stillGroups.insert(group);
  }
  for (const std::string& path : record.files) RemoveFile(path, removal);
  if (purge == Purge::Everything) {
    for (const std::string& path : record.settings) RemoveFile(path, removal);
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(record.destination, ec)) {
      if (IsUserDataFile(entry.path().filename().string()))
        RemoveFile(entry.path().string(), removal);
    }
  }
  for (const std::string& path : record.shared) {
    // With two records naming one library, the first removal leaves it and reports it in neither
    // list; the second finds no other owner and unlinks it.
    if (stillShared.count(Normal(path)) == 0) RemoveFile(path, removal);
  }
  for (const std::string& group : record.groups) {
    if (stillGroups.count(group) != 0) continue;
    // An empty removeGroup is allowed and leaves the groups alone.
    if (removeGroup && removeGroup(group)) removal.removed.push_back("menu group " + group);
  }
  // The record goes after the files. A run killed earlier still finds it next time, and RemoveFile
  // skips what is already gone.
  std::error_code ec;
  fs::remove(recordFile, ec);
  // An emptied destination goes too; one with the user's files in it stays.
  ::rmdir(record.destination.c_str());
  return removal;
}

}  // namespace pivdor::installer
