#pragma once
// Message boxes by Windows style number, and the beep.
#include <string>

namespace pivdor {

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
