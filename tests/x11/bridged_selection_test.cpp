// Capture inside a Wayland session, from a Wayland program whose highlight
// the window manager offers as PRIMARY through a bridge window of its own,
// as mutter does. This suite plays that window manager (no openbox): it says
// which window is active on the root window, as mutter does (none for a
// Wayland program), and takes PRIMARY over with its bridge or lets an X
// program (an xterm) own it.
#include <gtest/gtest.h>

#include <QTest>
#include <QTimer>
#include <QWidget>

#include <cstdlib>
#include <memory>
#include <string>

#include "platform/x11/x11_capture.h"
#include "platform/x11/x11_session.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>

namespace pivdor {
namespace {

class FakeMutter {
 public:
  FakeMutter() : display_(XOpenDisplay(nullptr)), xterm_(XOpenDisplay(nullptr)) {
    if (display_ == nullptr || xterm_ == nullptr) return;
    root_ = DefaultRootWindow(display_);
    check_ = XCreateSimpleWindow(display_, root_, 0, 0, 1, 1, 0, 0, 0);
    const Atom supporting = XInternAtom(display_, "_NET_SUPPORTING_WM_CHECK", False);
    for (const Window on : {root_, check_}) {
      XChangeProperty(display_, on, supporting, XA_WINDOW, 32, PropModeReplace,
                      reinterpret_cast<const unsigned char*>(&check_), 1);
    }
    bridge_ = XCreateSimpleWindow(display_, root_, -10, -10, 1, 1, 0, 0, 0);
    xtermWindow_ = XCreateSimpleWindow(xterm_, DefaultRootWindow(xterm_), 0, 0, 80, 20, 0, 0, 0);
    XMapWindow(xterm_, xtermWindow_);
    XSync(xterm_, False);
    // The activation requests the capture sends come here.
    XSelectInput(display_, root_, SubstructureRedirectMask);
    XSync(display_, False);
  }
  ~FakeMutter() {
    if (xterm_ != nullptr) XCloseDisplay(xterm_);
    if (display_ != nullptr) {
      setActive(0);
      XDeleteProperty(display_, root_, XInternAtom(display_, "_NET_SUPPORTING_WM_CHECK", False));
      XCloseDisplay(display_);
    }
  }
  FakeMutter(const FakeMutter&) = delete;
  FakeMutter& operator=(const FakeMutter&) = delete;

  bool ready() const { return display_ != nullptr && xterm_ != nullptr; }
  Window xterm() const { return xtermWindow_; }

  void setActive(Window window) {
    XChangeProperty(display_, root_, XInternAtom(display_, "_NET_ACTIVE_WINDOW", False), XA_WINDOW,
                    32, PropModeReplace, reinterpret_cast<const unsigned char*>(&window), 1);
    XSync(display_, False);
  }
  // A Wayland program highlighted `text`: the bridge takes PRIMARY over.
  void bridgeOwns(const std::string& text) {
    bridged_ = text;
    XSetSelectionOwner(display_, XA_PRIMARY, bridge_, CurrentTime);
    XSync(display_, False);
  }
  // The xterm highlighted `text`.
  void xtermOwns(const std::string& text) {
    xtermText_ = text;
    XSetSelectionOwner(xterm_, XA_PRIMARY, xtermWindow_, CurrentTime);
    XSync(xterm_, False);
  }

  // Answers the selection's readers and activates what it is asked to.
  void serve() {
    serve(display_, bridged_);
    serve(xterm_, xtermText_);
  }

 private:
  void serve(Display* display, const std::string& text) {
    const Atom activate = XInternAtom(display, "_NET_ACTIVE_WINDOW", False);
    while (XPending(display) > 0) {
      XEvent event;
      XNextEvent(display, &event);
      if (event.type == ClientMessage && event.xclient.message_type == activate) {
        setActive(event.xclient.window);
      } else if (event.type == SelectionRequest) {
        const XSelectionRequestEvent& request = event.xselectionrequest;
        XEvent answer{};
        answer.xselection.type = SelectionNotify;
        answer.xselection.requestor = request.requestor;
        answer.xselection.selection = request.selection;
        answer.xselection.target = request.target;
        answer.xselection.time = request.time;
        answer.xselection.property = None;
        if (request.target == XInternAtom(display, "UTF8_STRING", False)) {
          XChangeProperty(display, request.requestor, request.property, request.target, 8,
                          PropModeReplace, reinterpret_cast<const unsigned char*>(text.data()),
                          static_cast<int>(text.size()));
          answer.xselection.property = request.property;
        }
        XSendEvent(display, request.requestor, False, NoEventMask, &answer);
        XFlush(display);
      }
    }
  }

