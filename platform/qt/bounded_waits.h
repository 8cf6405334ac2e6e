#pragma once
// The waits of a connection to a display server (X11, Wayland): a capture
// asks the server something and waits for the answer. A wait runs the event
// loop until its condition holds, its time is up, or the connection ends.

#include <QSocketNotifier>

#include <functional>
#include <vector>

#include "core/event_loop.h"

class QEventLoop;

namespace pivdor {

class BoundedWaits {
 public:
  // Runs the event loop until `done` holds or `timeout` passes, or endAll();
  // what `done` says then. With `activity`, each time it fires is also a
  // chance that `done` now holds.
  bool wait(const std::function<bool()>& done, Millis timeout, QSocketNotifier* activity = nullptr);
  // After events were handled: the waits whose condition holds end.
  void recheck();
  // The connection is gone: every wait ends.
  void endAll();

 private:
  struct Waiter {
    const std::function<bool()>* done;
    QEventLoop* loop;
  };
  std::vector<Waiter*> waiters_;
};

}  // namespace pivdor
