#include "platform/wayland/wayland_keys_qt.h"

#include <linux/input-event-codes.h>
#include <sys/mman.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <string>

#include <wayland-client.h>
#include <xkbcommon/xkbcommon.h>

#include "virtual-keyboard-unstable-v1-client-protocol.h"

namespace pivdor {
namespace {

// The keymap as text, made by xkbcommon from the standard rules; empty on
// failure. The names are fixed, never the user's XKB_DEFAULT_* settings: the
// keys we press must be where the keymap says.
struct Keymap {
  std::string text;
  std::uint32_t shiftMask = 0;
};

Keymap MakeKeymap() {
  Keymap made;
  xkb_context* context = xkb_context_new(XKB_CONTEXT_NO_ENVIRONMENT_NAMES);
  if (context == nullptr) return made;
  const xkb_rule_names names{"evdev", "pc105", "us", "", ""};
  xkb_keymap* keymap = xkb_keymap_new_from_names(context, &names, XKB_KEYMAP_COMPILE_NO_FLAGS);
  if (keymap != nullptr) {
    if (char* text = xkb_keymap_get_as_string(keymap, XKB_KEYMAP_FORMAT_TEXT_V1)) {
      made.text = text;
      free(text);  // NOLINT(cppcoreguidelines-no-malloc): xkbcommon's allocation
    }
    const xkb_mod_index_t shift = xkb_keymap_mod_get_index(keymap, XKB_MOD_NAME_SHIFT);
    if (shift != XKB_MOD_INVALID) made.shiftMask = 1U << shift;
    xkb_keymap_unref(keymap);
  }
  xkb_context_unref(context);
  return made;
}

constexpr Millis kTakenTimeout{1000};

std::uint32_t NowMillis() {
  using namespace std::chrono;
  return static_cast<std::uint32_t>(
      duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

}  // namespace

std::unique_ptr<WaylandKeys> WaylandKeys::bind(WaylandConnection& connection, wl_seat* seat) {
  if (seat == nullptr) return nullptr;
  auto* manager = static_cast<zwp_virtual_keyboard_manager_v1*>(
      connection.bind(&zwp_virtual_keyboard_manager_v1_interface, 1, 1));
  if (manager == nullptr) return nullptr;
  std::unique_ptr<WaylandKeys> keys(new WaylandKeys(connection, seat, manager));
  if (!keys->makeKeyboard()) return nullptr;
  return keys;
}

WaylandKeys::WaylandKeys(WaylandConnection& connection, wl_seat* seat,
                         zwp_virtual_keyboard_manager_v1* manager)
    : connection_(connection), seat_(seat), manager_(manager) {}

WaylandKeys::~WaylandKeys() {
  if (keyboard_ != nullptr) zwp_virtual_keyboard_v1_destroy(keyboard_);
  // The manager has no destructor request: ours is only forgotten.
  wl_proxy_destroy(reinterpret_cast<wl_proxy*>(manager_));
  connection_.flush();
}

bool WaylandKeys::makeKeyboard() {
  const Keymap keymap = MakeKeymap();
  // The compositor maps the keymap from a memory file of ours, never from
  // one in a folder another program could change.
  const int fd = keymap.text.empty() ? -1 : memfd_create("pivdor-keymap", MFD_CLOEXEC);
  const std::size_t size = keymap.text.size() + 1;  // with its terminating zero
  if (fd < 0 || write(fd, keymap.text.c_str(), size) != static_cast<ssize_t>(size)) {
    if (fd >= 0) close(fd);
    return false;
  }
  shiftMask_ = keymap.shiftMask;
  keyboard_ = zwp_virtual_keyboard_manager_v1_create_virtual_keyboard(manager_, seat_);
  zwp_virtual_keyboard_v1_keymap(keyboard_, WL_KEYBOARD_KEYMAP_FORMAT_XKB_V1, fd,
                                 static_cast<std::uint32_t>(size));
  close(fd);
  return true;
}

void WaylandKeys::key(std::uint32_t code, bool down) {
  zwp_virtual_keyboard_v1_key(
      keyboard_, NowMillis(), code,
      down ? WL_KEYBOARD_KEY_STATE_PRESSED : WL_KEYBOARD_KEY_STATE_RELEASED);
}

void WaylandKeys::modifiers(std::uint32_t depressed) {
  zwp_virtual_keyboard_v1_modifiers(keyboard_, depressed, 0, 0, 0);
}

bool WaylandKeys::press(const std::vector<Key>& keys) {
  if (!connection_.connected()) return false;
  for (Key k : keys) {
    const bool shifted = k == Key::ShiftEnd;
    if (shifted) {
      key(KEY_LEFTSHIFT, true);
      modifiers(shiftMask_);
    }
    const std::uint32_t code = k == Key::Home ? KEY_HOME : KEY_END;
    key(code, true);
    key(code, false);
    if (shifted) {
      key(KEY_LEFTSHIFT, false);
      modifiers(0);
    }
  }
  // Handed on to the focused program once the compositor has taken them.
  return connection_.roundTrip(kTakenTimeout);
}

}  // namespace pivdor
