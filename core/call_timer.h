#pragma once
// CallTimer, the timer bar's one-second timer, and TickCount, the seconds it
// counted for the flash reminder. It only starts, stops and counts: what a
// second does to the bar is the call handling's tick, set as its handler.
#include <cstdint>
#include <functional>

#include "core/event_loop.h"

namespace pivdor {

class CallTimer {
 public:
  explicit CallTimer(EventLoop& loop) : loop_(loop) {}
  ~CallTimer() { stop(); }
  CallTimer(const CallTimer&) = delete;
  CallTimer& operator=(const CallTimer&) = delete;

  void setTickHandler(std::function<void()> tick) { tick_ = std::move(tick); }

  // Starting a running timer keeps its phase.
  void start();
  void stop();
  bool running() const { return id_ != 0; }

  // TickCount: 16 bits, as the reminder counts them.
  std::uint16_t ticks = 0;

 private:
  EventLoop& loop_;
  std::function<void()> tick_;
  TimerId id_ = 0;
};

}  // namespace pivdor
