#pragma once
// Keys for the program the user worked in, on a virtual keyboard of ours
// (zwp_virtual_keyboard_manager_v1): the compositor hands them to the
// toplevel with the keyboard focus as if typed. Only the few keys a capture
// needs, on a US keymap made with xkbcommon. The compositor hands a client
// the keymap of the keyboard that typed last, so the user's own layout is
// back with their next key.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/wayland/wayland_connection_qt.h"

struct wl_seat;
struct zwp_virtual_keyboard_manager_v1;
struct zwp_virtual_keyboard_v1;

namespace pivdor {

class WaylandKeys {
 public:
  enum class Key { Home, End, ShiftEnd };

  // nullptr when the compositor offers no virtual keyboard, or no keymap
  // could be made.
  static std::unique_ptr<WaylandKeys> bind(WaylandConnection& connection, wl_seat* seat);
  ~WaylandKeys();
  WaylandKeys(const WaylandKeys&) = delete;
  WaylandKeys& operator=(const WaylandKeys&) = delete;

  // Presses and releases the keys in order and returns once the compositor
  // has taken them; false when it did not in time, or the connection is
  // gone.
  bool press(const std::vector<Key>& keys);

 private:
  WaylandKeys(WaylandConnection& connection, wl_seat* seat,
              zwp_virtual_keyboard_manager_v1* manager);
  bool makeKeyboard();
  void key(std::uint32_t code, bool down);
  void modifiers(std::uint32_t depressed);

  WaylandConnection& connection_;
  wl_seat* seat_;
  zwp_virtual_keyboard_manager_v1* manager_;
  zwp_virtual_keyboard_v1* keyboard_ = nullptr;
  std::uint32_t shiftMask_ = 0;
};

}  // namespace pivdor
