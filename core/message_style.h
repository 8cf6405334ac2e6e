#pragma once
// A message-box style number (message_box.h) taken apart: buttons (low four
// bits), icon, default button and modality.
#include <vector>

#include "core/message_box.h"

namespace pivdor {

enum class MessageIcon { None, Stop, Question, Exclamation, Information };
enum class MessageModality { Application, System, Task };

struct MessageStyle {
  std::vector<Answer> buttons;  // left to right
  Answer defaultButton = Answer::Ok;
  // What Esc or closing the box answers; none when the box offers no way out
  // (Abort/Retry/Ignore, Yes/No), so the box stays until a button is pressed.
  bool hasEscape = false;
  Answer escape = Answer::Cancel;
  MessageIcon icon = MessageIcon::None;
  MessageModality modality = MessageModality::Application;
};

// Unknown button sets show OK, as the system does; an unknown icon shows none;
// a default past the last button falls back to the first.
MessageStyle DecodeMessageStyle(int style);

}  // namespace pivdor
