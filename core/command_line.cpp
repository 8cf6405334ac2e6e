/*
 * Turns the argument list into one CommandLine in a single pass from left to right, and builds the
 * usage and version texts as strings. A word that is no option goes through NumberFromArgument,
 * which hands plain text back and takes a tel: link apart. The result fills up as the pass goes
 * on, so each check sees just the words before it, and an early return leaves the later ones
 * unread. A wrong line comes back as Action::Error with its reason.
 */
#include "core/command_line.h"

#include "core/version.h"

namespace pivdor {
namespace {

// Folds text but not prefix, so the prefix must be passed in lower case. The folding is ASCII by
// hand and does not depend on the locale.
bool StartsWithNoCase(const std::string& text, const std::string& prefix) {
  if (text.size() < prefix.size()) return false;
  for (size_t i = 0; i < prefix.size(); ++i) {
    unsigned char a = text[i];
    unsigned char b = prefix[i];
    if (a >= 'A' && a <= 'Z') a = a - 'A' + 'a';
    if (a != b) return false;
  }
  return true;
}

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Decodes in one pass and does not rescan its output: "%2541" gives "%41", not "A".
std::optional<std::string> PercentDecode(const std::string& text) {
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '%') {
      out += text[i];
      continue;
    }
    // Both digits must lie inside the text. In "55%4" the "%" is at 2, and 2 + 2 is not below the
    // size 4, so both values stay -1 and the link is refused.
    const int hi = i + 2 < text.size() ? HexValue(text[i + 1]) : -1;
    const int lo = i + 2 < text.size() ? HexValue(text[i + 2]) : -1;
    if (hi < 0 || lo < 0) return std::nullopt;
    out += static_cast<char>(hi * 16 + lo);
    i += 2;
  }
  return out;
}

bool PrintableAscii(std::string_view text) {
  for (char c : text) {
    // Bytes from 0x80 up fail either way: where char is signed they are negative and below 0x20,
    // where it is unsigned they are above 0x7e.
    if (c < 0x20 || c > 0x7e) return false;
  }
  return true;
}

}  // namespace

std::optional<std::string> NumberFromArgument(const std::string& argument) {
  if (!StartsWithNoCase(argument, "tel:")) return argument;
  std::string rest = argument.substr(4);
  if (rest.rfind("//", 0) == 0) rest.erase(0, 2);
  // Parameters are cut before decoding: an encoded ";" belongs to the number.
  rest = rest.substr(0, rest.find(';'));
  std::optional<std::string> number = PercentDecode(rest);
  // Tested after decoding, so that "%0a" is caught as the control byte it becomes.
  if (!number || !PrintableAscii(*number)) return std::nullopt;
  // Also after decoding, so "%2B1" loses its plus as "+1" does. "tel:" gives an empty number, not
  // nullopt, hence the test before front().
  if (!number->empty() && number->front() == '+') number->erase(0, 1);
  return number;
}

CommandLine ParseCommandLine(const std::vector<std::string>& args) {
  CommandLine result;
  // Fields parsed before the error keep their values in the returned result.
  auto fail = [&](std::string why) {
    result.action = CommandLine::Action::Error;
    result.error = std::move(why);
    return result;
  };
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (arg == "--help" || arg == "-h") {
      result.action = CommandLine::Action::Help;
      return result;
    }
    if (arg == "--version") {
      result.action = CommandLine::Action::Version;
      return result;
    }
    if (arg == "--dir") {
      if (i + 1 >= args.size()) return fail("--dir needs a directory");
      // The next word is taken whatever it looks like: "--dir --help" names a directory "--help".
      // A repeated --dir replaces the earlier one.
      result.programDir = args[++i];
      continue;
    }
    // The help file alone, as a menu entry opens it: a file name given as
    // the number would be dialled.
    if (arg == "--show-help") {
      result.action = CommandLine::Action::ShowHelp;
      // Takes the next word even if it is an option, so --dir has to stand before --show-help.
      if (i + 1 < args.size()) result.helpFile = args[++i];
      if (i + 1 < args.size()) return fail("--show-help takes one file");
      return result;
    }
    if (arg.rfind("--show-help=", 0) == 0) {
      result.action = CommandLine::Action::ShowHelp;
      result.helpFile = arg.substr(12);
      if (i + 1 < args.size()) return fail("--show-help takes one file");
      return result;
    }
    if (arg.rfind("--dir=", 0) == 0) {
      result.programDir = arg.substr(6);
      continue;
    }
    if (arg == "--dial-selection") {
      if (result.number) return fail("--dial-selection dials no number of its own");
      result.dialSelection = true;
      continue;
    }
    // A single dash is let through: "-5" goes on as a number, while "--" alone is refused.
    if (arg.size() > 1 && arg[0] == '-' && arg[1] == '-') return fail("unknown option " + arg);
    if (result.dialSelection) return fail("--dial-selection dials no number of its own");
    if (result.number) return fail("only one number can be dialled");
    const std::optional<std::string> number = NumberFromArgument(arg);
    // A malformed link still sets number, to "", so that the checks for a second number and for
    // --dial-selection count it.
    result.number = number.value_or("");
    result.numberNotValid = !number;
  }
  return result;
}

std::string UsageText() {
  // The parser does not read this text; a changed option has to be changed here as well.
  return "Usage: pivdorpr [--dir DIR] [NUMBER | tel:NUMBER]\n"
         "       pivdorpr [--dir DIR] --dial-selection\n"
         "       pivdorpr [--dir DIR] --show-help [FILE]\n"
         "\n"
         "Pivdor Pro, a telephone dialer for Hayes modems.\n"
         "\n"
         "  NUMBER, tel:NUMBER  dial this number at once (handed to a running copy)\n"
         "  --dial-selection    dial the text highlighted in the window you are in,\n"
         "                      without switching to Pivdor Pro (bind it to a key)\n"
         "  --dir DIR           program directory: settings, call log and memory pad\n"
         "                      (default: $PIVDOR_HOME, else the executable's directory,\n"
         "                      or $XDG_DATA_HOME/pivdor when that is not writable)\n"
         "  --show-help [FILE]  show the help file (FILE, else the program's own) and\n"
         "                      nothing else; a running copy is not disturbed\n"
         "  --version           print the program's name and version\n"
         "  --help              print this text\n";
}

std::string VersionText() { return std::string(kAboutName) + "\n" + kAboutVersion + "\n"; }

}  // namespace pivdor
