#pragma once
// The desktop's toplevels as the compositor lists them to taskbars
// (zwlr_foreign_toplevel_manager_v1): their app ids and which is active go
// into the ledger; a toplevel can be asked to become active.
#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "core/event_loop.h"
#include "platform/wayland/toplevel_ledger.h"
#include "platform/wayland/wayland_connection_qt.h"

struct wl_seat;
struct wl_array;
struct zwlr_foreign_toplevel_manager_v1;
struct zwlr_foreign_toplevel_handle_v1;

namespace pivdor {

class WaylandToplevels {
 public:
  // nullptr when the compositor does not offer the protocol.
  static std::unique_ptr<WaylandToplevels> bind(WaylandConnection& connection,
                                                ToplevelLedger& ledger);
  ~WaylandToplevels();
  WaylandToplevels(const WaylandToplevels&) = delete;
  WaylandToplevels& operator=(const WaylandToplevels&) = delete;

  // Asks the compositor to make the toplevel active on `seat` and waits until
  // it says it is; false when it did not become so in time.
  bool activate(ToplevelLedger::Id id, wl_seat* seat, Millis timeout);

 private:
  struct Toplevel {
    WaylandToplevels* owner;
    ToplevelLedger::Id id;
    zwlr_foreign_toplevel_handle_v1* handle;
    std::string appId;
    bool activated = false;
  };
  WaylandToplevels(WaylandConnection& connection, ToplevelLedger& ledger,
                   zwlr_foreign_toplevel_manager_v1* manager);
  static void onToplevel(void* data, zwlr_foreign_toplevel_manager_v1* manager,
                         zwlr_foreign_toplevel_handle_v1* handle);
  static void onFinished(void* data, zwlr_foreign_toplevel_manager_v1* manager);
  static void onAppId(void* data, zwlr_foreign_toplevel_handle_v1* handle, const char* appId);
  static void onState(void* data, zwlr_foreign_toplevel_handle_v1* handle, wl_array* states);
  static void onDone(void* data, zwlr_foreign_toplevel_handle_v1* handle);
  static void onClosed(void* data, zwlr_foreign_toplevel_handle_v1* handle);

  WaylandConnection& connection_;
  ToplevelLedger& ledger_;
  zwlr_foreign_toplevel_manager_v1* manager_;
  std::map<ToplevelLedger::Id, std::unique_ptr<Toplevel>> toplevels_;
  ToplevelLedger::Id nextId_ = 1;
};

}  // namespace pivdor
