#pragma once
// Capture on a compositor that lists its toplevels to us and lets us read
// the selections without the focus (wlroots: sway and the like), whether our
// windows run on XWayland or on Wayland. The previous toplevel (the last
// active one not ours) is activated and the primary selection is read; it
// is taken only when it arrived while that toplevel was active, so that the
// text of a third program, or an older one, is never dialled. For the whole
// line its caret's line is selected first (Home, Shift+End) on a virtual
// keyboard, where the compositor offers one; End (or Home, for the timer
// bar's paste) is pressed last. Terminal emulators get no keys: their
// highlight is taken as it stands.
//
// What is dialled is, in this order: the line the keys selected; what the
// user highlighted in that program; nothing. Text taken is put on the
// clipboard, where the copy keystrokes would have left it.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/keystrokes.h"
#include "platform/wayland/toplevel_ledger.h"
#include "platform/wayland/wayland_connection_qt.h"
#include "platform/wayland/wayland_keys_qt.h"
#include "platform/wayland/wayland_selections_qt.h"
#include "platform/wayland/wayland_toplevels_qt.h"

struct wl_seat;

namespace pivdor {

class WaylandCapture : public CaptureService {
 public:
  // nullptr unless $WAYLAND_DISPLAY names a compositor that offers both the
  // toplevel list and data control with the primary selection. `ownAppIds`:
  // the app ids our windows carry.
  static std::unique_ptr<WaylandCapture> open(std::vector<std::string> ownAppIds);
  ~WaylandCapture() override;
  WaylandCapture(const WaylandCapture&) = delete;
  WaylandCapture& operator=(const WaylandCapture&) = delete;

  std::string capture(Mode mode, CaretTo caret) override;
  // The compositor gives the keys of our virtual keyboard the modifiers we
  // send with them, not those the user still holds on theirs (each keyboard
  // has its own): a shortcut's held Ctrl or Alt cannot reach the other
  // program with our keys, and there is nothing to wait for.
  void whenModifiersReleased(std::function<void(bool released)> then) override { then(true); }
  // Makes the previous toplevel (where the user was before us) active
  // again, as Alt+Tab would; false when there is none or it did not become
  // active.
  bool activatePrevious();
  // False once the compositor went away: capture then gives nothing.
  bool connected() const { return connection_->connected(); }
  bool selectsByKeys() const { return keys_ != nullptr; }

 private:
  WaylandCapture(std::unique_ptr<WaylandConnection> connection, wl_seat* seat,
                 std::vector<std::string> ownAppIds);
  std::optional<QString> readFrom(ToplevelLedger::Id target,
                                  std::optional<unsigned long> changesBefore);

  std::unique_ptr<WaylandConnection> connection_;
  wl_seat* seat_;
  ToplevelLedger ledger_;
  std::unique_ptr<WaylandToplevels> toplevels_;
  std::unique_ptr<WaylandSelections> selections_;
  std::unique_ptr<WaylandKeys> keys_;
};

// The app ids our own windows carry: on XWayland the X class and instance
// Qt gives them, on Wayland the app id.
std::vector<std::string> OwnAppIds();

}  // namespace pivdor
