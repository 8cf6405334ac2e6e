#pragma once
// What a program group item's command line means here. The command lines are
// those of the other system ("C:\PIVDORPR\PIVDORPR.EXE", "NOTEPAD.EXE
// C:\PIVDORPR\README.TXT", a document such as "C:\PIVDORPR\PIVDORPR.HLP");
// the result is the program and arguments that do the same on this desktop.
// A word in double quotes may hold blanks ("C:\WINDOWS\PIVSETUP.EXE
// "/media/my disk"").
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace pivdor::installer {

struct ItemTargets {
  // The Unix path of the file a DOS path names; nothing when its drive is not mapped.
  std::function<std::optional<std::string>(const std::string& dosPath)> unixPath;
  // Programs by their upper-case file name ("NOTEPAD.EXE"), and what stands
  // in for them here. A DOS path in the replacement is mapped too.
  std::map<std::string, std::vector<std::string>> programs;
  // Documents by upper-case extension ("HLP"), and the command that opens
  // them (the document is added at its end). Others go to `otherDocuments`.
  // A program named without a directory ("PIVDORPR.EXE") is the one in the
  // document's own directory.
  std::map<std::string, std::vector<std::string>> documents;
  std::vector<std::string> otherDocuments{"xdg-open"};
  // The icon an item shows, as Program Manager took the program's own (or
  // the program's that opens the document): by upper-case program file name
  // ("PIVDORPR.EXE"), else by document extension (".HLP"); an icon theme
  // name.
  std::map<std::string, std::string> icons;
};

struct ItemCommand {
  std::vector<std::string> argv;
  std::string workingDirectory;  // the directory of the file the item is about
  std::string icon;              // empty for none
};

std::optional<ItemCommand> CommandForItem(const std::string& commandLine,
                                          const ItemTargets& targets);

}  // namespace pivdor::installer
