/*
 * Keeps the ledger in step with the compositor's toplevel events, and asks for one toplevel to be
 * activated. A toplevel announced by the manager gets a heap record whose address is the data of
 * its handle's listener. The app id and state events only write into that record; the done event
 * then passes both to the ledger together. Activation sends its request and watches the ledger, so
 * its result arrives by the same events.
 */
#include "platform/wayland/wayland_toplevels_qt.h"

#include <wayland-client.h>

#include "wlr-foreign-toplevel-management-unstable-v1-client-protocol.h"

namespace pivdor {
namespace {

// Fills the slots of events we do not use: libwayland aborts the program when an event arrives for
// a null slot.
template <typename... Args>
void Ignore(void*, zwlr_foreign_toplevel_handle_v1*, Args...) {}

}  // namespace

std::unique_ptr<WaylandToplevels> WaylandToplevels::bind(WaylandConnection& connection,
                                                         ToplevelLedger& ledger) {
  // Version 3 adds only the parent event, which we do not need.
  auto* manager = static_cast<zwlr_foreign_toplevel_manager_v1*>(
      connection.bind(&zwlr_foreign_toplevel_manager_v1_interface, 1, 3));
  if (manager == nullptr) return nullptr;
  // The constructor is private, so std::make_unique cannot call it.
  return std::unique_ptr<WaylandToplevels>(new WaylandToplevels(connection, ledger, manager));
}

WaylandToplevels::WaylandToplevels(WaylandConnection& connection, ToplevelLedger& ledger,
                                   zwlr_foreign_toplevel_manager_v1* manager)
    : connection_(connection), ledger_(ledger), manager_(manager) {
  // Static because libwayland keeps the pointer to the listener, not a copy of it.
  static const zwlr_foreign_toplevel_manager_v1_listener kListener{&WaylandToplevels::onToplevel,
                                                                   &WaylandToplevels::onFinished};
  zwlr_foreign_toplevel_manager_v1_add_listener(manager_, &kListener, this);
}

WaylandToplevels::~WaylandToplevels() {
  // Handles go while their records still exist; the map frees the records after this body.
  for (auto& [id, toplevel] : toplevels_) zwlr_foreign_toplevel_handle_v1_destroy(toplevel->handle);
  // Null once onFinished has run, which already destroyed the proxy.
  if (manager_ != nullptr) zwlr_foreign_toplevel_manager_v1_stop(manager_);
  // The compositor ends the manager with "finished"; ours goes now.
  if (manager_ != nullptr) wl_proxy_destroy(reinterpret_cast<wl_proxy*>(manager_));
  connection_.flush();
}

void WaylandToplevels::onToplevel(void* data, zwlr_foreign_toplevel_manager_v1*,
                                  zwlr_foreign_toplevel_handle_v1* handle) {
  static const zwlr_foreign_toplevel_handle_v1_listener kListener{
      Ignore<const char*>,  // title
      &WaylandToplevels::onAppId,
      Ignore<wl_output*>,  // output_enter
      Ignore<wl_output*>,  // output_leave
      &WaylandToplevels::onState,
      &WaylandToplevels::onDone,
      &WaylandToplevels::onClosed,
      Ignore<zwlr_foreign_toplevel_handle_v1*>,  // parent
  };
  auto* self = static_cast<WaylandToplevels*>(data);
  // Ids count up from 1 and are not reused, so the id of a closed toplevel finds nothing in the
  // map. The record lives on the heap because the listener holds its address.
  auto toplevel = std::make_unique<Toplevel>(Toplevel{self, self->nextId_++, handle, {}, false});
  zwlr_foreign_toplevel_handle_v1_add_listener(handle, &kListener, toplevel.get());
  self->toplevels_.emplace(toplevel->id, std::move(toplevel));
}

void WaylandToplevels::onFinished(void* data, zwlr_foreign_toplevel_manager_v1* manager) {
  auto* self = static_cast<WaylandToplevels*>(data);
  wl_proxy_destroy(reinterpret_cast<wl_proxy*>(manager));
  self->manager_ = nullptr;
}

void WaylandToplevels::onAppId(void* data, zwlr_foreign_toplevel_handle_v1*, const char* appId) {
  // Copied, since the string lasts only as long as the event's dispatch.
  static_cast<Toplevel*>(data)->appId = appId != nullptr ? appId : "";
}

void WaylandToplevels::onState(void* data, zwlr_foreign_toplevel_handle_v1*, wl_array* states) {
  auto* toplevel = static_cast<Toplevel*>(data);
  // Each event carries the whole set of states, so a missing "activated" means no longer active.
  toplevel->activated = false;
  const auto* state = static_cast<const std::uint32_t*>(states->data);
  for (std::size_t i = 0; i < states->size / sizeof(std::uint32_t); ++i) {
    if (state[i] == ZWLR_FOREIGN_TOPLEVEL_HANDLE_V1_STATE_ACTIVATED) toplevel->activated = true;
  }
}

void WaylandToplevels::onDone(void* data, zwlr_foreign_toplevel_handle_v1*) {
  auto* toplevel = static_cast<Toplevel*>(data);
  toplevel->owner->ledger_.update(toplevel->id, toplevel->appId, toplevel->activated);
}

void WaylandToplevels::onClosed(void* data, zwlr_foreign_toplevel_handle_v1* handle) {
  auto* toplevel = static_cast<Toplevel*>(data);
  WaylandToplevels* self = toplevel->owner;
  const ToplevelLedger::Id id = toplevel->id;
  // Owner and id were copied out above because the erase below frees the record holding them.
  self->ledger_.closed(id);
  zwlr_foreign_toplevel_handle_v1_destroy(handle);
  self->toplevels_.erase(id);  // `toplevel` goes with it
}

bool WaylandToplevels::activate(ToplevelLedger::Id id, wl_seat* seat, Millis timeout) {
  const auto it = toplevels_.find(id);
  if (it == toplevels_.end() || seat == nullptr || !connection_.connected()) return false;
  if (ledger_.active() == id) return true;
  zwlr_foreign_toplevel_handle_v1_activate(it->second->handle, seat);
  // The iterator is not used from here on: a close event handled during the wait may erase its
  // entry.
  return connection_.waitUntil([&] { return ledger_.active() == id; }, timeout);
}

}  // namespace pivdor
