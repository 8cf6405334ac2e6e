/*
 * Reads from the X server whether a modifier key is down, and polls that answer on a timer until
 * none is or the poll limit is reached. Callers waiting at the same time share one timer and one
 * result.
 */
#include "platform/x11/held_modifiers.h"

#include <algorithm>
#include <utility>

#include <X11/Xlib.h>

namespace pivdor {
namespace {

// Counted in polls, so that a loaded machine, whose timers run late, waits
// longer rather than gives up early.
constexpr std::chrono::milliseconds kPollInterval{20};

}  // namespace

bool ModifierKeyHeld(X11Session& session) {
  if (!session.connected()) return false;
  Display* display = session.display();
  char keys[32] = {};
  XQueryKeymap(display, keys);
  XModifierKeymap* map = XGetModifierMapping(display);
  if (map == nullptr) return false;
  bool held = false;
  const int codes = 8 * map->max_keypermod;
  for (int i = 0; i < codes && !held; ++i) {
    const unsigned code = map->modifiermap[i];
    // Code 0 marks an unused slot. The keymap has one bit per key code: code 50 is byte 6, bit 2.
    if (code != 0 && code < 256) held = (keys[code / 8] & (1 << (code % 8))) != 0;
  }
  XFreeModifiermap(map);
  return held && session.connected();
}

// The default 5000 ms gives 250 polls; a bound under 20 ms divides to 0 and is raised to 1.
ModifierRelease::ModifierRelease(std::shared_ptr<X11Session> session,
                                 std::chrono::milliseconds bound)
    : session_(std::move(session)),
      maxPolls_(
          static_cast<int>(std::max<std::chrono::milliseconds::rep>(1, bound / kPollInterval))) {
  timer_.setInterval(kPollInterval);
  QObject::connect(&timer_, &QTimer::timeout, &timer_, [this] { poll(); });
}

void ModifierRelease::whenReleased(std::function<void(bool released)> then) {
  waiting_.push_back(std::move(then));
  if (timer_.isActive()) return;
  if (!ModifierKeyHeld(*session_)) {
    // Here the callback runs before whenReleased returns.
    finish(true);
    return;
  }
  polls_ = 0;
  timer_.start();
}

void ModifierRelease::poll() {
  if (!ModifierKeyHeld(*session_)) {
    finish(true);
  } else if (++polls_ >= maxPolls_) {
    finish(false);
  }
}

void ModifierRelease::finish(bool released) {
  timer_.stop();
  // A callback may ask for the next wait.
  std::vector<std::function<void(bool)>> done = std::move(waiting_);
  // A moved-from vector has no promised content, so it is emptied before callbacks can add to it.
  waiting_.clear();
  for (const auto& then : done) then(released);
}

}  // namespace pivdor
