/*
 * A shown box is recorded first, then passed to the hook, and only then answered, so the hook can
 * still queue the answer to the very box it is told about. Answers leave the script in the order
 * they were queued; with none left, the style alone decides.
 */
#include "platform/sim/sim_message_boxes.h"

namespace pivdor {
namespace {

// Buttons of each style number (the low four bits), in the order shown.
std::vector<Answer> Buttons(int style) {
  switch (style & 0xF) {
    case 1:
      return {Answer::Ok, Answer::Cancel};
    case 2:
      return {Answer::Abort, Answer::Retry, Answer::Ignore};
    case 3:
      return {Answer::Yes, Answer::No, Answer::Cancel};
    case 4:
      return {Answer::Yes, Answer::No};
    case 5:
      return {Answer::Retry, Answer::Cancel};
    default:
      return {Answer::Ok};
  }
}

}  // namespace

Answer SimMessageBoxes::DefaultAnswer(int style) {
  const auto buttons = Buttons(style);
  // For 4 + 256 this is 1, the second of Yes and No.
  const std::size_t chosen = (style >> 8) & 0xF;  // 256 second button, 512 third
  return chosen < buttons.size() ? buttons[chosen] : buttons.front();
}

void SimMessageBoxes::answerNext(Answer answer, Millis openFor) {
  script_.push_back(Scripted{answer, openFor});
}

Answer SimMessageBoxes::show(const std::string& text, int style, const std::string& title) {
  shown_.push_back(ShownBox{text, style, title, beeps_, loop_ != nullptr ? loop_->waitDepth() : 0});
  if (onShow_) {
    auto hook = onShow_;
    hook(shown_.back());
  }
  if (script_.empty()) return DefaultAnswer(style);
  const Scripted next = script_.front();
  // Taken off before the wait, so a box shown by an event during it gets the next answer.
  script_.pop_front();
  if (loop_ != nullptr && next.openFor > Millis(0)) loop_->wait(next.openFor);
  return next.answer;
}

void SimMessageBoxes::clearRecords() {
  shown_.clear();
  beeps_ = 0;
}

}  // namespace pivdor
