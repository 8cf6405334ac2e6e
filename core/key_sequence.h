#pragma once
// The keystroke notation ("%{tab}^{insert}{end}") turned into key presses, once,
// before anything is sent. Knows nothing of any window system: mapping a key
// to a key code is the sender's job.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pivdor {

enum class NamedKey { Plain, Tab, Home, End, Backspace, Insert, Enter, Space };

struct Modifiers {
  bool alt = false;
  bool ctrl = false;
  bool shift = false;
  bool operator==(const Modifiers&) const = default;
};

// One key pressed and released while `held` is held down. Either `named` is a
// named key, or `character` is the character of a plain key.
struct KeyStroke {
  NamedKey named = NamedKey::Plain;  // Plain: a character key
  char character = 0;
  Modifiers held;
  bool operator==(const KeyStroke&) const = default;
};

struct KeySequenceError {
  std::size_t position;  // offset in the sequence where it went wrong
  std::string message;
};

struct ParsedKeys {
  std::vector<KeyStroke> keys;
  std::optional<KeySequenceError> error;  // set: `keys` is empty and nothing may be sent
};

// "%" holds Alt, "^" Ctrl, "+" Shift for the key that follows (they stack:
// "^+{end}"); "{name}" is a named key (names without regard to case); "{c}"
// with one character is that character's key, so "{%}" types a percent sign
// and "{ }" is the space bar. Any other character stands for its own key.
ParsedKeys ParseKeySequence(std::string_view sequence);

// "Alt+Tab Ctrl+Insert End": for logs and test failures.
std::string DescribeKeys(const std::vector<KeyStroke>& keys);

// True for Alt+Tab alone: the sender switches to the previous application
// instead of pressing the keys.
bool IsSwitchToPreviousApp(const KeyStroke& key);

}  // namespace pivdor
