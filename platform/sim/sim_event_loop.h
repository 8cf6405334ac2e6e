#pragma once
// The event loop on a virtual clock. Tests schedule events at virtual times;
// a wait moves the clock forward and delivers, in time order, every event,
// timer tick and posted task that falls due, as the real loop would during
// the same span. Nothing here reads the wall clock, so a day of virtual time
// runs in milliseconds and the same run gives the same order every time.
//
// It does not know about windows or ports: SimSerialPort and the tests put
// their events on it through at() and after().
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <queue>
#include <stdexcept>
#include <vector>

#include "core/event_loop.h"

namespace pivdor {

// Thrown when a run delivers more events, or nests waits deeper, than the
// caps allow: a bug that would otherwise hang or overflow the test.
class SimLoopRunaway : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class SimEventLoop : public EventLoop {
 public:
  SimEventLoop() = default;
  SimEventLoop(const SimEventLoop&) = delete;
  SimEventLoop& operator=(const SimEventLoop&) = delete;

  // EventLoop
  WaitEnd wait(Millis duration) override;
  void post(std::function<void()> task) override;
  TimerId startTimer(Millis interval, std::function<void()> tick) override;
  void stopTimer(TimerId id) override;
  Millis now() const override { return now_; }
  int waitDepth() const override { return depth_; }
  bool shuttingDown() const override { return shuttingDown_; }
  void beginShutdown() override { shuttingDown_ = true; }

  // Schedules `event` at virtual time `time` (a time already past means
  // "as soon as the loop runs"). Events at the same time run in the order
  // they were scheduled.
  void at(Millis time, std::function<void()> event);
  void after(Millis delay, std::function<void()> event) { at(now_ + delay, std::move(event)); }

  // The top level, where no wait runs: delivers what the real loop would
  // deliver while the program sits idle. runUntilIdle() delivers everything
  // due now (posted tasks and whatever they post) without moving the clock;
  // advance() moves the clock by `duration`, delivering on the way. Both
  // keep delivering after beginShutdown(): only waits end.
  void runUntilIdle();
  void advance(Millis duration);
  // Advances to the next scheduled event and delivers everything due then;
  // false when nothing is scheduled (repeating timers count as scheduled).
  bool advanceToNext();

  // Caps against runaway: deliveries per top-level call (runUntilIdle,
  // advance, or a wait called from the top level), and wait depth.
  void setDeliveryCap(std::size_t cap) { deliveryCap_ = cap; }
  void setDepthCap(int cap) { depthCap_ = cap; }

  // Records for tests.
  int maxWaitDepth() const { return maxDepth_; }
  std::size_t deliveries() const { return totalDeliveries_; }
  std::size_t pendingEvents() const;  // scheduled and posted, timers excluded
  std::size_t activeTimers() const { return timers_.size(); }

 private:
  struct Item {
    Millis time;
    std::uint64_t seq;
    std::function<void()> event;  // empty for a timer tick
    TimerId timer = 0;
  };
  struct Later {
    bool operator()(const Item& a, const Item& b) const {
      return a.time != b.time ? a.time > b.time : a.seq > b.seq;
    }
  };
  struct Timer {
    Millis interval;
    std::function<void()> tick;
  };

  enum class Stop { AtShutdown, Never };
  // Delivers every item due at or before `deadline`; returns false when it
  // stopped for shutdown.
  bool deliverUntil(Millis deadline, Stop stop);
  bool deliverOne(Millis deadline);
  void schedule(Millis time, std::function<void()> event, TimerId timer);
  void countDelivery();

  Millis now_{0};
  std::uint64_t nextSeq_ = 0;
  TimerId nextTimer_ = 1;
  std::priority_queue<Item, std::vector<Item>, Later> queue_;
  std::map<TimerId, Timer> timers_;
  int depth_ = 0;
  int maxDepth_ = 0;
  int depthCap_ = 200;
  bool shuttingDown_ = false;
  int runDepth_ = 0;  // top-level calls and waits in progress
  std::size_t runDeliveries_ = 0;
  std::size_t totalDeliveries_ = 0;
  std::size_t deliveryCap_ = 10'000'000;
};

}  // namespace pivdor
