#pragma once
// The event loop on Qt: a wait is a nested QEventLoop ended by a precise
// single-shot timer, so every window, timer and serial event keeps flowing
// while it runs. Shutdown ends every running wait at once.
#include <QElapsedTimer>
#include <QObject>
#include <map>
#include <memory>
#include <vector>

#include "core/event_loop.h"

class QEventLoop;
class QTimer;

namespace pivdor {

class QtEventLoop : public EventLoop {
 public:
  QtEventLoop();
  ~QtEventLoop() override;
  QtEventLoop(const QtEventLoop&) = delete;
  QtEventLoop& operator=(const QtEventLoop&) = delete;

  WaitEnd wait(Millis duration) override;
  void post(std::function<void()> task) override;
  TimerId startTimer(Millis interval, std::function<void()> tick) override;
  void stopTimer(TimerId id) override;
  Millis now() const override;
  int waitDepth() const override { return static_cast<int>(running_.size()); }
  bool shuttingDown() const override { return shuttingDown_; }
  void beginShutdown() override;

 private:
  std::unique_ptr<QObject> context_;  // owns the timers; queued tasks die with it
  QElapsedTimer clock_;
  std::vector<QEventLoop*> running_;  // innermost last
  std::map<TimerId, QTimer*> timers_;
  TimerId nextTimer_ = 1;
  bool shuttingDown_ = false;
};

}  // namespace pivdor
