// The Exec line written for a menu item: what a desktop reads back from it,
// by the desktop-entry rules (string escapes first, then the quoting of the
// arguments, then "%%"), is exactly the argument list written.
#include <optional>
#include <string>
#include <vector>

#include "installer/app/desktop_entry.h"
#include "tests/fuzz/fuzz_input.h"

using namespace pivdor::installer;

namespace {

// The string escapes of a value: \s \n \t \r \\.
std::string Unescape(const std::string& value) {
  std::string out;
  for (std::size_t i = 0; i < value.size(); ++i) {
    if (value[i] != '\\' || i + 1 == value.size()) {
      out += value[i];
      continue;
    }
    const char next = value[++i];
    switch (next) {
      case 's':
        out += ' ';
        break;
      case 'n':
        out += '\n';
        break;
      case 't':
        out += '\t';
        break;
      case 'r':
        out += '\r';
        break;
      default:
        out += next;
    }
  }
  return out;
}

// The Exec value's arguments: blanks separate them outside double quotes;
// inside, a backslash escapes ", `, $ and \ only. Unbalanced quotes, or a
// reserved character outside quotes, make the line invalid.
std::optional<std::vector<std::string>> SplitExec(const std::string& line) {
  std::vector<std::string> args;
  std::size_t i = 0;
  while (i < line.size()) {
    if (line[i] == ' ') {
      ++i;
      continue;
    }
    std::string arg;
    if (line[i] == '"') {
      for (++i;; ++i) {
        if (i == line.size()) return std::nullopt;
        if (line[i] == '"') break;
        if (line[i] == '\\' && i + 1 < line.size() &&
            std::string_view("\"`$\\").find(line[i + 1]) != std::string_view::npos) {
          ++i;
        }
        arg += line[i];
      }
      ++i;
      if (i < line.size() && line[i] != ' ') return std::nullopt;
    } else {
      for (; i < line.size() && line[i] != ' '; ++i) {
        if (std::string_view("\t\n\r\"'\\><~|&;$*?#()`").find(line[i]) != std::string_view::npos)
          return std::nullopt;
        arg += line[i];
      }
    }
    std::string literal;
    for (std::size_t k = 0; k < arg.size(); ++k) {
      if (arg[k] == '%') {
        if (k + 1 == arg.size() || arg[k + 1] != '%') return std::nullopt;  // a field code
        ++k;
      }
      literal += arg[k];
    }
    args.push_back(std::move(literal));
  }
  return args;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  pivdor::fuzz::FuzzInput in(data, size);
  std::vector<std::string> argv;
  while (!in.empty() && argv.size() < 16) argv.push_back(in.text());
  const auto exec = ExecValue(argv);
  if (!exec) {
    bool carriable = !argv.empty() && !argv.front().empty();
    for (const auto& arg : argv) carriable = carriable && IsCarriableText(arg);
    FUZZ_CHECK(!carriable);
    return 0;
  }
  FUZZ_CHECK(exec->find('\n') == std::string::npos);
  std::vector<std::string> expected = argv;
  if (argv.front().find('%') != std::string::npos)
    expected.insert(expected.begin(), {"sh", "-c", "exec \"$0\" \"$@\""});
  const auto read = SplitExec(Unescape(*exec));
  FUZZ_CHECK(read.has_value());
  FUZZ_CHECK(*read == expected);
  return 0;
}
