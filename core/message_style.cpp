/*
 * Splits a message box style number into its parts by masking groups of bits. The buttons come
 * first because the escape answer and the default button are worked out from them. In 4147 the low
 * bits give 3 (Yes, No, Cancel), the icon bits 48, and the remaining 4096 is system modal.
 */
#include "core/message_style.h"

namespace pivdor {

MessageStyle DecodeMessageStyle(int style) {
  MessageStyle s;
  using A = Answer;
  switch (style & 0xF) {
    case kMbOkCancel:
      s.buttons = {A::Ok, A::Cancel};
      break;
    case kMbAbortRetryIgnore:
      s.buttons = {A::Abort, A::Retry, A::Ignore};
      break;
    case kMbYesNoCancel:
      s.buttons = {A::Yes, A::No, A::Cancel};
      break;
    case kMbYesNo:
      s.buttons = {A::Yes, A::No};
      break;
    case kMbRetryCancel:
      s.buttons = {A::Retry, A::Cancel};
      break;
    default:
      s.buttons = {A::Ok};
      break;
  }
  for (Answer b : s.buttons) {
    if (b == A::Cancel) s.hasEscape = true;
  }
  // A lone OK button can also be answered with Esc, and the answer is then Ok instead of Cancel.
  if (s.buttons.size() == 1) {
    s.hasEscape = true;
    s.escape = A::Ok;
  }
  // 256 becomes 1 and 512 becomes 2; the mask keeps 4096 and 8192 out of the index.
  const std::size_t chosen = (style >> 8) & 0xF;
  s.defaultButton = chosen < s.buttons.size() ? s.buttons[chosen] : s.buttons.front();
  switch (style & 0xF0) {
    case kMbIconStop:
      s.icon = MessageIcon::Stop;
      break;
    case kMbIconQuestion:
      s.icon = MessageIcon::Question;
      break;
    case kMbIconExclamation:
      s.icon = MessageIcon::Exclamation;
      break;
    case kMbIconInformation:
      s.icon = MessageIcon::Information;
      break;
    default:
      break;
  }
  if (style & kMbSystemModal) {
    s.modality = MessageModality::System;
  } else if (style & kMbTaskModal) {
    s.modality = MessageModality::Task;
  }
  return s;
}

}  // namespace pivdor
