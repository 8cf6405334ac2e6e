#include "platform/sim/sim_event_loop.h"

#include <string>
#include <utility>

namespace pivdor {
namespace {

// Counts a run (top-level call or wait) in progress; the outermost one
// resets the delivery count that the runaway cap applies to.
class RunScope {
 public:
  RunScope(int& depth, std::size_t& deliveries) : depth_(depth) {
    if (depth_++ == 0) deliveries = 0;
  }
  ~RunScope() { --depth_; }
  RunScope(const RunScope&) = delete;
  RunScope& operator=(const RunScope&) = delete;

 private:
  int& depth_;
};

}  // namespace

void SimEventLoop::schedule(Millis time, std::function<void()> event, TimerId timer) {
  queue_.push(Item{time, nextSeq_++, std::move(event), timer});
}

void SimEventLoop::at(Millis time, std::function<void()> event) {
  schedule(time, std::move(event), 0);
}

void SimEventLoop::post(std::function<void()> task) { schedule(now_, std::move(task), 0); }

TimerId SimEventLoop::startTimer(Millis interval, std::function<void()> tick) {
  // A zero interval would tick forever without the clock moving.
  if (interval < Millis(1)) interval = Millis(1);
  const TimerId id = nextTimer_++;
  timers_[id] = Timer{interval, std::move(tick)};
  schedule(now_ + interval, {}, id);
  return id;
}

void SimEventLoop::stopTimer(TimerId id) { timers_.erase(id); }

std::size_t SimEventLoop::pendingEvents() const {
  auto copy = queue_;
  std::size_t count = 0;
  for (; !copy.empty(); copy.pop()) {
    if (copy.top().timer == 0) ++count;
  }
  return count;
}

void SimEventLoop::countDelivery() {
  ++totalDeliveries_;
  if (++runDeliveries_ > deliveryCap_) {
    throw SimLoopRunaway("SimEventLoop: more than " + std::to_string(deliveryCap_) +
                         " deliveries in one run");
  }
}

bool SimEventLoop::deliverOne(Millis deadline) {
  while (!queue_.empty()) {
    if (queue_.top().time > deadline) return false;
    Item item = queue_.top();
    queue_.pop();
    if (item.time > now_) now_ = item.time;
    if (item.timer == 0) {
      countDelivery();
      item.event();
      return true;
    }
    const auto timer = timers_.find(item.timer);
    if (timer == timers_.end()) continue;  // stopped since this tick was queued
    countDelivery();
    // Queue the next tick first: the tick may stop or restart the timer, or wait.
    schedule(item.time + timer->second.interval, {}, item.timer);
    auto tick = timer->second.tick;  // a copy: the tick may stop its own timer
    tick();
    return true;
  }
  return false;
}

bool SimEventLoop::deliverUntil(Millis deadline, Stop stop) {
  for (;;) {
    if (stop == Stop::AtShutdown && shuttingDown_) return false;
    if (!deliverOne(deadline > now_ ? deadline : now_)) break;
  }
  if (stop == Stop::AtShutdown && shuttingDown_) return false;
  if (deadline > now_) now_ = deadline;
  return true;
}

WaitEnd SimEventLoop::wait(Millis duration) {
  if (shuttingDown_) return WaitEnd::Shutdown;
  if (depth_ >= depthCap_) {
    throw SimLoopRunaway("SimEventLoop: waits nested deeper than " + std::to_string(depthCap_));
  }
  RunScope run(runDepth_, runDeliveries_);
  ++depth_;
  if (depth_ > maxDepth_) maxDepth_ = depth_;
  struct Leave {
    int& depth;
    ~Leave() { --depth; }
  } leave{depth_};
  // A nested wait may already have moved the clock past this deadline; time
  // never goes back, so this wait then ends after what is due now.
  const Millis deadline = now_ + (duration > Millis(0) ? duration : Millis(0));
  return deliverUntil(deadline, Stop::AtShutdown) ? WaitEnd::Elapsed : WaitEnd::Shutdown;
}

void SimEventLoop::runUntilIdle() {
  RunScope run(runDepth_, runDeliveries_);
  deliverUntil(now_, Stop::Never);
}

void SimEventLoop::advance(Millis duration) {
  RunScope run(runDepth_, runDeliveries_);
  deliverUntil(now_ + (duration > Millis(0) ? duration : Millis(0)), Stop::Never);
}

bool SimEventLoop::advanceToNext() {
  while (!queue_.empty() && queue_.top().timer != 0 && !timers_.contains(queue_.top().timer)) {
    queue_.pop();
  }
  if (queue_.empty()) return false;
  const Millis next = queue_.top().time > now_ ? queue_.top().time : now_;
  RunScope run(runDepth_, runDeliveries_);
  deliverUntil(next, Stop::Never);
  return true;
}

}  // namespace pivdor
