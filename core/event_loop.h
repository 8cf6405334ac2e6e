#pragma once
// The one thread's waits and timers. A wait delivers every pending event
// (clicks, keys, timer ticks, serial bytes) until its time is up; it never
// sleeps and never spins. The real loop is a nested QEventLoop, the simulated
// one a virtual clock that tests advance.
#include <chrono>
#include <cstdint>
#include <functional>

namespace pivdor {

using Millis = std::chrono::milliseconds;

enum class WaitEnd {
  Elapsed,   // the full time passed
  Shutdown,  // the program is closing: stop at once, send nothing more
};

using TimerId = std::uint64_t;

class EventLoop {
 public:
  virtual ~EventLoop() = default;

  // Delivers events for `duration`, then returns. Returns at once with
  // Shutdown once the program is closing.
  virtual WaitEnd wait(Millis duration) = 0;

  // Runs `task` after the current handler has returned, from the loop.
  virtual void post(std::function<void()> task) = 0;

  // A repeating timer; `tick` runs every `interval` until stopped.
  virtual TimerId startTimer(Millis interval, std::function<void()> tick) = 0;
  virtual void stopTimer(TimerId id) = 0;

  // Monotonic time since an arbitrary origin; rules take time from here,
  // never from the wall clock.
  virtual Millis now() const = 0;

  // How many waits are running inside one another right now.
  virtual int waitDepth() const = 0;

  virtual bool shuttingDown() const = 0;
  // Ends every running wait at once; later waits return immediately.
  virtual void beginShutdown() = 0;
};

}  // namespace pivdor
