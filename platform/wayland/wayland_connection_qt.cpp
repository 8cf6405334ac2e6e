/*
 * Holds one client connection to the compositor and drives it from the Qt event loop. Socket
 * activity leads to a read, the read queues events, and dispatching runs their handlers, after
 * which the requests those handlers made are flushed. The registry handlers keep the list of
 * globals that binding searches. Waits run the same loop until their condition holds. The first
 * hard error marks the connection broken for good, and the other methods test that before they
 * touch the display.
 */
#include "platform/wayland/wayland_connection_qt.h"

#include <QAbstractEventDispatcher>

#include <algorithm>
#include <cerrno>
#include <cstdlib>

#include <wayland-client.h>

namespace pivdor {

// An unset or empty variable ends here because wl_display_connect(nullptr) would otherwise try a
// default socket name. The constructor has already asked for the registry, so by the time the
// round trip is answered the globals have arrived and bind() can be used at once.
std::unique_ptr<WaylandConnection> WaylandConnection::open(Millis timeout) {
  const char* name = std::getenv("WAYLAND_DISPLAY");
  if (name == nullptr || *name == '\0') return nullptr;
  wl_display* display = wl_display_connect(nullptr);
  if (display == nullptr) return nullptr;
  std::unique_ptr<WaylandConnection> connection(new WaylandConnection(display));
  if (!connection->roundTrip(timeout)) return nullptr;
  return connection;
}

WaylandConnection::WaylandConnection(wl_display* display) : display_(display) {
  // Static because libwayland keeps the pointer to the listener and does not copy it.
  static const wl_registry_listener kListener{&WaylandConnection::onGlobal,
                                              &WaylandConnection::onGlobalRemove};
  registry_ = wl_display_get_registry(display_);
  wl_registry_add_listener(registry_, &kListener, this);
  notifier_ = std::make_unique<QSocketNotifier>(wl_display_get_fd(display_), QSocketNotifier::Read);
  QObject::connect(notifier_.get(), &QSocketNotifier::activated, notifier_.get(),
                   [this] { readAndDispatch(); });
  // Requests made by the handlers go out before the loop sleeps.
  if (auto* dispatcher = QAbstractEventDispatcher::instance()) {
    aboutToBlock_ = QObject::connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock,
                                     notifier_.get(), [this] { flush(); });
  }
  flush();
}

WaylandConnection::~WaylandConnection() {
  QObject::disconnect(aboutToBlock_);
  notifier_.reset();
  if (registry_ != nullptr) wl_registry_destroy(registry_);
  if (display_ != nullptr) wl_display_disconnect(display_);
}

void WaylandConnection::onGlobal(void* data, wl_registry*, std::uint32_t name,
                                 const char* interface, std::uint32_t version) {
  static_cast<WaylandConnection*>(data)->globals_.push_back(Global{name, interface, version});
}

void WaylandConnection::onGlobalRemove(void* data, wl_registry*, std::uint32_t name) {
  auto& globals = static_cast<WaylandConnection*>(data)->globals_;
  globals.erase(std::remove_if(globals.begin(), globals.end(),
                               [name](const Global& g) { return g.name == name; }),
                globals.end());
}

std::uint32_t WaylandConnection::offered(const char* interfaceName) const {
  for (const Global& g : globals_) {
    if (g.interface == interfaceName) return g.version;
  }
  return 0;
}

void* WaylandConnection::bind(const wl_interface* interface, std::uint32_t minVersion,
                              std::uint32_t maxVersion, std::uint32_t* boundVersion) {
  if (!connected()) return nullptr;
  for (const Global& g : globals_) {
    // A global that is too old is skipped, not fatal. With minimum and maximum both 2, an offer of
    // 1 is passed over, and an offer of 3 is bound at 2.
    if (g.interface != interface->name || g.version < minVersion) continue;
    const std::uint32_t version = std::min(g.version, maxVersion);
    if (boundVersion != nullptr) *boundVersion = version;
    return wl_registry_bind(registry_, g.name, interface, version);
  }
  return nullptr;
}

void WaylandConnection::flush() {
  if (!connected()) return;
  // A full socket (EAGAIN) keeps the rest queued for the next flush.
  if (wl_display_flush(display_) < 0 && errno != EAGAIN) lost();
}

void WaylandConnection::dispatchPending() {
  if (!connected()) return;
  if (wl_display_dispatch_pending(display_) < 0) lost();
}

void WaylandConnection::readAndDispatch() {
  if (!connected()) return;
  // Events already queued must be handled before another read may begin.
  while (wl_display_prepare_read(display_) != 0) {
    if (wl_display_dispatch_pending(display_) < 0) return lost();
  }
  // The socket is readable: the read takes what is there and never waits.
  if (wl_display_read_events(display_) < 0) return lost();
  dispatchPending();
  flush();
}

// The flag is set before the waits end, so conditions that test connected() see the break. The
// notifier is switched off because a closed socket stays readable and would fire without pause.
void WaylandConnection::lost() {
  if (broken_) return;
  broken_ = true;
  if (notifier_) notifier_->setEnabled(false);
  waits_.endAll();
}

void WaylandConnection::recheck() { waits_.recheck(); }

// Flushing comes first, as the compositor cannot answer a request still in our buffer. Events
// already read into the queue are dispatched next, since they no longer make the socket readable
// and the wait could miss them.
bool WaylandConnection::waitUntil(const std::function<bool()>& done, Millis timeout) {
  flush();
  dispatchPending();
  if (done() || !connected()) return done();
  // Every event of ours is a chance that `done` now holds.
  return waits_.wait(done, timeout, notifier_.get());
}

bool WaylandConnection::roundTrip(Millis timeout) {
  if (!connected()) return false;
  static const wl_callback_listener kDone{
      [](void* data, wl_callback*, std::uint32_t) { *static_cast<bool*>(data) = true; }};
  bool answered = false;
  wl_callback* callback = wl_display_sync(display_);
  wl_callback_add_listener(callback, &kDone, &answered);
  const bool ok = waitUntil([&] { return answered; }, timeout);
  // After a timeout the answer may still come. Destroying the callback first keeps it from writing
  // to `answered`, which is gone once this returns.
  wl_callback_destroy(callback);
  return ok;
}

}  // namespace pivdor
