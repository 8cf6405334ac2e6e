/*
 * Gives access to Qt's own X connection and looks up atoms on it; the connection belongs to Qt and
 * must not be closed by callers.
 */
#include "platform/x11/qt_xcb.h"

#include <QGuiApplication>

#include <cstdlib>
#include <string>

namespace pivdor {

xcb_connection_t* QtXcbConnection() {
  auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
  return x11 != nullptr ? x11->connection() : nullptr;
}

xcb_atom_t InternAtom(xcb_connection_t* connection, const char* name) {
  const auto length = static_cast<std::uint16_t>(std::char_traits<char>::length(name));
  // Waits for the server's answer; the 0 has it create an unknown name.
  xcb_intern_atom_reply_t* reply =
      xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 0, length, name), nullptr);
  if (reply == nullptr) return XCB_ATOM_NONE;
  const xcb_atom_t atom = reply->atom;
  std::free(reply);
  return atom;
}

}  // namespace pivdor
