#pragma once
// Our own connection to the X server: its errors, its events in the Qt event
// loop, and which window the user worked in before ours. It injects no keys
// and reads no selections (x11_keystrokes.h, x11_selection.h do).
//
// Create it after the QGuiApplication: it chains the process-wide Xlib error
// handlers Qt installs, so that an X error on our connection is recorded and
// never ends the program.
#include <QSocketNotifier>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/event_loop.h"
#include "core/selection_origin.h"
#include "platform/qt/bounded_waits.h"

// Xlib's own tags, declared here so that X11 headers stay out of ours.
union _XEvent;     // NOLINT(bugprone-reserved-identifier)
struct _XDisplay;  // NOLINT(bugprone-reserved-identifier)

namespace pivdor {

using XId = unsigned long;  // a window, atom or time, as Xlib passes them

// True when the X server is XWayland inside a Wayland session: XWayland says
// nothing of itself to its clients, the session's environment does.
bool InsideWaylandSession();

class X11Session {
 public:
  // A connection to the server the Qt application runs on; nullptr when Qt
  // does not run on X (Wayland, offscreen) or the server cannot be reached.
  static std::shared_ptr<X11Session> openForQt();
  // A connection to the named display ("" for $DISPLAY); nullptr on failure.
  static std::shared_ptr<X11Session> open(const std::string& displayName);
  ~X11Session();
  X11Session(const X11Session&) = delete;
  X11Session& operator=(const X11Session&) = delete;

  _XDisplay* display() const { return display_; }
  XId root() const { return root_; }
  // Unmapped window of ours: selection conversions are delivered to it.
  XId utilityWindow() const { return utility_; }
  XId atom(const char* name);
  // False once the connection broke; every operation then fails at once.
  bool connected() const { return display_ != nullptr && !broken_; }

  // X errors on our connection, counted; none ends the program.
  unsigned long errorCount() const { return errors_; }
  // Counts the errors of the requests made while it lives.
  class ErrorTrap {
   public:
    explicit ErrorTrap(X11Session& session);
    bool failed();  // waits for the server's answers first
   private:
    X11Session& session_;
    unsigned long start_;
  };

  // Windows of this process: registered ones, those made by Qt's connection,
  // and those carrying our process id.
  void addOwnWindow(XId window) { own_.push_back(window); }
  bool isOwn(XId window);
  // True when both windows were made by the same X client (connection).
  bool sameClient(XId a, XId b) const;
  bool windowManagerRunning();
  // The active top-level window (or the focus window without a window
  // manager); 0 when unknown.
  XId activeWindow();
  // The last active window that was not ours and still exists; else the
  // topmost other window the window manager lists; 0 when there is none,
  // or when it is a Wayland program's (previousIsWaylandProgram()).
  XId previousWindow();
  // Inside a Wayland session (XWayland): true when the window the user was
  // in before ours is a Wayland program's, which X can neither name, nor
  // activate, nor send keys to. Always false on a plain X server.
  bool previousIsWaylandProgram() const;
  // True when PRIMARY last changed hands during the latest turn of the
  // previous window (core/selection_origin.h): for a Wayland program, whose
  // text the window manager offers under an owner of its own.
  bool primaryChangedDuringPreviousTurn() const { return origin_.changedDuringPrevious(); }
  // True when `window` was made by the window manager's own connection, as
  // mutter's bridge for the Wayland programs' selections is.
  bool madeByWindowManager(XId window);
  // Makes `window` active (a request to the window manager, or the input
  // focus without one) and waits until it is; false when it did not become so.
  bool activate(XId window, Millis timeout);
  // The server's time now (a round trip): newer than any event the user has
  // made, so a window manager that ignores requests older than the user's
  // last input (mutter does) obeys one stamped with it. 0 when disconnected.
  XId serverTime();

  // Runs the Qt event loop until `done` holds or `timeout` passes; X events
  // are handled meanwhile. Returns `done()`.
  bool waitUntil(const std::function<bool()>& done, Millis timeout);
  // Returns once `window`'s program has handled every event sent to it so far
  // (two _NET_WM_PING round trips: Qt answers a ping before it delivers key
  // events read in the same batch); programs without ping get a short settle
  // wait. False when the program did not answer in time.
  bool awaitProcessed(XId window, Millis timeout);

  // Set-owner notifications seen for a selection (needs XFixes); lets a
  // caller tell a fresh selection from an old one.
  bool tracksSelectionOwners() const { return fixesEventBase_ >= 0; }
  unsigned long selectionOwnerChanges(XId selection) const;

  using Listener = std::function<void(const _XEvent&)>;
  int addListener(Listener listener);
  void removeListener(int id);

  // Reads queued and readable events and hands them out.
  void pump();

  // Called by the process-wide handlers.
  void recordError();
  void recordConnectionLost();

 private:
  explicit X11Session(_XDisplay* display);
  void dispatch(_XEvent& event);
  void refreshActive();
  void recordActiveChange(unsigned long time);
  bool windowExists(XId window, bool mustBeViewable);
  std::vector<unsigned long> cardinals(XId window, XId property, XId type);

  _XDisplay* display_ = nullptr;
  bool broken_ = false;
  XId root_ = 0;
  XId utility_ = 0;
  unsigned long errors_ = 0;
  std::unique_ptr<QSocketNotifier> notifier_;
  QMetaObject::Connection aboutToBlock_;
  std::vector<XId> own_;
  XId qtResourceBase_ = 0;
  XId resourceMask_ = 0;
  XId active_ = 0;
  XId previous_ = 0;
  unsigned long lastTime_ = 0;
  unsigned long pingSerial_ = 0;
  unsigned long pongSerial_ = 0;
  int fixesEventBase_ = -1;
  unsigned long primaryChanges_ = 0;
  unsigned long clipboardChanges_ = 0;
  XId primary_ = 0;
  XId clipboard_ = 0;
  bool waylandSession_ = false;
  SelectionOrigin origin_;
  BoundedWaits waits_;
  std::vector<std::pair<int, Listener>> listeners_;
  int nextListener_ = 1;
};

}  // namespace pivdor
