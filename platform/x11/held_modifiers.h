#pragma once
// Whether the user still holds a modifier key, and a wait until none is
// held. A key shortcut that starts a capture is still down when the capture
// begins: keys sent then would reach the other program with its Ctrl, Alt or
// Shift, and select or move something else than the line.
//
// The wait polls from the event loop: X reports key releases only to the
// window with the focus, which is not ours.
#include <QTimer>

#include <chrono>
#include <functional>
#include <memory>
#include <vector>

#include "platform/x11/x11_session.h"

namespace pivdor {

// A key the server maps to a modifier (Shift, Lock, Control, Mod1-Mod5) is
// down now, as the server's key state has it (XTest's keys included). False
// when the connection is gone.
bool ModifierKeyHeld(X11Session& session);

class ModifierRelease {
 public:
  // About five seconds: no one holds a shortcut's keys that long on purpose,
  // and a key reported stuck must not keep the request alive for ever.
  static constexpr std::chrono::milliseconds kBound{5000};

  explicit ModifierRelease(std::shared_ptr<X11Session> session,
                           std::chrono::milliseconds bound = kBound);

  // `then(true)` once no modifier key is held (at once when none is), or
  // `then(false)` when they are still held after the bound. Requests made
  // while a wait runs join it.
  void whenReleased(std::function<void(bool released)> then);

 private:
  void poll();
  void finish(bool released);

  std::shared_ptr<X11Session> session_;
  QTimer timer_;
  int maxPolls_;
  int polls_ = 0;
  std::vector<std::function<void(bool)>> waiting_;
};

}  // namespace pivdor
