#pragma once
// Single-shot delays on the event loop's repeating timers. A pending step of
// a call runs from the loop itself, never inside another handler's wait, so a
// chain of steps (a day of busy redials) keeps the stack flat; and a step that
// is no longer wanted is cancelled before it runs. Nothing runs once the
// program is closing.
#include <cstdint>
#include <functional>
#include <limits>
#include <map>

#include "core/event_loop.h"

namespace pivdor {

// The longest span one timer of the loop is given: Qt counts a timer's
// milliseconds in an int (a longer one wraps round to a short or negative
// interval). A longer delay runs as several spans in a row.
inline constexpr Millis kLongestTimerSpan{std::numeric_limits<int>::max()};

class OneShotTimers {
 public:
  using Token = std::uint64_t;

  explicit OneShotTimers(EventLoop& loop) : loop_(loop) {}
  ~OneShotTimers();
  OneShotTimers(const OneShotTimers&) = delete;
  OneShotTimers& operator=(const OneShotTimers&) = delete;

  // Runs `step` once, `delay` from now (at once for a negative delay), however
  // long the delay. Returns a token for cancel().
  Token after(Millis delay, std::function<void()> step);
  // Forgets a pending step; a token that already ran or was cancelled is ignored.
  void cancel(Token token);
  bool pending(Token token) const { return timers_.count(token) != 0; }

 private:
  void fire(Token token);

  EventLoop& loop_;
  Token next_ = 1;
  struct Entry {
    TimerId id;
    std::function<void()> step;
    Millis remaining;  // still to wait once the running span ends
  };
  void startSpan(Token token, Entry& entry);
  std::map<Token, Entry> timers_;
};

}  // namespace pivdor
