#pragma once
// The seat's selections (the primary selection, the highlighted text; and
// the clipboard) through zwlr_data_control_manager_v1, which reads them
// without the keyboard focus: each new one is told to the ledger, and the
// current one's text can be read. It does not decide whose selection is
// worth reading: the caller asks the ledger first.
#include <QString>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/event_loop.h"
#include "platform/wayland/toplevel_ledger.h"
#include "platform/wayland/wayland_connection_qt.h"

struct wl_seat;
struct zwlr_data_control_manager_v1;
struct zwlr_data_control_device_v1;
struct zwlr_data_control_offer_v1;

namespace pivdor {

class WaylandSelections {
 public:
  // nullptr when the compositor offers no data control with the primary
  // selection (version 2).
  static std::unique_ptr<WaylandSelections> bind(WaylandConnection& connection,
                                                 ToplevelLedger& ledger, wl_seat* seat);
  ~WaylandSelections();
  WaylandSelections(const WaylandSelections&) = delete;
  WaylandSelections& operator=(const WaylandSelections&) = delete;

  // The current selection's text; nothing when there is none, it is offered
  // in no text type, is larger than we take, or its program did not send it
  // all in time.
  std::optional<QString> read(SelectionKind kind, Millis timeout);

 private:
  struct Current {
    zwlr_data_control_offer_v1* offer = nullptr;
    bool seenFirst = false;  // the first is the one set before we came
  };
  WaylandSelections(WaylandConnection& connection, ToplevelLedger& ledger,
                    zwlr_data_control_manager_v1* manager, zwlr_data_control_device_v1* device);
  Current& current(SelectionKind kind) {
    return kind == SelectionKind::Primary ? primary_ : clipboard_;
  }
  void replace(SelectionKind kind, zwlr_data_control_offer_v1* offer);
  void dropOffer(zwlr_data_control_offer_v1* offer);
  static void onDataOffer(void* data, zwlr_data_control_device_v1* device,
                          zwlr_data_control_offer_v1* offer);
  static void onSelection(void* data, zwlr_data_control_device_v1* device,
                          zwlr_data_control_offer_v1* offer);
  static void onPrimarySelection(void* data, zwlr_data_control_device_v1* device,
                                 zwlr_data_control_offer_v1* offer);
  static void onFinished(void* data, zwlr_data_control_device_v1* device);
  static void onOffer(void* data, zwlr_data_control_offer_v1* offer, const char* mimeType);

  WaylandConnection& connection_;
  ToplevelLedger& ledger_;
  zwlr_data_control_manager_v1* manager_;
  zwlr_data_control_device_v1* device_;
  std::map<zwlr_data_control_offer_v1*, std::vector<std::string>> types_;
  Current primary_;
  Current clipboard_;
};

}  // namespace pivdor
