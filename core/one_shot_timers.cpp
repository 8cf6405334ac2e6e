/*
 * Keeps pending steps in a map by token and makes the loop's repeating timer single-shot by
 * stopping it at its first tick; a long delay goes back from fire() to startSpan() until nothing
 * remains.
 */
#include "core/one_shot_timers.h"

#include <algorithm>
#include <utility>

namespace pivdor {

OneShotTimers::~OneShotTimers() {
  for (auto& [token, entry] : timers_) loop_.stopTimer(entry.id);
}

OneShotTimers::Token OneShotTimers::after(Millis delay, std::function<void()> step) {
  const Token token = next_++;
  // Registered before the timer starts, so a loop that ticks at once finds it.
  Entry& entry = timers_[token] = Entry{0, std::move(step), std::max(delay, Millis(0))};
  startSpan(token, entry);
  return token;
}

void OneShotTimers::startSpan(Token token, Entry& entry) {
  const Millis span = std::min(entry.remaining, kLongestTimerSpan);
  // A delay of 4294968000 ms runs as spans of 2147483647, 2147483647 and 706 ms.
  entry.remaining -= span;
  entry.id = loop_.startTimer(span, [this, token] { fire(token); });
}

void OneShotTimers::cancel(Token token) {
  auto it = timers_.find(token);
  if (it == timers_.end()) return;
  loop_.stopTimer(it->second.id);
  timers_.erase(it);
}

void OneShotTimers::fire(Token token) {
  auto it = timers_.find(token);
  if (it == timers_.end()) return;
  loop_.stopTimer(it->second.id);
  if (it->second.remaining > Millis(0)) {
    startSpan(token, it->second);
    return;
  }
  // The step is moved out and its entry erased before the call, so the step can schedule or cancel
  // timers without disturbing its own entry.
  std::function<void()> step = std::move(it->second.step);
  timers_.erase(it);
  if (loop_.shuttingDown()) return;
  step();
}

}  // namespace pivdor
