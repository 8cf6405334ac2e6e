#pragma once
// Values of freedesktop desktop-entry files: the Exec line's quoting, the
// string escapes, and the whole text of an application entry and of a menu
// directory entry.
#include <optional>
#include <string>
#include <vector>

namespace pivdor::installer {

// One argument of an Exec line: "%" doubled, quoted when it holds a reserved
// character. The string escapes are not applied yet.
std::string QuoteExecArgument(const std::string& argument);

// A value as a string key holds it: "\" doubled, line breaks and tabs escaped,
// a leading blank kept as "\s".
std::string EscapeStringValue(const std::string& value);

// The Exec value (escaped, ready for the file) that starts exactly `argv`;
// nothing when an argument cannot be carried (not UTF-8, a NUL or control
// character, or no program at all). A program path with "%" in it is
// started through the shell, for launchers that look for the program first.
std::optional<std::string> ExecValue(const std::vector<std::string>& argv);

struct ApplicationEntry {
  std::string name;
  std::vector<std::string> argv;
  std::string workingDirectory;  // empty for none
  std::string icon;              // an icon theme name or a file; empty for none
};

// The file's text, or nothing when a value cannot be carried.
std::optional<std::string> ApplicationEntryText(const ApplicationEntry& entry);
std::optional<std::string> DirectoryEntryText(const std::string& name);

// True for text a desktop file may hold in a value: UTF-8 without control
// characters other than tab and line breaks.
bool IsCarriableText(const std::string& text);

}  // namespace pivdor::installer
