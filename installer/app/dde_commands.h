#pragma once
// The execute strings Program Manager takes over DDE: one or more commands,
// each "[Name(argument,argument,...)]". An argument in double quotes may hold
// "," "(" ")" "[" "]", and a doubled quote stands for one quote; blanks
// around an unquoted argument are dropped.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pivdor::installer {

struct DdeCommand {
  std::string name;
  std::vector<std::string> arguments;
  bool operator==(const DdeCommand&) const = default;
};

// Nothing when the text is not a well-formed command string.
std::optional<std::vector<DdeCommand>> ParseDdeCommands(std::string_view text);

}  // namespace pivdor::installer
