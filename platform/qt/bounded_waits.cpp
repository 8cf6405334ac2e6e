/*
 * Each wait runs a nested event loop and lists itself in waiters_, through which handlers run by
 * that loop can end it early.
 */
#include "platform/qt/bounded_waits.h"

#include <QEventLoop>
#include <QTimer>

#include <algorithm>

namespace pivdor {

bool BoundedWaits::wait(const std::function<bool()>& done, Millis timeout,
                        QSocketNotifier* activity) {
  QEventLoop loop;
  QTimer timer;
  timer.setTimerType(Qt::PreciseTimer);
  timer.setSingleShot(true);
  QObject::connect(&timer, &QTimer::timeout, &loop, &QEventLoop::quit);
  Waiter waiter{&done, &loop};
  waiters_.push_back(&waiter);
  QMetaObject::Connection activated;
  if (activity != nullptr) {
    // Connected later than the connection's own reader, so this runs after
    // the events were handled.
    activated = QObject::connect(activity, &QSocketNotifier::activated, &loop, [&] {
      if (done()) loop.quit();
    });
  }
  timer.start(timeout);
  loop.exec();
  QObject::disconnect(activated);
  // The entry points to locals of this call and to the caller's `done`, so it must leave the list
  // before they go.
  waiters_.erase(std::remove(waiters_.begin(), waiters_.end(), &waiter), waiters_.end());
  // Asked afresh, so a condition that came true just as the time ran out still counts.
  return done();
}

void BoundedWaits::recheck() {
  for (Waiter* w : waiters_) {
    if ((*w->done)()) w->loop->quit();
  }
}

void BoundedWaits::endAll() {
  for (Waiter* w : waiters_) w->loop->quit();
}

}  // namespace pivdor
