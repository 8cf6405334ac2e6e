/*
 * Beeps, shows the box, then empties the message, in that order because the box still needs the
 * text.
 */
#include "core/show_message.h"

namespace pivdor {

Answer ShowMessage(MessageBoxes& boxes, std::string& message, int style, const std::string& title) {
  boxes.beep();
  const Answer answer = boxes.show(message, style, title);
  message.clear();
  return answer;
}

Answer ShowMessage(MessageBoxes& boxes, std::string&& message, int style,
                   const std::string& title) {
  // A named rvalue reference is an lvalue, so this picks the overload above and not itself.
  return ShowMessage(boxes, message, style, title);
}

}  // namespace pivdor
