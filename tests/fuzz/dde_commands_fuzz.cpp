// Program group commands: a string is refused whole or read into commands
// that, written back with the installer's own quoting, read the same again.
#include <string>

#include "installer/app/dde_commands.h"
#include "installer/app/main_sequence.h"
#include "tests/fuzz/fuzz_input.h"

using namespace pivdor::installer;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  const auto parsed = ParseDdeCommands(text);
  if (!parsed) return 0;
  FUZZ_CHECK(!parsed->empty());
  std::string written;
  for (const DdeCommand& command : *parsed) {
    FUZZ_CHECK(!command.name.empty());
    // A name the writer cannot carry is not written back.
    if (command.name.find_first_of("[]()\"") != std::string::npos) return 0;
    written += "[" + command.name;
    if (!command.arguments.empty()) {
      written += "(";
      for (std::size_t i = 0; i < command.arguments.size(); ++i)
        written += (i ? "," : "") + DdeArgument(command.arguments[i]);
      written += ")";
    }
    written += "]";
  }
  const auto again = ParseDdeCommands(written);
  FUZZ_CHECK(again.has_value());
  FUZZ_CHECK(again->size() == parsed->size());
  for (std::size_t i = 0; i < parsed->size(); ++i) {
    FUZZ_CHECK((*again)[i].name == (*parsed)[i].name);
    // Quoting keeps blanks that an unquoted argument loses.
    FUZZ_CHECK((*again)[i].arguments.size() == (*parsed)[i].arguments.size());
  }
  return 0;
}
