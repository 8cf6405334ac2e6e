#pragma once
// Our own connection to the Wayland compositor, beside the one Qt may hold:
// its events read in the Qt event loop (the socket on a QSocketNotifier),
// its globals, and bounded waits for an answer. It binds nothing by itself
// and knows no protocol beyond the registry (wayland_*_qt.h do).
//
// A compositor that goes away breaks the connection: every wait then ends at
// once, `connected()` turns false and the services built on it do nothing
// more; the program goes on.
#include <QSocketNotifier>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/event_loop.h"
#include "platform/qt/bounded_waits.h"

struct wl_display;
struct wl_registry;
struct wl_interface;

namespace pivdor {

class WaylandConnection {
 public:
  // A connection to the compositor $WAYLAND_DISPLAY names, its globals
  // known; nullptr when there is none or it does not answer in time.
  static std::unique_ptr<WaylandConnection> open(Millis timeout);
  ~WaylandConnection();
  WaylandConnection(const WaylandConnection&) = delete;
  WaylandConnection& operator=(const WaylandConnection&) = delete;

  wl_display* display() const { return display_; }
  bool connected() const { return display_ != nullptr && !broken_; }

  // The version the compositor offers of a global interface; 0 when none.
  std::uint32_t offered(const char* interfaceName) const;
  // Binds the first global of `interface` at the lower of its offered
  // version and `maxVersion`; nullptr when it is not offered (or is older
  // than `minVersion`). The caller owns the proxy.
  void* bind(const wl_interface* interface, std::uint32_t minVersion, std::uint32_t maxVersion,
             std::uint32_t* boundVersion = nullptr);

  // Sends what is queued.
  void flush();
  // Runs the Qt event loop until `done` holds, the connection breaks or
  // `timeout` passes; our events are handled meanwhile. Returns `done()`.
  bool waitUntil(const std::function<bool()>& done, Millis timeout);
  // Waits until the compositor has handled every request sent so far and
  // sent its answers; false when it did not in time.
  bool roundTrip(Millis timeout);

  // Ends the waits whose condition now holds; for conditions that change
  // on events other than ours (a pipe read).
  void recheck();

 private:
  struct Global {
    std::uint32_t name;
    std::string interface;
    std::uint32_t version;
  };
  explicit WaylandConnection(wl_display* display);
  void readAndDispatch();
  void dispatchPending();
  void lost();
  static void onGlobal(void* data, wl_registry* registry, std::uint32_t name, const char* interface,
                       std::uint32_t version);
  static void onGlobalRemove(void* data, wl_registry* registry, std::uint32_t name);

  wl_display* display_ = nullptr;
  wl_registry* registry_ = nullptr;
  bool broken_ = false;
  std::vector<Global> globals_;
  std::unique_ptr<QSocketNotifier> notifier_;
  QMetaObject::Connection aboutToBlock_;
  BoundedWaits waits_;
};

}  // namespace pivdor
