/*
 * Carries out Program Manager commands by writing and deleting desktop menu files. execute parses
 * each string and hands its commands to run, which picks the operation. CreateGroup or ShowGroup
 * must come first: they set current_, the group that ReplaceItem and AddItem work on, and without
 * it both fail. The item folder on disk is the record of what a group holds, so writeMenu rebuilds
 * the whole menu file from its listing after each change. MenuId ties titles to file names
 * throughout, so a change to it would orphan the files already installed.
 */
#include "installer/app/desktop_menu.h"

#include <algorithm>
#include <cctype>
#include <cstdio>

#include "core/atomic_file.h"
#include "installer/app/desktop_entry.h"
#include "installer/ops/installer_leftovers.h"

namespace pivdor::installer {
namespace fs = std::filesystem;
namespace {

std::string Lower(std::string text) {
  // Through unsigned char, because tolower is undefined for negative values other than EOF.
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

std::string XmlEscaped(const std::string& text) {
  std::string out;
  // One pass over the input, so the ampersand of an entity just written is not escaped again.
  for (char c : text) {
    switch (c) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '"':
        out += "&quot;";
        break;
      case '\'':
        out += "&apos;";
        break;
      default:
        out += c;
    }
  }
  return out;
}

bool MakeFolder(const fs::path& folder) {
  std::error_code ec;
  fs::create_directories(folder, ec);
  // create_directories returns false for a folder that already exists, so success is judged by
  // whether the folder is there afterwards.
  return fs::is_directory(folder, ec);
}

bool Write(const fs::path& file, const std::string& text) {
  if (!MakeFolder(file.parent_path())) return false;
  RemoveInstallerLeftovers(file.parent_path());
  return WriteFileAtomically(file, text, FileMode::Keep) == WriteOutcome::Written;
}

// The item's file, and the copies a second AddItem of the same title made.
bool IsItemOf(const std::string& fileName, const std::string& id) {
  if (fileName == id + ".desktop") return true;
  const std::string prefix = id + "-";
  // 8 is the length of ".desktop". At least one character must remain between prefix and
  // extension, which also keeps the length in the substr below from wrapping round. For the id
  // "abc", "abc-2.desktop" has 13 characters, and 13 - 4 - 8 leaves the "2".
  if (fileName.rfind(prefix, 0) != 0 || fileName.size() <= prefix.size() + 8) return false;
  const std::string number = fileName.substr(prefix.size(), fileName.size() - prefix.size() - 8);
  return fileName.ends_with(".desktop") && !number.empty() &&
         std::all_of(number.begin(), number.end(), [](char c) { return std::isdigit(c); });
}

std::vector<std::string> ItemFiles(const fs::path& folder) {
  std::vector<std::string> names;
  std::error_code ec;
  // A folder that does not exist only sets ec and yields an empty list, so callers need not check
  // for it first.
  for (const auto& entry : fs::directory_iterator(folder, ec)) {
    const std::string name = entry.path().filename().string();
    if (entry.is_regular_file(ec) && name.ends_with(".desktop")) names.push_back(name);
  }
  // Directory order is unspecified; sorting gives the same menu text for the same set of items.
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace

std::string MenuId(const std::string& name) {
  std::string slug;
  for (char c : Lower(name)) {
    if (std::isalnum(static_cast<unsigned char>(c)) && static_cast<unsigned char>(c) < 0x80) {
      // Other characters, including each byte of a non-ASCII letter, fold into a single "-", and
      // none is put at the front. "A & B" gives "a-b".
      slug += c;
    } else if (!slug.empty() && slug.back() != '-') {
      slug += '-';
    }
    // Limits the readable part only; the hash below still covers the full name, so long names that
    // share a beginning get different ids.
    if (slug.size() >= 40) break;
  }
  std::uint32_t hash = 2166136261u;
  // Runs over the name as given, not lower-cased, so titles that differ only in case get different
  // ids.
  for (char c : name) hash = (hash ^ static_cast<unsigned char>(c)) * 16777619u;
  char hex[9];
  std::snprintf(hex, sizeof hex, "%08x", hash);
  // A name without ASCII letters or digits has no readable part, and its id is the eight hash
  // digits alone.
  if (!slug.empty() && slug.back() != '-') slug += '-';
  return slug + hex;
}

DesktopMenu::DesktopMenu(fs::path dataHome, fs::path configHome, ItemTargets targets)
    : dataHome_(std::move(dataHome)),
      configHome_(std::move(configHome)),
      targets_(std::move(targets)) {}

fs::path DesktopMenu::menuFile(const std::string& group) const {
  return configHome_ / "menus" / "applications-merged" / ("pivdor-" + MenuId(group) + ".menu");
}

fs::path DesktopMenu::directoryFile(const std::string& group) const {
  return dataHome_ / "desktop-directories" / ("pivdor-" + MenuId(group) + ".directory");
}

fs::path DesktopMenu::itemFolder(const std::string& group) const {
  return dataHome_ / "applications" / ("pivdor-" + MenuId(group));
}

bool DesktopMenu::removeGroup(const std::string& group) {
  std::error_code ec;
  bool removed = true;
  // The names are collected before the first removal, so the folder is not changed while it is
  // being listed.
  for (const std::string& name : ItemFiles(itemFolder(group))) {
    fs::remove(itemFolder(group) / name, ec);
    // Removing a file that is not there sets no error, so a group that is already gone counts as
    // removed.
    removed = removed && !ec;
  }
  fs::remove(itemFolder(group), ec);  // empty now, unless something else is in it
  for (const fs::path& file : {menuFile(group), directoryFile(group)}) {
    fs::remove(file, ec);
    removed = removed && !ec;
  }
  return removed;
}

bool DesktopMenu::execute(const std::vector<std::string>& commands) {
  bool ok = true;
  for (const std::string& text : commands) {
    const auto parsed = ParseDdeCommands(text);
    // A string that does not parse fails as a whole, with none of its commands run, but the
    // strings after it still get their turn.
    if (!parsed) {
      ok = false;
      continue;
    }
    // run stands before ok on purpose: the other way round, the first failure would short-circuit
    // and skip the remaining commands.
    for (const DdeCommand& command : *parsed) ok = run(command) && ok;
  }
  return ok;
}

bool DesktopMenu::run(const DdeCommand& command) {
  const std::string name = Lower(command.name);
  const auto& a = command.arguments;
  // Command names match in any case. Only the first argument is used here; the optional ones are
  // accepted and ignored, as are the arguments of AddItem after the second.
  if (name == "creategroup" && !a.empty() && a.size() <= 3) return createGroup(a[0]);
  if (name == "replaceitem" && a.size() == 1) return replaceItem(a[0]);
  if (name == "additem" && a.size() >= 2) return addItem(a[0], a[1]);
  if (name == "showgroup" && a.size() == 2) {
    // An unknown group fails and leaves current_ as it was, so later items still go to the earlier
    // group.
    if (!fs::exists(menuFile(a[0]))) return false;
    current_ = a[0];
    return true;
  }
  return false;
}

bool DesktopMenu::createGroup(const std::string& group) {
  const auto directory = DirectoryEntryText(group);
  // The folder is made even while the group has no items, and the group becomes current only when
  // the directory entry and the folder are both in place.
  if (!directory || !Write(directoryFile(group), *directory) || !MakeFolder(itemFolder(group)))
    return false;
  current_ = group;
  // On a repeated installation this lists the items already in the folder, so creating an existing
  // group again does not empty its menu.
  return writeMenu(group);
}

// Clears the way for an AddItem of the same title: the entry and its numbered copies go, and the
// menu is rewritten without them. A title with no files is no failure.
bool DesktopMenu::replaceItem(const std::string& title) {
  if (!current_) return false;
  const std::string id = MenuId(title);
  std::error_code ec;
  for (const std::string& name : ItemFiles(itemFolder(*current_)))
    if (IsItemOf(name, id)) fs::remove(itemFolder(*current_) / name, ec);
  return writeMenu(*current_);
}

bool DesktopMenu::addItem(const std::string& commandLine, const std::string& title) {
  if (!current_) return false;
  // The command and the entry text are both settled before anything is written, so a refused item
  // leaves the folder and the menu untouched.
  const auto command = CommandForItem(commandLine, targets_);
  if (!command) return false;
  const auto text =
      ApplicationEntryText({title, command->argv, command->workingDirectory, command->icon});
  if (!text) return false;
  // A second item of the same title stands beside the first, as in Program
  // Manager; ReplaceItem is what prevents that.
  const fs::path folder = itemFolder(*current_);
  const std::string id = MenuId(title);
  fs::path file = folder / (id + ".desktop");
  std::error_code ec;
  // Takes the first free name: id.desktop, then id-2.desktop, id-3.desktop and so on, the pattern
  // IsItemOf recognises.
  for (int n = 2; fs::exists(file, ec); ++n)
    file = folder / (id + "-" + std::to_string(n) + ".desktop");
  // The entry must be on disk before the menu is rebuilt, since writeMenu finds items by listing
  // the folder.
  return Write(file, *text) && writeMenu(*current_);
}

bool DesktopMenu::writeMenu(const std::string& group) {
  const std::string id = "pivdor-" + MenuId(group);
  std::string text =
      "<!DOCTYPE Menu PUBLIC \"-//freedesktop//DTD Menu 1.0//EN\"\n"
      " \"http://www.freedesktop.org/standards/menu-spec/1.0/menu.dtd\">\n"
      "<Menu>\n"
      "  <Name>Applications</Name>\n"
      "  <Menu>\n"
      "    <Name>" +
      XmlEscaped(group) +
      "</Name>\n"
      "    <DefaultAppDirs/>\n"
      "    <DefaultDirectoryDirs/>\n"
      "    <Directory>" +
      id + ".directory</Directory>\n    <Include>\n";
  // A desktop file in a subfolder of applications is known by folder and file name joined with
  // "-". The folder is named id, so "x.desktop" in it is listed as id, "-" and "x.desktop";
  // renaming the folder in itemFolder alone would break the match.
  for (const std::string& name : ItemFiles(itemFolder(group))) {
    text += "      <Filename>";
    text += id;
    text += "-";
    text += name;
    text += "</Filename>\n";
  }
  text += "    </Include>\n  </Menu>\n</Menu>\n";
  return Write(menuFile(group), text);
}

}  // namespace pivdor::installer
