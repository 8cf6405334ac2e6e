#include "platform/sim/sim_keystrokes.h"

namespace pivdor {

void SimKeystrokes::sendWaiting(const std::string& sequence) {
  sent_.push_back(sequence);
  if (onSend_) {
    auto hook = onSend_;
    hook(sequence);
  }
}

void SimCapture::setCaptured(Mode mode, std::optional<std::string> text) {
  (mode == Mode::CopySelection ? selection_ : line_) = std::move(text);
}

std::string SimCapture::capture(Mode mode, CaretTo caret) {
  requests_.push_back(mode);
  carets_.push_back(caret);
  const auto& text = mode == Mode::CopySelection ? selection_ : line_;
  if (!text) return clipboard_.text();
  // A capture goes through the clipboard, so the text stays there.
  clipboard_.setText(*text);
  return *text;
}

}  // namespace pivdor
