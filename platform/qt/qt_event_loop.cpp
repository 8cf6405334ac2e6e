#include "platform/qt/qt_event_loop.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QMetaObject>
#include <QTimer>
#include <algorithm>
#include <limits>
#include <utility>

namespace pivdor {
namespace {

// A QTimer counts milliseconds in an int: a longer span would wrap round to
// a short or negative one. Longer delays are split before they get here
// (OneShotTimers); this only keeps a stray one from firing early.
int TimerSpan(Millis span) {
  return static_cast<int>(
      std::clamp<Millis::rep>(span.count(), 0, std::numeric_limits<int>::max()));
}

}  // namespace

QtEventLoop::QtEventLoop() : context_(std::make_unique<QObject>()) {
  clock_.start();
  if (auto* app = QCoreApplication::instance()) {
    QObject::connect(app, &QCoreApplication::aboutToQuit, context_.get(),
                     [this] { beginShutdown(); });
  }
}

QtEventLoop::~QtEventLoop() = default;

WaitEnd QtEventLoop::wait(Millis duration) {
  if (shuttingDown_) return WaitEnd::Shutdown;
  QEventLoop loop;
  QTimer timer;
  timer.setTimerType(Qt::PreciseTimer);
  timer.setSingleShot(true);
  QObject::connect(&timer, &QTimer::timeout, &loop, &QEventLoop::quit);
  timer.start(TimerSpan(duration));
  running_.push_back(&loop);
  loop.exec();
  running_.erase(std::find(running_.begin(), running_.end(), &loop));
  // A loop that ended before its time without our shutdown was ended by the
  // application quitting (QCoreApplication::exit ends every nested loop).
  if (timer.isActive() && !shuttingDown_) shuttingDown_ = true;
  return shuttingDown_ ? WaitEnd::Shutdown : WaitEnd::Elapsed;
}

void QtEventLoop::beginShutdown() {
  shuttingDown_ = true;
  // The inner loops return first; each outer one then finds its quit pending.
  for (QEventLoop* loop : running_) loop->quit();
}

void QtEventLoop::post(std::function<void()> task) {
  QMetaObject::invokeMethod(context_.get(), std::move(task), Qt::QueuedConnection);
}

TimerId QtEventLoop::startTimer(Millis interval, std::function<void()> tick) {
  auto* timer = new QTimer(context_.get());
  // A coarse timer drifts by up to 5 % at second intervals; the call timer counts seconds.
  timer->setTimerType(Qt::PreciseTimer);
  QObject::connect(timer, &QTimer::timeout, timer, std::move(tick));
  timer->start(TimerSpan(interval));
  const TimerId id = nextTimer_++;
  timers_[id] = timer;
  return id;
}

void QtEventLoop::stopTimer(TimerId id) {
  const auto found = timers_.find(id);
  if (found == timers_.end()) return;
  found->second->stop();
  // Later, not now: the tick that stops its own timer is still running.
  found->second->deleteLater();
  timers_.erase(found);
}

Millis QtEventLoop::now() const { return Millis(clock_.elapsed()); }

}  // namespace pivdor
