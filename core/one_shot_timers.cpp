#include "core/one_shot_timers.h"

#include <utility>

namespace pivdor {

OneShotTimers::~OneShotTimers() {
  for (auto& [token, entry] : timers_) loop_.stopTimer(entry.id);
}

OneShotTimers::Token OneShotTimers::after(Millis delay, std::function<void()> step) {
  const Token token = next_++;
  // Registered before the timer starts, so a loop that ticks at once finds it.
  timers_[token] = Entry{0, std::move(step)};
  timers_[token].id = loop_.startTimer(delay, [this, token] { fire(token); });
  return token;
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
  std::function<void()> step = std::move(it->second.step);
  timers_.erase(it);
  if (loop_.shuttingDown()) return;
  step();
}

}  // namespace pivdor