  Display* display_ = nullptr;
  Display* xterm_ = nullptr;
  Window root_ = 0;
  Window check_ = 0;
  Window bridge_ = 0;
  Window xtermWindow_ = 0;
  std::string bridged_;
  std::string xtermText_;
};

struct BridgeCase {
  // W: a Wayland program becomes active; X: the xterm; O: our window.
  // B: the bridge takes PRIMARY (a Wayland program's highlight); T: the
  // xterm does.
  const char* events;
  CaptureService::Mode mode;
  const char* captured;
  const char* why;
};

class BridgedSelection : public ::testing::Test {
 protected:
  void SetUp() override {
    // Whatever the machine runs in: this suite's server is the session's.
    setenv("WAYLAND_DISPLAY", "wayland-test", 1);
  }
  void TearDown() override { unsetenv("WAYLAND_DISPLAY"); }
};

TEST_F(BridgedSelection, TakesOnlyTheHighlightThePreviousProgramMadeWhileItWasActive) {
  using Mode = CaptureService::Mode;
  const BridgeCase cases[] = {
      {"W B O", Mode::CopySelection, "555-1234", "highlighted there, then came to us"},
      {"W B O", Mode::SelectLineFirst, "555-1234", "no keys reach it: its highlight"},
      {"B W O", Mode::CopySelection, "", "an older highlight"},
      {"W O B", Mode::CopySelection, "", "set after we became active"},
      {"W B X W O", Mode::CopySelection, "", "highlighted in an earlier turn"},
      {"W T O", Mode::CopySelection, "", "the xterm's, while a Wayland program was active"},
      // The last X window is not the program the user was in: it is neither
      // activated nor sent keys, and its text is not taken.
      {"X T W O", Mode::SelectLineFirst, "", "the xterm's line, from before"},
      {"X T W O", Mode::CopySelection, "", "the xterm's highlight, from before"},
  };
  for (const BridgeCase& c : cases) {
    SCOPED_TRACE(std::string(c.events) + ": " + c.why);
    FakeMutter mutter;
    ASSERT_TRUE(mutter.ready());
    QWidget ours;
    ours.setWindowTitle("ours");
    ours.resize(100, 40);
    ours.show();
    QTimer serving;
    QObject::connect(&serving, &QTimer::timeout, [&] { mutter.serve(); });
    serving.start(5);
    const std::shared_ptr<X11Session> session = X11Session::openForQt();
    ASSERT_TRUE(session);
    // Each change is seen before the next is made, as a user's are.
    const XId activeAtom = session->atom("_NET_ACTIVE_WINDOW");
    int activeChanges = 0;
    const int listener = session->addListener([&](const XEvent& event) {
      if (event.type == PropertyNotify && event.xproperty.atom == activeAtom) ++activeChanges;
    });
    for (const char* e = c.events; *e != '\0'; ++e) {
      const int changesBefore = activeChanges;
      const unsigned long ownersBefore = session->selectionOwnerChanges(XA_PRIMARY);
      switch (*e) {
        case 'W':
          mutter.setActive(0);
          break;
        case 'X':
          mutter.setActive(mutter.xterm());
          break;
        case 'O':
          mutter.setActive(ours.winId());
          break;
        case 'B':
          mutter.bridgeOwns("555-1234");
          break;
        case 'T':
          mutter.xtermOwns("555-9876");
          break;
        default:
          continue;
      }
      ASSERT_TRUE(session->waitUntil(
          [&] {
            return activeChanges != changesBefore ||
                   session->selectionOwnerChanges(XA_PRIMARY) != ownersBefore;
          },
          Millis{5000}))
          << "the session never saw " << *e;
    }
    X11Capture capture(session);
    const std::string captured = capture.capture(c.mode, CaptureService::CaretTo::End);
    EXPECT_EQ(captured, c.captured);
    session->removeListener(listener);
  }
}

}  // namespace
}  // namespace pivdor
