#pragma once
// The call mode: how a number is turned into a dial string (as is or long
// distance, local exchange, calling card). The keypad window shows it as its
// caption and as the call-mode button's picture; the timer bar shows its status
// text. This header holds the values and the F9 cycle; it keeps no state.
#include <optional>
#include <string_view>

namespace pivdor {

enum class CallMode {
  ProductTitle,  // as is / long distance, keypad collapsed
  KeyPad,        // as is / long distance, keypad expanded
  Local,         // local exchange options
  CCard,         // calling-card call
};

// The settings panel's caption; the program title is cut from it.
inline constexpr std::string_view kSetUpCaption = "Pivdor Pro Set Up";
inline constexpr std::string_view kProductTitleCaption =
    kSetUpCaption.substr(0, kSetUpCaption.size() - 7);

// The window caption that stands for the mode.
std::string_view CallModeCaption(CallMode mode);

// The mode a caption stands for; nullopt for any other text.
std::optional<CallMode> CallModeFromCaption(std::string_view caption);

// The call-mode button picture that goes with the mode.
int CallModePicture(CallMode mode);

// The timer bar's status text for the mode.
std::string_view CallModeStatus(CallMode mode);

enum class Keypad { Collapsed, Expanded };

// What the keypad window and the timer bar show after one F9 press.
struct CallModeStep {
  CallMode mode;
  int picture;
  std::string_view status;

  bool operator==(const CallModeStep&) const = default;
};

// One step of the cycle as is -> local -> calling card -> as is. The as-is mode
// it returns to is KeyPad while the keypad is expanded, ProductTitle otherwise.
CallModeStep CycleCallMode(CallMode current, Keypad keypad);

}  // namespace pivdor
