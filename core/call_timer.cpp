/*
 * Runs the tick handler once a second; a zero id_ means stopped.
 */
#include "core/call_timer.h"

namespace pivdor {

void CallTimer::start() {
  if (id_ != 0) return;
  id_ = loop_.startTimer(Millis(1000), [this] {
    if (tick_) tick_();
  });
}

void CallTimer::stop() {
  if (id_ == 0) return;
  loop_.stopTimer(id_);
  id_ = 0;
}

}  // namespace pivdor
