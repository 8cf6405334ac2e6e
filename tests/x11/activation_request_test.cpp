// The activation request that brings the previous program forward for a
// capture, as a window manager receives it. This suite plays the manager
// itself (no openbox): it redirects the root window's requests to read them.
#include <gtest/gtest.h>

#include <QTest>

#include <memory>
#include <optional>

#include "platform/x11/x11_session.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>

namespace pivdor {
namespace {

// A client that announces itself as the window manager and catches the
// requests sent to it; it activates nothing.
class FakeManager {
 public:
  FakeManager() : display_(XOpenDisplay(nullptr)) {
    if (display_ == nullptr) return;
    root_ = DefaultRootWindow(display_);
    XSetWindowAttributes attributes{};
    attributes.event_mask = PropertyChangeMask;
    check_ = XCreateWindow(display_, root_, 0, 0, 1, 1, 0, CopyFromParent, InputOnly,
                           CopyFromParent, CWEventMask, &attributes);
    const Atom supporting = XInternAtom(display_, "_NET_SUPPORTING_WM_CHECK", False);
    for (const Window on : {root_, check_}) {
      XChangeProperty(display_, on, supporting, XA_WINDOW, 32, PropModeReplace,
                      reinterpret_cast<const unsigned char*>(&check_), 1);
    }
    // A window nobody else watches: its stamps are times the session never
    // saw, as the user's click on one of our Qt windows is.
    clock_ = XCreateWindow(display_, root_, 0, 0, 1, 1, 0, CopyFromParent, InputOnly,
                           CopyFromParent, CWEventMask, &attributes);
    XSelectInput(display_, root_, SubstructureRedirectMask);
    XSync(display_, False);
  }
  ~FakeManager() {
    if (display_ != nullptr) XCloseDisplay(display_);
  }
  FakeManager(const FakeManager&) = delete;
  FakeManager& operator=(const FakeManager&) = delete;

  bool ready() const { return display_ != nullptr; }
  Window target() const { return check_; }

  // The server's time now, as the user's latest click would carry it.
  Time now() {
    XChangeProperty(display_, clock_, XA_WM_NAME, XA_STRING, 8, PropModeAppend, nullptr, 0);
    XEvent event;
    XWindowEvent(display_, clock_, PropertyChangeMask, &event);
    return event.xproperty.time;
  }

  // Says on the root window that no window is active, as a manager does.
  void announceNoActiveWindow() {
    const Atom active = XInternAtom(display_, "_NET_ACTIVE_WINDOW", False);
    const Window none = 0;
    XChangeProperty(display_, root_, active, XA_WINDOW, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(&none), 1);
    XSync(display_, False);
  }

  // The timestamp of the next _NET_ACTIVE_WINDOW request.
  std::optional<Time> takeActivationTime() {
    const Atom active = XInternAtom(display_, "_NET_ACTIVE_WINDOW", False);
    XSync(display_, False);
    while (XPending(display_) > 0) {
      XEvent event;
      XNextEvent(display_, &event);
      if (event.type == ClientMessage && event.xclient.message_type == active) {
        return static_cast<Time>(event.xclient.data.l[1]);
      }
    }
    return std::nullopt;
  }

 private:
  Display* display_ = nullptr;
  Window root_ = 0;
  Window check_ = 0;
  Window clock_ = 0;
};

TEST(ActivationRequest, CarriesATimeNoOlderThanTheUsersLastInput) {
  FakeManager manager;
  ASSERT_TRUE(manager.ready());
  const std::shared_ptr<X11Session> session = X11Session::open("");
  ASSERT_TRUE(session);
  ASSERT_TRUE(session->windowManagerRunning());
  // The session sees the manager's root property change; then the user
  // clicks (a later time) and the dial asks for the previous window.
  manager.announceNoActiveWindow();
  QTest::qWait(20);
  const Time click = manager.now();
  QTest::qWait(20);
  EXPECT_FALSE(session->activate(manager.target(), Millis{50}));  // nobody activates it
  QTest::qWait(20);
  const std::optional<Time> sent = manager.takeActivationTime();
  ASSERT_TRUE(sent) << "no activation request reached the manager";
  EXPECT_GE(*sent, click) << "a manager that ignores requests older than the user's input would";
}

}  // namespace
}  // namespace pivdor
