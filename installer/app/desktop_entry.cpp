/*
 * Builds the text of desktop-entry files from arbitrary strings, or refuses when a string cannot
 * be carried. Each value is first checked by IsCarriableText and then escaped by
 * EscapeStringValue. A command line passes through one layer more: ExecValue quotes each argument,
 * joins them and escapes the whole line once. The entry builders therefore append its result as it
 * is.
 */
#include "installer/app/desktop_entry.h"

namespace pivdor::installer {
namespace {

bool IsValidUtf8(const std::string& text) {
  std::size_t i = 0;
  while (i < text.size()) {
    const auto c = static_cast<unsigned char>(text[i]);
    std::size_t length = 0;
    std::uint32_t code = 0;
    if (c < 0x80) {
      ++i;
      continue;
    } else if ((c & 0xE0) == 0xC0) {
      length = 2;
      code = c & 0x1F;
    } else if ((c & 0xF0) == 0xE0) {
      length = 3;
      code = c & 0x0F;
    } else if ((c & 0xF8) == 0xF0) {
      length = 4;
      code = c & 0x07;
    } else {
      return false;
    }
    // Checked before the continuation bytes are read, so a sequence cut off at the end is refused
    // without reading past the text.
    if (i + length > text.size()) return false;
    for (std::size_t k = 1; k < length; ++k) {
      const auto next = static_cast<unsigned char>(text[i + k]);
      if ((next & 0xC0) != 0x80) return false;
      // Each continuation byte adds six bits: E2 82 AC starts as 2, becomes 0x82 and ends as
      // 0x20AC.
      code = (code << 6) | (next & 0x3F);
    }
    // Indexed by sequence length: the lowest code that needs that many bytes. C0 80 decodes to 0,
    // below 0x80, and is refused as overlong; surrogates and codes above 0x10FFFF are refused too.
    const std::uint32_t smallest[] = {0, 0, 0x80, 0x800, 0x10000};
    if (code < smallest[length] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
      return false;
    i += length;
  }
  return true;
}

}  // namespace

bool IsCarriableText(const std::string& text) {
  for (char c : text) {
    const auto u = static_cast<unsigned char>(c);
    // The cast matters where char is signed: bytes from 0x80 up would be negative and count as
    // control characters. They are left to the UTF-8 check.
    if ((u < 0x20 && c != '\t' && c != '\n' && c != '\r') || u == 0x7F) return false;
  }
  return IsValidUtf8(text);
}

std::string QuoteExecArgument(const std::string& argument) {
  static const std::string kReserved = " \t\n\r\"'\\><~|&;$*?#()`";
  // An empty argument needs the quotes, or it would vanish from the line.
  bool quote = argument.empty() || argument.find_first_of(kReserved) != std::string::npos;
  std::string out;
  if (quote) out += '"';
  for (char c : argument) {
    // Doubled with or without quotes, since a single "%" begins a field code in an Exec line.
    if (c == '%') {
      out += "%%";
      continue;
    }
    if (quote && (c == '"' || c == '`' || c == '$' || c == '\\')) out += '\\';
    out += c;
  }
  if (quote) out += '"';
  return out;
}

std::string EscapeStringValue(const std::string& value) {
  std::string out;
  for (std::size_t i = 0; i < value.size(); ++i) {
    const char c = value[i];
    if (c == '\\') {
      out += "\\\\";
    } else if (c == '\n') {
      out += "\\n";
    } else if (c == '\t') {
      out += "\\t";
    } else if (c == '\r') {
      out += "\\r";
    } else if (c == ' ' && i == 0) {
      // Blanks after the "=" are dropped by readers, so only a leading one needs the escape.
      out += "\\s";
    } else {
      out += c;
    }
  }
  return out;
}

std::optional<std::string> ExecValue(const std::vector<std::string>& argv) {
  if (argv.empty() || argv.front().empty()) return std::nullopt;
  // GLib looks for the program before it turns "%%" back into "%", and finds
  // none; through env it takes a "=" in the path for a variable. A program
  // whose path has a "%" is therefore started by the shell, as its "$0".
  std::vector<std::string> words;
  // The shell receives the program as $0 and the remaining arguments as "$@"; exec then replaces
  // the shell with the program.
  if (argv.front().find('%') != std::string::npos) words = {"sh", "-c", "exec \"$0\" \"$@\""};
  words.insert(words.end(), argv.begin(), argv.end());
  std::string line;
  for (const std::string& argument : words) {
    if (!IsCarriableText(argument)) return std::nullopt;
    if (!line.empty()) line += ' ';
    line += QuoteExecArgument(argument);
  }
  // Escaping comes last because a reader undoes it first. One backslash in an argument is two
  // after quoting and four in the file.
  return EscapeStringValue(line);
}

std::optional<std::string> ApplicationEntryText(const ApplicationEntry& entry) {
  if (entry.name.empty() || !IsCarriableText(entry.name)) return std::nullopt;
  const auto exec = ExecValue(entry.argv);
  if (!exec) return std::nullopt;
  std::string text =
      "[Desktop Entry]\n"
      "Type=Application\n"
      "Version=1.0\n"
      "Name=" +
      EscapeStringValue(entry.name) + "\nExec=" + *exec + "\n";
  // An empty optional value leaves its key out, while one that cannot be carried refuses the whole
  // entry.
  if (!entry.workingDirectory.empty()) {
    if (!IsCarriableText(entry.workingDirectory)) return std::nullopt;
    text += "Path=" + EscapeStringValue(entry.workingDirectory) + "\n";
  }
  if (!entry.icon.empty()) {
    if (!IsCarriableText(entry.icon)) return std::nullopt;
    text += "Icon=" + EscapeStringValue(entry.icon) + "\n";
  }
  text += "Terminal=false\n";
  return text;
}

std::optional<std::string> DirectoryEntryText(const std::string& name) {
  if (name.empty() || !IsCarriableText(name)) return std::nullopt;
  return "[Desktop Entry]\nType=Directory\nVersion=1.0\nName=" + EscapeStringValue(name) + "\n";
}

}  // namespace pivdor::installer
