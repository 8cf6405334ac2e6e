#pragma once
// Key codes as the windows' rules compare them: the virtual-key numbering of
// the system the settings and rules came from (Enter 13, digits 48-57 on the
// main row and 96-105 on the numeric keypad, letters as their capitals, F1
// 112). The Qt side turns a key press into one of them (key_code_qt); every
// window's model takes its keys in these codes.

namespace pivdor {

inline constexpr int kKeyEnter = 13;
inline constexpr int kKeyUp = 38;
inline constexpr int kKeyDown = 40;
inline constexpr int kKeyMainRowZero = 48;
inline constexpr int kKeyNumPadZero = 96;
inline constexpr int kKeyF1 = 112;
inline constexpr int kKeyF2 = 113;
inline constexpr int kKeyF3 = 114;
inline constexpr int kKeyF4 = 115;
inline constexpr int kKeyF5 = 116;
inline constexpr int kKeyF6 = 117;
inline constexpr int kKeyF7 = 118;
inline constexpr int kKeyF8 = 119;
inline constexpr int kKeyF9 = 120;

// The digit of a digit key's code on either row; -1 for any other key.
constexpr int DigitOfKey(int keyCode) {
  if (keyCode >= kKeyMainRowZero && keyCode <= kKeyMainRowZero + 9)
    return keyCode - kKeyMainRowZero;
  if (keyCode >= kKeyNumPadZero && keyCode <= kKeyNumPadZero + 9) return keyCode - kKeyNumPadZero;
  return -1;
}

}  // namespace pivdor
