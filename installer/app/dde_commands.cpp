/*
 * Parses an execute string in one pass from left to right. Reader holds the text and a position
 * that only moves forward, and ParseDdeCommands leads it through bracket, name, optional argument
 * list and closing bracket. The first mismatch gives up the whole string, so commands read before
 * an error are not returned.
 */
#include "installer/app/dde_commands.h"

#include "core/trim_spaces.h"

namespace pivdor::installer {
namespace {

class Reader {
 public:
  explicit Reader(std::string_view text) : text_(text) {}
  bool done() const { return pos_ >= text_.size(); }
  // '\0' stands for the end, but the text may hold that byte itself, which is why take() asks
  // done() too.
  char peek() const { return done() ? '\0' : text_[pos_]; }
  void skipBlanks() {
    while (!done() && (peek() == ' ' || peek() == '\t' || peek() == '\r' || peek() == '\n')) ++pos_;
  }
  bool take(char c) {
    if (peek() != c || done()) return false;
    ++pos_;
    return true;
  }

  std::optional<std::string> name() {
    std::string name;
    while (!done() && peek() != '(' && peek() != ']' && peek() != '[') name += text_[pos_++];
    name = std::string(TrimSpaces(name));
    if (name.empty()) return std::nullopt;
    return name;
  }

  // One argument, up to the "," or ")" after it (not taken).
  std::optional<std::string> argument() {
    skipBlanks();
    if (take('"')) {
      std::string value;
      for (;;) {
        // The text ended inside the quotes.
        if (done()) return std::nullopt;
        const char c = text_[pos_++];
        // A quote right after a quote is one quote of the value, and a single one ends it: "a""b"
        // is read as a"b.
        if (c != '"') {
          value += c;
        } else if (take('"')) {
          value += '"';
        } else {
          break;
        }
      }
      skipBlanks();
      if (peek() != ',' && peek() != ')') return std::nullopt;
      return value;
    }
    std::string value;
    while (!done() && peek() != ',' && peek() != ')') {
      if (peek() == '"' || peek() == '[' || peek() == ']' || peek() == '(') return std::nullopt;
      value += text_[pos_++];
    }
    if (done()) return std::nullopt;
    return std::string(TrimSpaces(value));
  }

 private:
  // A view only: the text must outlive the reader.
  std::string_view text_;
  std::size_t pos_ = 0;
};

}  // namespace

std::optional<std::vector<DdeCommand>> ParseDdeCommands(std::string_view text) {
  Reader in(text);
  std::vector<DdeCommand> commands;
  in.skipBlanks();
  while (!in.done()) {
    if (!in.take('[')) return std::nullopt;
    DdeCommand command;
    auto name = in.name();
    if (!name) return std::nullopt;
    command.name = *name;
    // The list is optional, but once opened it has at least one argument: "(T,,)" gives "T" and
    // two empty ones, "()" a single empty one.
    if (in.take('(')) {
      for (;;) {
        auto argument = in.argument();
        if (!argument) return std::nullopt;
        command.arguments.push_back(*argument);
        if (in.take(')')) break;
        if (!in.take(',')) return std::nullopt;
      }
    }
    in.skipBlanks();
    if (!in.take(']')) return std::nullopt;
    commands.push_back(std::move(command));
    in.skipBlanks();
  }
  // Empty or blank text holds no command and counts as malformed.
  if (commands.empty()) return std::nullopt;
  return commands;
}

}  // namespace pivdor::installer
