#pragma once
// The dialer's command line: what the user asked for, or why it is wrong.
#include <optional>
#include <string>
#include <vector>

namespace pivdor {

struct CommandLine {
  enum class Action { Run, Help, Version, ShowHelp, Error };
  Action action = Action::Run;
  std::string programDir;             // --dir DIR; empty when not given
  std::optional<std::string> number;  // NUMBER or tel:NUMBER, to dial at once
  bool numberNotValid = false;        // a malformed tel: link: "Number Not Valid", nothing dialled
  // --dial-selection: dial what is highlighted in the window the user is in,
  // without switching to ours (a desktop's key shortcut runs it).
  bool dialSelection = false;
  std::string helpFile;  // --show-help FILE; empty for the program's own
  std::string error;     // for Action::Error
};

CommandLine ParseCommandLine(const std::vector<std::string>& args);

// "tel:+1-555-1234;phone-context=example" -> "1-555-1234": percent-decoded,
// parameters dropped, a leading "+" removed (to the dial rules "+" is a local
// prefix code, not a country code). Plain numbers come back unchanged.
// Nothing for a link that is not one: a "%" without two hex digits after it,
// or a byte that is not printable ASCII (a control byte, or one beyond).
// Local numbers without "phone-context" are accepted, as browsers send them.
std::optional<std::string> NumberFromArgument(const std::string& argument);

std::string UsageText();
std::string VersionText();

}  // namespace pivdor
