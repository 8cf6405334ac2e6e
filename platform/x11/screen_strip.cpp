#include "platform/x11/screen_strip.h"

#include <QScreen>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/x11/qt_xcb.h"
#include "platform/x11/x11_session.h"

namespace pivdor {
namespace {

// Indices in the order the property is sent: the array goes out as it stands, and its first four
// entries double as the shorter property.
enum Strip : std::size_t {
  kLeft,
  kRight,
  kTop,
  kBottom,
  kLeftStartY,
  kLeftEndY,
  kRightStartY,
  kRightEndY,
  kTopStartX,
  kTopEndX,
  kBottomStartX,
  kBottomEndX
};

// A null xcb marks the whole value as unusable; the two window ids count only when it is set.
struct Connection {
  xcb_connection_t* xcb = nullptr;
  xcb_window_t window = 0;
  xcb_window_t root = 0;
};

// Qt's own connection, so that our properties and Qt's are written in order.
Connection ConnectionOf(QWidget& widget) {
  xcb_connection_t* xcb = QtXcbConnection();
  QWindow* native = widget.windowHandle();
  if (xcb == nullptr || native == nullptr) return {};
  const xcb_setup_t* setup = xcb_get_setup(xcb);
  const xcb_screen_t* screen = xcb_setup_roots_iterator(setup).data;
  if (screen == nullptr) return {};
  return {xcb, static_cast<xcb_window_t>(native->winId()), screen->root};
}

// Each number is scaled and rounded by itself: at ratio 2, 1280 by 22 becomes 2560 by 44.
QRect DevicePixels(const QRect& logical, qreal ratio) {
  return QRect(qRound(logical.x() * ratio), qRound(logical.y() * ratio),
               qRound(logical.width() * ratio), qRound(logical.height() * ratio));
}

// Out of task bars and pagers. On a mapped window the window manager owns
// _NET_WM_STATE and is asked; before the map the toolkit merges what it
// finds there with its own states (above, modal).
void SkipTaskbarAndPager(const Connection& c, bool mapped) {
  const xcb_atom_t state = InternAtom(c.xcb, "_NET_WM_STATE");
  const xcb_atom_t skip[] = {InternAtom(c.xcb, "_NET_WM_STATE_SKIP_TASKBAR"),
                             InternAtom(c.xcb, "_NET_WM_STATE_SKIP_PAGER")};
  if (!mapped) {
    xcb_get_property_reply_t* reply = xcb_get_property_reply(
        c.xcb, xcb_get_property(c.xcb, 0, c.window, state, XCB_ATOM_ATOM, 0, 64), nullptr);
    bool present[2] = {false, false};
    // A property that does not exist is answered with format 0, so both atoms then count as
    // absent.
    if (reply != nullptr && reply->format == 32) {
      const auto* atoms = static_cast<const xcb_atom_t*>(xcb_get_property_value(reply));
      // The length is in bytes, four to an atom: 12 bytes are three atoms.
      const int count = xcb_get_property_value_length(reply) / 4;
      for (int i = 0; i < count; ++i) {
        for (int k = 0; k < 2; ++k) present[k] = present[k] || atoms[i] == skip[k];
      }
    }
    std::free(reply);
    for (int k = 0; k < 2; ++k) {
      if (!present[k]) {
        // Appending keeps the states already there, and adding just the absent ones keeps repeated
        // calls from piling up duplicates.
        xcb_change_property(c.xcb, XCB_PROP_MODE_APPEND, c.window, state, XCB_ATOM_ATOM, 32, 1,
                            &skip[k]);
      }
    }
    return;
  }
  xcb_client_message_event_t event{};
  event.response_type = XCB_CLIENT_MESSAGE;
  event.format = 32;
  event.window = c.window;
  event.type = state;
  event.data.data32[0] = 1;  // add
  event.data.data32[1] = skip[0];
  event.data.data32[2] = skip[1];
  event.data.data32[3] = 1;  // from an application
  xcb_send_event(c.xcb, 0, c.root,
                 XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                 reinterpret_cast<const char*>(&event));
}

// The window manager's name, from its check window; empty without one.
std::string WindowManagerName(const Connection& c) {
  const auto windowProperty = [&](xcb_window_t on, xcb_atom_t property, xcb_atom_t type) {
    std::string value;
    xcb_get_property_reply_t* reply = xcb_get_property_reply(
        c.xcb, xcb_get_property(c.xcb, 0, on, property, type, 0, 64), nullptr);
    if (reply != nullptr && reply->type == type) {
      value.assign(static_cast<const char*>(xcb_get_property_value(reply)),
                   static_cast<std::size_t>(xcb_get_property_value_length(reply)));
    }
    std::free(reply);
    return value;
  };
  const std::string check =
      windowProperty(c.root, InternAtom(c.xcb, "_NET_SUPPORTING_WM_CHECK"), XCB_ATOM_WINDOW);
  if (check.size() != sizeof(xcb_window_t)) return {};
  xcb_window_t manager = 0;
  std::memcpy(&manager, check.data(), sizeof manager);
  return windowProperty(manager, InternAtom(c.xcb, "_NET_WM_NAME"),
                        InternAtom(c.xcb, "UTF8_STRING"));
}

// Before the map: a window manager reads the type once, when it manages the
// window. Qt writes the type again whenever the window's flags change, from
// the window's property, so that the dock stays a dock. Under mutter alone:
// kwin, which also keeps a normal window out of its own strip, does not give
// a dock the keyboard when the toolkit asks for it.
void DockUnderMutter(const Connection& c, QWindow& native) {
  if (!InsideWaylandSession()) return;
  const std::string manager = WindowManagerName(c);
  if (manager != "GNOME Shell" && manager.rfind("Mutter", 0) != 0) return;
  constexpr int kQtDockType = 0x000004;  // the xcb plug-in's own value
  native.setProperty("_q_xcb_wm_window_type", kQtDockType);
  const xcb_atom_t types[] = {InternAtom(c.xcb, "_NET_WM_WINDOW_TYPE_DOCK"),
                              InternAtom(c.xcb, "_KDE_NET_WM_WINDOW_TYPE_OVERRIDE"),
                              InternAtom(c.xcb, "_NET_WM_WINDOW_TYPE_NORMAL")};
  xcb_change_property(c.xcb, XCB_PROP_MODE_REPLACE, c.window,
                      InternAtom(c.xcb, "_NET_WM_WINDOW_TYPE"), XCB_ATOM_ATOM, 32, 3, types);
}

}  // namespace

StripValues StripFor(const QRect& bar, const QRect& root) {
  StripValues v{};
  const auto startX = static_cast<std::uint32_t>(std::max(bar.left(), 0));
  // The end is inclusive, and clamping comes before the cast so that a negative number cannot
  // wrap: left -10 and width 100 give 0 to 89.
  const auto endX = static_cast<std::uint32_t>(std::max(bar.left() + bar.width() - 1, 0));
  if (bar.center().y() < root.center().y()) {
    v[kTop] = static_cast<std::uint32_t>(std::max(bar.top() + bar.height() - root.top(), 0));
    v[kTopStartX] = startX;
    v[kTopEndX] = endX;
  } else {
    // Depth is counted from the root's edge: a bar at y 1000 on a root 1024 high reserves 24 rows,
    // whatever its own height.
    v[kBottom] = static_cast<std::uint32_t>(std::max(root.top() + root.height() - bar.top(), 0));
    v[kBottomStartX] = startX;
    v[kBottomEndX] = endX;
  }
  return v;
}

void ReserveScreenStrip(QWidget& bar) {
  const Connection c = ConnectionOf(bar);
  if (c.xcb == nullptr) return;
  const QScreen* screen = bar.screen();
  if (screen == nullptr) return;
  const qreal ratio = bar.devicePixelRatioF();
  const StripValues v =
      StripFor(DevicePixels(bar.geometry(), ratio), DevicePixels(screen->virtualGeometry(), ratio));
  xcb_change_property(c.xcb, XCB_PROP_MODE_REPLACE, c.window,
                      InternAtom(c.xcb, "_NET_WM_STRUT_PARTIAL"), XCB_ATOM_CARDINAL, 32, 12,
                      v.data());
  xcb_change_property(c.xcb, XCB_PROP_MODE_REPLACE, c.window, InternAtom(c.xcb, "_NET_WM_STRUT"),
                      XCB_ATOM_CARDINAL, 32, 4, v.data());
  const bool mapped = bar.isVisible() && bar.windowHandle()->isExposed();
  if (!mapped) DockUnderMutter(c, *bar.windowHandle());
  SkipTaskbarAndPager(c, mapped);
  xcb_flush(c.xcb);
}

void ReleaseScreenStrip(QWidget& bar) {
  const Connection c = ConnectionOf(bar);
  if (c.xcb == nullptr) return;
  // Deleting a property that is not set is no error, so releasing twice does no harm.
  xcb_delete_property(c.xcb, c.window, InternAtom(c.xcb, "_NET_WM_STRUT_PARTIAL"));
  xcb_delete_property(c.xcb, c.window, InternAtom(c.xcb, "_NET_WM_STRUT"));
  xcb_flush(c.xcb);
}

}  // namespace pivdor
