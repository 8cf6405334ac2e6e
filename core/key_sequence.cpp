/*
 * Turns keystroke notation into a list of key presses and can write such a list back as readable
 * text. The parser walks the sequence once, gathering modifiers until a key takes them, and looks
 * up longer brace names in a small table. The first mistake ends it with an error and no keys, so
 * a caller gets the whole sequence or nothing.
 */
#include "core/key_sequence.h"

#include <array>
#include <cctype>
#include <utility>

namespace pivdor {
namespace {

struct KeyName {
  std::string_view name;
  NamedKey key;
};

constexpr std::array<KeyName, 6> kNames{{
    {"tab", NamedKey::Tab},
    {"home", NamedKey::Home},
    {"end", NamedKey::End},
    {"bs", NamedKey::Backspace},
    {"insert", NamedKey::Insert},
    {"enter", NamedKey::Enter},
}};

// Lowers a but not b, so b must already be in small letters, as the names in kNames are.
bool SameLetters(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(a[i])) != b[i]) return false;
  }
  return true;
}

std::string_view NameOf(NamedKey key) {
  switch (key) {
    case NamedKey::Tab:
      return "Tab";
    case NamedKey::Home:
      return "Home";
    case NamedKey::End:
      return "End";
    case NamedKey::Backspace:
      return "Backspace";
    case NamedKey::Insert:
      return "Insert";
    case NamedKey::Enter:
      return "Enter";
    case NamedKey::Space:
      return "Space";
    case NamedKey::Plain:
      break;
  }
  return "";
}

// Returns a fresh result, which drops the keys parsed before the mistake.
ParsedKeys Failure(std::size_t position, std::string message) {
  return ParsedKeys{{}, KeySequenceError{position, std::move(message)}};
}

}  // namespace

ParsedKeys ParseKeySequence(std::string_view sequence) {
  ParsedKeys parsed;
  Modifiers held;
  bool pendingModifier = false;
  for (std::size_t i = 0; i < sequence.size(); ++i) {
    const char c = sequence[i];
    // Modifiers add up until a key comes: in "^+{end}" both ctrl and shift are set when the brace
    // is reached.
    if (c == '%' || c == '^' || c == '+') {
      (c == '%' ? held.alt : c == '^' ? held.ctrl : held.shift) = true;
      pendingModifier = true;
      continue;
    }
    KeyStroke key;
    key.held = held;
    if (c == '{') {
      // "{}}" names the closing brace itself.
      const bool braceItself = sequence.substr(i + 1, 2) == "}}";
      // For "{}}" the name ends at the second closing brace; a search would stop at the first and
      // find an empty name.
      const std::size_t end = braceItself ? i + 2 : sequence.find('}', i + 1);
      if (end == std::string_view::npos) return Failure(i, "unclosed brace");
      if (end == i + 1) return Failure(i, "empty key name");
      const std::string_view name = sequence.substr(i + 1, end - i - 1);
      if (name.size() == 1) {
        if (name[0] == ' ') {
          key.named = NamedKey::Space;
        } else {
          key.character = name[0];
        }
      } else {
        for (const KeyName& known : kNames) {
          if (SameLetters(name, known.name)) key.named = known.key;
        }
        if (key.named == NamedKey::Plain) {
          return Failure(i, "unknown key name {" + std::string(name) + "}");
        }
      }
      i = end;
    } else if (c == '}') {
      return Failure(i, "closing brace without opening brace");
    } else {
      key.character = c;
    }
    parsed.keys.push_back(key);
    // Clearing after each key makes "+ab" into Shift+a and a bare b.
    held = Modifiers{};
    pendingModifier = false;
  }
  // The position is the length of the sequence, so "{end}%" reports 6.
  if (pendingModifier) return Failure(sequence.size(), "modifier without a key");
  return parsed;
}

std::string DescribeKeys(const std::vector<KeyStroke>& keys) {
  std::string text;
  for (const KeyStroke& key : keys) {
    if (!text.empty()) text += ' ';
    if (key.held.ctrl) text += "Ctrl+";
    if (key.held.alt) text += "Alt+";
    if (key.held.shift) text += "Shift+";
    if (key.named != NamedKey::Plain) {
      text += NameOf(key.named);
    } else {
      text += key.character;
    }
  }
  return text;
}

bool IsSwitchToPreviousApp(const KeyStroke& key) {
  // Comparing the whole set rules out Alt+Tab with Shift or Ctrl also held.
  return key.named == NamedKey::Tab && key.held == Modifiers{.alt = true};
}

}  // namespace pivdor
