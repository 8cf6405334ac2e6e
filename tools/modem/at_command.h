#pragma once
// Splits the body of an AT command line (the text after "AT") into commands.
// It checks form only: a command it knows, an argument in that command's
// range, S registers and values up to 255. Blanks are ignored anywhere, case
// does not matter, and D takes the rest of the line as its dial string. What a
// command does is the modem's business.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pivdor::modem {

struct AtCommand {
  enum class Kind { kAction, kSetRegister, kQueryRegister, kDial };

  Kind kind = Kind::kAction;
  std::string name;  // upper case with its prefix: "E", "&F", "%C"; "S" or "D"
  int value = 0;     // the argument (0 when left out), or the register's new value
  int reg = 0;       // the register of an S command
  std::string dial;  // everything after D, as sent (blanks removed)
};

// Nothing when the line is malformed: the modem answers ERROR and does none of it.
std::optional<std::vector<AtCommand>> ParseAtCommands(std::string_view body);

}  // namespace pivdor::modem
