#include "installer/ops/drive_map.h"

#include <cstdlib>
#include <system_error>
#include <vector>

#include "core/file_lookup.h"
#include "core/text_codec.h"
#include "core/trim_spaces.h"
#include "installer/ops/dos_path.h"
#include "installer/ops/xdg_folders.h"

namespace pivdor::installer {
namespace {

namespace fs = std::filesystem;

// Gives 0 for anything but an ASCII letter; map() stores no root under 0, so a lookup with it
// finds nothing.
char UpperLetter(char c) {
  if (c >= 'a' && c <= 'z') return static_cast<char>(c - 'a' + 'A');
  return c >= 'A' && c <= 'Z' ? c : 0;
}

// A path no caller may hand the map, whatever checks it passed or skipped:
// a level ".." (the way out of a drive), a "/" (a Unix separator inside a
// level, which the Unix side would split), a NUL, or an empty level ("\\"
// inside the path; one at either end is the root or a trailing separator).
bool Refused(std::string_view rest) {
  if (rest.find('/') != std::string_view::npos || rest.find('\0') != std::string_view::npos)
    return true;
  std::vector<std::string_view> parts;
  // The <= lets a trailing backslash yield a last empty part: "\A\" splits into "", "A", "". Only
  // the first and last parts may be empty, so "\\", which splits into three empty parts, is
  // refused for its middle one.
  for (std::size_t start = 0; start <= rest.size();) {
    const std::size_t end = std::min(rest.find('\\', start), rest.size());
    parts.push_back(rest.substr(start, end - start));
    start = end + 1;
  }
  for (std::size_t i = 0; i < parts.size(); ++i) {
    const bool end = i == 0 || i + 1 == parts.size();
    if (parts[i] == ".." || (parts[i].empty() && !end)) return true;
  }
  return false;
}

// The levels, "." left out.
void Apply(std::vector<std::string>& levels, std::string_view rest) {
  for (auto& level : PathLevels(rest)) {
    if (level != ".") levels.push_back(std::move(level));
  }
}

}  // namespace

DriveMap DriveMap::Parse(std::string_view drives, const std::map<char, fs::path>& defaults) {
  DriveMap map;
  for (const auto& [letter, root] : defaults) map.map(letter, root);
  std::size_t start = 0;
  while (start <= drives.size()) {
    const std::size_t end = std::min(drives.find(';', start), drives.size());
    const std::string_view entry = drives.substr(start, end - start);
    // After the last entry this is one past the size, which ends the loop. An empty text gives one
    // empty entry, skipped for having no "=".
    start = end + 1;
    const std::size_t eq = entry.find('=');
    if (eq == std::string_view::npos) continue;
    std::string_view name = TrimSpaces(entry.substr(0, eq));
    if (name.size() == 2 && name[1] == ':') name.remove_suffix(1);
    const fs::path dir(std::string(TrimSpaces(entry.substr(eq + 1))));
    if (name.size() != 1 || UpperLetter(name[0]) == 0 || !dir.is_absolute()) continue;
    map.map(UpperLetter(name[0]), dir);
  }
  // map() has made the first letter it was given current, which is A when both A and C are
  // defaults, so C is chosen here explicitly.
  if (map.roots_.count('C') != 0) {
    map.current_ = 'C';
  } else if (!map.roots_.empty()) {
    map.current_ = map.roots_.begin()->first;
  }
  return map;
}

void DriveMap::map(char letter, fs::path root) {
  letter = UpperLetter(letter);
  if (letter == 0) return;
  roots_[letter] = std::move(root);
  // A letter mapped again starts at its root, since its former current directory need not exist
  // below the new one.
  currentDirs_[letter] = "\\";
  if (current_ == 0) current_ = letter;
}

std::optional<fs::path> DriveMap::root(char letter) const {
  const auto it = roots_.find(UpperLetter(letter));
  if (it == roots_.end()) return std::nullopt;
  return it->second;
}

std::optional<std::string> DriveMap::fullPath(std::string_view dosPath) const {
  char drive = DriveLetterOf(dosPath);
  std::string_view rest = dosPath;
  if (drive != 0) {
    rest.remove_prefix(2);
  } else {
    drive = current_;
  }
  if (roots_.count(drive) == 0 || Refused(rest)) return std::nullopt;
  std::vector<std::string> levels;
  // Without a leading backslash the path continues from its drive's own current directory: with
  // \WINDOWS current on C:, "C:SYSTEM" becomes C:\WINDOWS\SYSTEM and "C:" alone becomes
  // C:\WINDOWS.
  if (rest.empty() || rest.front() != '\\') Apply(levels, currentDirs_.at(drive));
  Apply(levels, rest);
  std::string out{drive, ':'};
  for (const auto& level : levels) out += "\\" + level;
  // Only a drive's root ends in a backslash, so the text after the drive is "\" or "\WINDOWS", the
  // form currentDirs_ keeps.
  if (levels.empty()) out += "\\";
  return out;
}

std::optional<fs::path> DriveMap::toUnix(std::string_view dosPath) const {
  const auto full = fullPath(dosPath);
  if (!full) return std::nullopt;
  fs::path out = roots_.at((*full)[0]);
  for (const auto& level : PathLevels(std::string_view(*full).substr(2))) {
    // Each level is looked up in the directory found so far, so a parent's real spelling is
    // settled before its child is sought.
    out = FindFileNoCase(out, Utf8FromWindows1252(level));
  }
  return out;
}

std::optional<std::string> DriveMap::toDos(const fs::path& unixPath) const {
  const fs::path wanted = unixPath.lexically_normal();
  for (const auto& [letter, root] : roots_) {
    const fs::path relative = wanted.lexically_relative(root.lexically_normal());
    // The comparison goes by whole components: /media/ab/x relative to /media/a is ../ab/x, which
    // starts with ".." and so lies outside.
    if (relative.empty() || *relative.begin() == "..") continue;
    std::string out{letter, ':'};
    for (const auto& part : relative) {
      // The root itself comes out as ".", and a trailing slash leaves an empty part; neither is a
      // DOS level.
      if (part == "." || part.empty()) continue;
      out += "\\" + Windows1252FromUtf8(part.string());
    }
    if (out.size() == 2) out += "\\";
    return out;
  }
  return std::nullopt;
}

bool DriveMap::setCurrentDrive(char letter) {
  letter = UpperLetter(letter);
  const auto it = roots_.find(letter);
  std::error_code ec;
  // The error_code overload returns false for a missing or unreadable directory instead of
  // throwing, and current_ is not yet touched.
  if (it == roots_.end() || !fs::is_directory(it->second, ec)) return false;
  current_ = letter;
  return true;
}

std::string DriveMap::currentDirectory(char letter) const {
  letter = UpperLetter(letter);
  const auto it = currentDirs_.find(letter);
  if (it == currentDirs_.end()) return "";
  return std::string{letter, ':'} + it->second;
}

bool DriveMap::changeDirectory(std::string_view dosPath) {
  const auto full = fullPath(dosPath);
  const auto unix = toUnix(dosPath);
  std::error_code ec;
  if (!full || !unix || !fs::is_directory(*unix, ec)) return false;
  // Stores the spelling the caller gave, not the one on disk; toUnix finds the real case again at
  // each use.
  currentDirs_[(*full)[0]] = full->substr(2);
  return true;
}

}  // namespace pivdor::installer

namespace pivdor::installer {

std::map<char, std::filesystem::path> DefaultDrives(const std::filesystem::path& installerDir) {
  return {{'C', UserFolder("XDG_DATA_HOME", ".local/share") / "pivdor" / "drive_c"},
          {'A', installerDir}};
}

DriveMap DriveMapOfProcess(const std::filesystem::path& installerDir) {
  const char* drives = std::getenv("PIVDOR_DRIVES");
  // A string_view must not be built from a null pointer, so an unset variable becomes an empty
  // text and the defaults stand.
  return DriveMap::Parse(drives != nullptr ? drives : "", DefaultDrives(installerDir));
}

}  // namespace pivdor::installer
