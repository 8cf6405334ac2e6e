#pragma once
// The program's standard message box: a beep, then the box.
#include <string>

#include "core/message_box.h"

namespace pivdor {

// Beeps, shows `message` with the style number and the title, and empties
// the caller's message afterwards. Returns the button pressed.
Answer ShowMessage(MessageBoxes& boxes, std::string& message, int style, const std::string& title);
Answer ShowMessage(MessageBoxes& boxes, std::string&& message, int style, const std::string& title);

}  // namespace pivdor
