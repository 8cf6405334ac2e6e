/*
 * Builds the hint values and writes them as one property through Qt's X connection.
 */
#include "platform/x11/motif_hints.h"

#include <QWidget>
#include <QWindow>

#include "platform/x11/qt_xcb.h"

namespace pivdor {

MotifHints MoveAndCloseOnly() {
  MotifHints h;
  // These bits tell the window manager which of the fields below to heed; a field without its bit
  // is ignored.
  h.flags = MotifHints::kFunctions | MotifHints::kDecorations;
  // kFuncAll stays out, since with it the listed functions would be the ones removed.
  h.functions = MotifHints::kFuncMove | MotifHints::kFuncClose;
  h.decorations = MotifHints::kDecorBorder | MotifHints::kDecorTitle | MotifHints::kDecorMenu;
  return h;
}

bool WriteMotifHints(QWidget& window, const MotifHints& hints) {
  xcb_connection_t* connection = QtXcbConnection();
  QWindow* native = window.windowHandle();
  if (connection == nullptr || native == nullptr) return false;
  // Qt's own connection: the hints then follow whatever Qt wrote before.
  const xcb_atom_t atom = InternAtom(connection, "_MOTIF_WM_HINTS");
  if (atom == XCB_ATOM_NONE) return false;
  const auto items = hints.items();
  xcb_change_property(connection, XCB_PROP_MODE_REPLACE, static_cast<xcb_window_t>(native->winId()),
                      atom, atom, 32, static_cast<std::uint32_t>(items.size()), items.data());
  // xcb buffers requests, so this sends the change now.
  xcb_flush(connection);
  return true;
}

}  // namespace pivdor
