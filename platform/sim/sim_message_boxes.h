#pragma once
// Message boxes answered from a script, with a record of every box shown and
// every beep. A box with nothing scripted gets its default button (the first,
// or the one the style's default-button flag names), as a user pressing
// Enter would. A scripted answer may keep its box open for a span of virtual
// time, during which the loop delivers events as the real nested loop does.
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "core/message_box.h"
#include "platform/sim/sim_event_loop.h"

namespace pivdor {

struct ShownBox {
  std::string text;
  int style = 0;
  std::string title;
  int beepsBefore = 0;  // beeps so far when the box opened
  int depth = 0;        // waits running when it opened
};

class SimMessageBoxes : public MessageBoxes {
 public:
  SimMessageBoxes() = default;
  // With a loop, scripted boxes can stay open for a while.
  explicit SimMessageBoxes(SimEventLoop& loop) : loop_(&loop) {}

  Answer show(const std::string& text, int style, const std::string& title) override;
  void beep() override { ++beeps_; }

  // The next box gets `answer`, after staying open for `openFor`.
  void answerNext(Answer answer, Millis openFor = Millis(0));
  // Called as each box opens (before it is answered).
  void onShow(std::function<void(const ShownBox&)> hook) { onShow_ = std::move(hook); }

  const std::vector<ShownBox>& shown() const { return shown_; }
  int beeps() const { return beeps_; }
  std::size_t scriptLeft() const { return script_.size(); }
  void clearRecords();

  // The answer of the default button of a style.
  static Answer DefaultAnswer(int style);

 private:
  struct Scripted {
    Answer answer;
    Millis openFor;
  };
  SimEventLoop* loop_ = nullptr;
  std::deque<Scripted> script_;
  std::vector<ShownBox> shown_;
  std::function<void(const ShownBox&)> onShow_;
  int beeps_ = 0;
};

}  // namespace pivdor
