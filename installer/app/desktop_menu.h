#pragma once
// Program Manager's groups as freedesktop menu files. A group is a submenu
// (a .menu file merged into the applications menu, and a .directory entry
// for its name); an item is a .desktop entry in the group's own folder of
// applications, so that its desktop file ID is "<group id>-<item id>.desktop".
//   $XDG_CONFIG_HOME/menus/applications-merged/<group id>.menu
//   $XDG_DATA_HOME/desktop-directories/<group id>.directory
//   $XDG_DATA_HOME/applications/<group id>/<item id>.desktop
// The ids are made from the names, so that the same name finds the same files
// on every run: re-installing replaces the items instead of doubling them.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "installer/app/dde_commands.h"
#include "installer/app/installer_services.h"
#include "installer/app/item_command.h"

namespace pivdor::installer {

// Lower-case letters and digits of `name` joined by "-", then a hash of the
// exact name, so that "A B" and "A-B" get files of their own.
std::string MenuId(const std::string& name);

class DesktopMenu : public ProgramManager {
 public:
  DesktopMenu(std::filesystem::path dataHome, std::filesystem::path configHome,
              ItemTargets targets);

  // The group's menu file, directory entry and item entries; false when
  // something of it stays.
  bool removeGroup(const std::string& group);

  // Every command of every string runs; false when one of them failed.
  bool execute(const std::vector<std::string>& commands) override;
  bool run(const DdeCommand& command);

  std::filesystem::path menuFile(const std::string& group) const;
  std::filesystem::path directoryFile(const std::string& group) const;
  std::filesystem::path itemFolder(const std::string& group) const;

 private:
  bool createGroup(const std::string& group);
  bool addItem(const std::string& commandLine, const std::string& title);
  bool replaceItem(const std::string& title);
  bool writeMenu(const std::string& group);

  std::filesystem::path dataHome_;
  std::filesystem::path configHome_;
  ItemTargets targets_;
  std::optional<std::string> current_;  // the group that items go to
};

}  // namespace pivdor::installer
