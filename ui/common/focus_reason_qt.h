#pragma once
// Focus that comes from opening a menu or a popup, or from the window
// becoming active again, is not the user moving it between controls: the
// windows tell their models only of the moves the user made.
#include <Qt>

namespace pivdor {

inline bool FocusMovedByUser(Qt::FocusReason reason) {
  return reason != Qt::PopupFocusReason && reason != Qt::MenuBarFocusReason &&
         reason != Qt::ActiveWindowFocusReason;
}

}  // namespace pivdor
