/*
 * Parses a command line in one pass from left to right. ParseAtCommands drops the blanks, then
 * walks the text with a Reader: the first character of a command picks ReadRegister for S and
 * ReadAction for the others, while D swallows what is left. Both helpers move the shared cursor
 * past what they read and return nothing on bad form, which makes the whole line fail.
 */
#include "tools/modem/at_command.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <utility>

namespace pivdor::modem {
namespace {

struct KnownCommand {
  std::string_view name;
  // Largest argument accepted; with 0, only the bare name or a zero argument passes.
  int max_value;
};

// The basic and ampersand commands of a Hayes-compatible modem, plus the two
// vendor commands (error correction, compression) that init strings carry most.
constexpr std::array kKnown = {
    KnownCommand{"A", 0},   KnownCommand{"B", 1},  KnownCommand{"C", 1},  KnownCommand{"E", 1},
    KnownCommand{"H", 1},   KnownCommand{"I", 9},  KnownCommand{"L", 3},  KnownCommand{"M", 3},
    KnownCommand{"N", 1},   KnownCommand{"O", 1},  KnownCommand{"P", 0},  KnownCommand{"Q", 1},
    KnownCommand{"T", 0},   KnownCommand{"V", 1},  KnownCommand{"W", 2},  KnownCommand{"X", 4},
    KnownCommand{"Y", 1},   KnownCommand{"Z", 1},  KnownCommand{"&C", 1}, KnownCommand{"&D", 3},
    KnownCommand{"&F", 0},  KnownCommand{"&G", 2}, KnownCommand{"&K", 6}, KnownCommand{"&Q", 6},
    KnownCommand{"&S", 1},  KnownCommand{"&V", 0}, KnownCommand{"&W", 1}, KnownCommand{"&Y", 1},
    KnownCommand{"\\N", 7}, KnownCommand{"%C", 3},
};

constexpr int kMaxByte = 255;

const KnownCommand* FindKnown(std::string_view name) {
  for (const KnownCommand& known : kKnown) {
    if (known.name == name) return &known;
  }
  return nullptr;
}

// The cast matters: toupper is undefined for a negative char.
char Upper(char c) { return static_cast<char>(std::toupper(static_cast<unsigned char>(c))); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// A cursor over its own copy of the text. At the end peek() and take() give a null character,
// which is no digit, so number() stops there without a check of its own.
class Reader {
 public:
  explicit Reader(std::string text) : text_(std::move(text)) {}

  bool done() const { return pos_ >= text_.size(); }
  char peek() const { return done() ? '\0' : text_[pos_]; }
  char take() { return done() ? '\0' : text_[pos_++]; }
  std::string rest() { return text_.substr(std::exchange(pos_, text_.size())); }

  // The digits at the cursor; nothing when there are none. Long numbers
  // saturate just above any legal value instead of overflowing.
  std::optional<int> number() {
    if (!IsDigit(peek())) return std::nullopt;
    // "9999" goes 9, 99, then 999 is cut to 256 and stays there, which the range checks of the
    // callers refuse.
    int value = 0;
    while (IsDigit(peek())) value = std::min(value * 10 + (take() - '0'), kMaxByte + 1);
    return value;
  }

 private:
  std::string text_;
  std::size_t pos_ = 0;
};

std::string WithoutBlanks(std::string_view text) {
  std::string kept;
  for (char c : text) {
    if (c != ' ') kept += c;
  }
  return kept;
}

// "Sn=v" (v left out means 0) or "Sn?", the S already read.
std::optional<AtCommand> ReadRegister(Reader& in) {
  const std::optional<int> reg = in.number();
  if (!reg || *reg > kMaxByte) return std::nullopt;
  AtCommand command;
  command.name = "S";
  command.reg = *reg;
  switch (in.take()) {
    case '?':
      command.kind = AtCommand::Kind::kQueryRegister;
      return command;
    case '=': {
      command.kind = AtCommand::Kind::kSetRegister;
      command.value = in.number().value_or(0);
      if (command.value > kMaxByte) return std::nullopt;
      return command;
    }
    // Also reached at the end of the line, where take() gives a null character: "S7" alone is
    // malformed.
    default:
      return std::nullopt;
  }
}

std::optional<AtCommand> ReadAction(char first, Reader& in) {
  std::string name(1, first);
  if (first == '&' || first == '\\' || first == '%') {
    if (in.done()) return std::nullopt;
    name += Upper(in.take());
  }
  const KnownCommand* known = FindKnown(name);
  if (known == nullptr) return std::nullopt;
  AtCommand command;
  command.name = std::move(name);
  // "E" reads as E0, while "E2" fails because 2 is above the 1 in the table.
  command.value = in.number().value_or(0);
  if (command.value > known->max_value) return std::nullopt;
  return command;
}

}  // namespace

std::optional<std::vector<AtCommand>> ParseAtCommands(std::string_view body) {
  Reader in(WithoutBlanks(body));
  std::vector<AtCommand> commands;
  while (!in.done()) {
    const char first = Upper(in.take());
    // "E0 V1 DT12;" gives E with 0, V with 1 and D with the string "T12;".
    if (first == 'D') {
      AtCommand dial;
      dial.kind = AtCommand::Kind::kDial;
      dial.name = "D";
      dial.dial = in.rest();
      commands.push_back(std::move(dial));
      break;
    }
    std::optional<AtCommand> command = first == 'S' ? ReadRegister(in) : ReadAction(first, in);
    // The commands read so far are dropped too, so the caller never gets half a line.
    if (!command) return std::nullopt;
    commands.push_back(std::move(*command));
  }
  // An empty body gives an empty list, not a failure.
  return commands;
}

}  // namespace pivdor::modem
