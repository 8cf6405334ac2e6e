#include "core/message_style.h"

namespace pivdor {

MessageStyle DecodeMessageStyle(int style) {
  MessageStyle s;
  using A = Answer;
  switch (style & 0xF) {
    case 1:
      s.buttons = {A::Ok, A::Cancel};
      break;
    case 2:
      s.buttons = {A::Abort, A::Retry, A::Ignore};
      break;
    case 3:
      s.buttons = {A::Yes, A::No, A::Cancel};
      break;
    case 4:
      s.buttons = {A::Yes, A::No};
      break;
    case 5:
      s.buttons = {A::Retry, A::Cancel};
      break;
    default:
      s.buttons = {A::Ok};
      break;
  }
  for (Answer b : s.buttons) {
    if (b == A::Cancel) s.hasEscape = true;
  }
  if (s.buttons.size() == 1) {
    s.hasEscape = true;
    s.escape = A::Ok;
  }
  const std::size_t chosen = (style >> 8) & 0xF;
  s.defaultButton = chosen < s.buttons.size() ? s.buttons[chosen] : s.buttons.front();
  switch (style & 0xF0) {
    case 16:
      s.icon = MessageIcon::Stop;
      break;
    case 32:
      s.icon = MessageIcon::Question;
      break;
    case 48:
      s.icon = MessageIcon::Exclamation;
      break;
    case 64:
      s.icon = MessageIcon::Information;
      break;
    default:
      break;
  }
  if (style & 0x1000) {
    s.modality = MessageModality::System;
  } else if (style & 0x2000) {
    s.modality = MessageModality::Task;
  }
  return s;
}

}  // namespace pivdor
