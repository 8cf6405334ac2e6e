#include "platform/x11/motif_hints.h"

#include <QGuiApplication>
#include <QWidget>
#include <QWindow>

#include <cstdlib>

#include <xcb/xcb.h>

namespace pivdor {

MotifHints MoveAndCloseOnly() {
  MotifHints h;
  h.flags = MotifHints::kFunctions | MotifHints::kDecorations;
  h.functions = MotifHints::kFuncMove | MotifHints::kFuncClose;
  h.decorations = MotifHints::kDecorBorder | MotifHints::kDecorTitle | MotifHints::kDecorMenu;
  return h;
}

bool WriteMotifHints(QWidget& window, const MotifHints& hints) {
  auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
  xcb_connection_t* connection = x11 != nullptr ? x11->connection() : nullptr;
  QWindow* native = window.windowHandle();
  if (connection == nullptr || native == nullptr) return false;
  // Qt's own connection: the hints then follow whatever Qt wrote before.
  static constexpr char kName[] = "_MOTIF_WM_HINTS";
  xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
      connection, xcb_intern_atom(connection, 0, sizeof kName - 1, kName), nullptr);
  if (reply == nullptr) return false;
  const xcb_atom_t atom = reply->atom;
  std::free(reply);
  const auto items = hints.items();
  xcb_change_property(connection, XCB_PROP_MODE_REPLACE, static_cast<xcb_window_t>(native->winId()),
                      atom, atom, 32, static_cast<std::uint32_t>(items.size()), items.data());
  xcb_flush(connection);
  return true;
}

}  // namespace pivdor
