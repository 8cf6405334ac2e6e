#pragma once
// Message boxes by Windows style number, and the beep.
#include <string>

namespace pivdor {

// A style number is the sum of one part of each kind: buttons, icon, default
// button and modality (message_style.h takes it apart).
inline constexpr int kMbOk = 0;
inline constexpr int kMbOkCancel = 1;
inline constexpr int kMbAbortRetryIgnore = 2;
inline constexpr int kMbYesNoCancel = 3;
inline constexpr int kMbYesNo = 4;
inline constexpr int kMbRetryCancel = 5;
inline constexpr int kMbIconStop = 16;
inline constexpr int kMbIconQuestion = 32;
inline constexpr int kMbIconExclamation = 48;
inline constexpr int kMbIconInformation = 64;
inline constexpr int kMbDefaultButton2 = 256;
inline constexpr int kMbDefaultButton3 = 512;
inline constexpr int kMbSystemModal = 4096;
inline constexpr int kMbTaskModal = 8192;

// The styles the program shows.
inline constexpr int kStyleInfoOk = kMbSystemModal + kMbIconInformation + kMbOk;         // 4160
inline constexpr int kStyleExclamationOk = kMbSystemModal + kMbIconExclamation + kMbOk;  // 4144
inline constexpr int kStyleExclamationOkCancel =
    kMbSystemModal + kMbIconExclamation + kMbOkCancel;  // 4145
inline constexpr int kStyleYesNoCancel = kMbSystemModal + kMbIconExclamation + kMbYesNoCancel;
inline constexpr int kStyleYesNo = kMbSystemModal + kMbIconExclamation + kMbYesNo;  // 4148
// Shown over the program's own windows only.
inline constexpr int kStyleStopOk = kMbIconStop + kMbOk;                                 // 16
inline constexpr int kStyleStopYesNo = kMbIconStop + kMbYesNo;                           // 20
inline constexpr int kStyleInfoOkInApp = kMbIconInformation + kMbOk;                     // 64
inline constexpr int kStyleExclamationOkCancelInApp = kMbIconExclamation + kMbOkCancel;  // 49

// Answers as the style numbers define them.
enum class Answer { Ok = 1, Cancel = 2, Abort = 3, Retry = 4, Ignore = 5, Yes = 6, No = 7 };

class MessageBoxes {
 public:
  virtual ~MessageBoxes() = default;
  // Blocks in a nested loop while the box is open; events keep flowing.
  virtual Answer show(const std::string& text, int style, const std::string& title) = 0;
  virtual void beep() = 0;
};

}  // namespace pivdor
