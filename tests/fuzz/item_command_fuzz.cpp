// A program group item's command line, as the distribution's DDE commands
// give it: whatever it holds, the command made of it starts a program with
// a name, and a desktop entry either carries it whole or is not written.
#include <string>

#include "installer/app/desktop_entry.h"
#include "installer/app/item_command.h"
#include "tests/fuzz/fuzz_input.h"

using namespace pivdor::installer;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  pivdor::fuzz::FuzzInput in(data, size);
  ItemTargets targets;
  targets.unixPath = [](const std::string& dos) -> std::optional<std::string> {
    if (dos.size() < 2 || dos[1] != ':' || (dos[0] != 'C' && dos[0] != 'c')) return std::nullopt;
    std::string unix = "/c";
    for (std::size_t i = 2; i < dos.size(); ++i) unix += dos[i] == '\\' ? '/' : dos[i];
    return unix;
  };
  targets.programs["NOTEPAD.EXE"] = {"xdg-open"};
  targets.programs["WINHELP.EXE"] = {"C:\\PIVDORPR\\PIVDORPR.EXE", "--show-help"};
  targets.documents["HLP"] = {"PIVDORPR.EXE", "--show-help"};
  targets.icons["PIVDORPR.EXE"] = "pivdorpr";
  targets.icons[".HLP"] = "help-browser";
  const auto command = CommandForItem(in.rest(), targets);
  if (!command) return 0;
  FUZZ_CHECK(!command->argv.empty());
  FUZZ_CHECK(!command->argv.front().empty());
  ApplicationEntryText({"Item", command->argv, command->workingDirectory, command->icon});
  return 0;
}
