/*
 * Keeps a connection to the X server of its own beside Qt's and tracks on it which window is
 * active, which foreign one was active before, and who takes the selections. Events reach pump()
 * from the socket notifier, from the event loop about to sleep, or from waitUntil(). dispatch()
 * turns them into the shared state, and the waits are then checked again. Requests that may hit a
 * vanished window run under an ErrorTrap, which compares the error count the process-wide handler
 * raises. Once the connection is lost, the methods that talk to the server give up early with an
 * empty, zero or false result.
 */
#include "platform/x11/x11_session.h"

#include <QAbstractEventDispatcher>
#include <QGuiApplication>

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <utility>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/Xfixes.h>
#include <xcb/xcb.h>

namespace pivdor {
namespace {

// Xlib's handlers are process-wide; ours serve our connections and pass the
// others' errors on to whoever was installed before (Qt).
std::vector<X11Session*> g_sessions;
XErrorHandler g_previousErrorHandler = nullptr;
XIOErrorHandler g_previousIoHandler = nullptr;
bool g_handlersInstalled = false;

X11Session* SessionOf(Display* display) {
  for (X11Session* s : g_sessions) {
    if (s->display() == display) return s;
  }
  return nullptr;
}

// Xlib's default handler ends the process on an error. Ours only counts it for the session, and an
// ErrorTrap later finds the count changed.
int OnXError(Display* display, XErrorEvent* event) {
  if (X11Session* s = SessionOf(display)) {
    s->recordError();
    return 0;
  }
  return g_previousErrorHandler ? g_previousErrorHandler(display, event) : 0;
}

// When this returns, Xlib goes on to the display's exit handler. That is OnConnectionLost for our
// displays, so the process lives on.
int OnXIoError(Display* display) {
  if (X11Session* s = SessionOf(display)) {
    s->recordConnectionLost();
    return 0;
  }
  return g_previousIoHandler ? g_previousIoHandler(display) : 0;
}

// Called instead of exit() when our connection breaks.
void OnConnectionLost(Display*, void* session) {
  static_cast<X11Session*>(session)->recordConnectionLost();
}

// Must run only once: a second run would save our own handlers as the previous ones, and an error
// on Qt's connection would then call itself without end.
void InstallHandlers() {
  if (g_handlersInstalled) return;
  g_previousErrorHandler = XSetErrorHandler(OnXError);
  g_previousIoHandler = XSetIOErrorHandler(OnXIoError);
  g_handlersInstalled = true;
}

constexpr unsigned long kPingBase = 0xF0000000UL;  // never a server time we see
constexpr Millis kSettle{150};

}  // namespace

// A variable that is set but empty counts as no Wayland session.
bool InsideWaylandSession() {
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  return wayland != nullptr && *wayland != '\0';
}

// Null when Qt does not run on X11. The new connection goes to the same display as Qt's, so window
// ids mean the same on both.
std::shared_ptr<X11Session> X11Session::openForQt() {
  auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
  if (x11 == nullptr || x11->display() == nullptr) return nullptr;
  auto session = open(DisplayString(x11->display()));
  if (session && x11->connection()) {
    const xcb_setup_t* setup = xcb_get_setup(x11->connection());
    // Every id a client creates starts with the base the server gave it. Remembering Qt's base
    // lets isOwn() know Qt's windows without asking the server.
    session->qtResourceBase_ = setup->resource_id_base;
    session->resourceMask_ = setup->resource_id_mask;
  }
  return session;
}

// With an empty name Xlib takes the display from the DISPLAY variable.
std::shared_ptr<X11Session> X11Session::open(const std::string& displayName) {
  Display* display = XOpenDisplay(displayName.empty() ? nullptr : displayName.c_str());
  if (display == nullptr) return nullptr;
  return std::shared_ptr<X11Session>(new X11Session(display));
}

X11Session::X11Session(Display* display) : display_(display) {
  InstallHandlers();
  // Registered before the first request below, so that an error it causes is already counted here
  // and not passed to Qt's handler.
  g_sessions.push_back(this);
  XSetIOErrorExitHandler(display_, OnConnectionLost, this);
  root_ = DefaultRootWindow(display_);
  waylandSession_ = InsideWaylandSession();
  // Active-window changes, and ping answers: sent to the root window for
  // SubstructureNotify by the book, for StructureNotify by Qt.
  XSelectInput(display_, root_, PropertyChangeMask | StructureNotifyMask | SubstructureNotifyMask);
  XSetWindowAttributes attributes{};
  // serverTime() waits for this window's property events without a time limit, so it would hang
  // without this mask.
  attributes.event_mask = PropertyChangeMask;
  utility_ = XCreateWindow(display_, root_, -10, -10, 1, 1, 0, CopyFromParent, InputOnly,
                           CopyFromParent, CWEventMask, &attributes);
  own_.push_back(utility_);
  int errorBase = 0;
  if (XFixesQueryExtension(display_, &fixesEventBase_, &errorBase)) {
    primary_ = XA_PRIMARY;
    clipboard_ = atom("CLIPBOARD");
    XFixesSelectSelectionInput(display_, utility_, primary_, XFixesSetSelectionOwnerNotifyMask);
    XFixesSelectSelectionInput(display_, utility_, clipboard_, XFixesSetSelectionOwnerNotifyMask);
  } else {
    // Without XFixes no owner change is ever reported; the negative base switches off that branch
    // in dispatch().
    fixesEventBase_ = -1;
  }
  // Read after XSelectInput above, so a change that comes between the two still arrives as an
  // event.
  refreshActive();
  if (active_ != 0 && !isOwn(active_)) previous_ = active_;
  XFlush(display_);

  // The notifier is also the context of both connections below, so neither can call pump() after
  // it is gone.
  notifier_ = std::make_unique<QSocketNotifier>(ConnectionNumber(display_), QSocketNotifier::Read);
  QObject::connect(notifier_.get(), &QSocketNotifier::activated, notifier_.get(),
                   [this] { pump(); });
  // Replies read by our own requests can leave events in Xlib's queue with
  // nothing left on the socket: hand those out before the loop sleeps.
  if (auto* dispatcher = QAbstractEventDispatcher::instance()) {
    aboutToBlock_ = QObject::connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock,
                                     notifier_.get(), [this] { pump(); });
  }
}

// The sources of pump() calls go first, so that no event is handled by a session half taken down.
// A broken display is not closed, as XCloseDisplay would still talk to the server.
X11Session::~X11Session() {
  QObject::disconnect(aboutToBlock_);
  notifier_.reset();
  g_sessions.erase(std::remove(g_sessions.begin(), g_sessions.end(), this), g_sessions.end());
  if (display_ != nullptr && !broken_) XCloseDisplay(display_);
}

XId X11Session::atom(const char* name) {
  return connected() ? XInternAtom(display_, name, False) : 0;
}

void X11Session::recordError() { ++errors_; }

void X11Session::recordConnectionLost() {
  broken_ = true;
  // A dead socket stays readable, so the notifier would fire again and again. It is still null
  // when the connection breaks inside the constructor.
  if (notifier_) notifier_->setEnabled(false);
  waits_.endAll();
}

X11Session::ErrorTrap::ErrorTrap(X11Session& session)
    : session_(session), start_(session.errors_) {}

// Errors arrive later than the requests that cause them. XSync waits until the server has handled
// all of them, so the count is final when compared. The count only grows, so traps can be nested.
bool X11Session::ErrorTrap::failed() {
  if (session_.connected()) XSync(session_.display_, False);
  return !session_.connected() || session_.errors_ != start_;
}

// Compares what is left of the ids without the part each client numbers itself. With a mask of
// 0x1fffff, 0x2400005 and 0x2400010 both give 0x2400000 and match, while 0x2600001 gives 0x2600000
// and does not.
bool X11Session::sameClient(XId a, XId b) const {
  if (resourceMask_ == 0) return true;  // unknown: cannot tell them apart
  return (a & ~resourceMask_) == (b & ~resourceMask_);
}

// Empty when the property is missing, has another type, or the window is gone. At most 4096 values
// are read.
std::vector<unsigned long> X11Session::cardinals(XId window, XId property, XId type) {
  std::vector<unsigned long> values;
  if (!connected() || window == 0) return values;
  ErrorTrap trap(*this);
  Atom actualType = 0;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  const int status = XGetWindowProperty(display_, window, property, 0, 4096, False, type,
                                        &actualType, &format, &count, &after, &data);
  if (status == Success && data != nullptr && format == 32 && actualType == type) {
    // Xlib hands out format 32 data as an array of long, even where a long has 64 bits; reading it
    // as 32-bit values would mix in the padding.
    const auto* longs = reinterpret_cast<const unsigned long*>(data);
    values.assign(longs, longs + count);
  }
  if (data != nullptr) XFree(data);
  if (trap.failed()) values.clear();
  return values;
}

bool X11Session::isOwn(XId window) {
  if (window == 0) return false;
  if (std::find(own_.begin(), own_.end(), window) != own_.end()) return true;
  if (qtResourceBase_ != 0 && (window & ~resourceMask_) == qtResourceBase_) return true;
  // The slower check comes last: it needs a round trip, and finds windows made on yet another
  // connection of this process.
  const auto pid = cardinals(window, atom("_NET_WM_PID"), XA_CARDINAL);
  return !pid.empty() && pid[0] == static_cast<unsigned long>(getpid());
}

bool X11Session::windowManagerRunning() {
  // Its check window outlives neither the manager nor a crash of it, while
  // the root's properties stay behind.
  const XId check = atom("_NET_SUPPORTING_WM_CHECK");
  const auto onRoot = cardinals(root_, check, XA_WINDOW);
  if (onRoot.empty() || onRoot[0] == 0) return false;
  const auto onChild = cardinals(onRoot[0], check, XA_WINDOW);
  // The window must name itself: if the root says 0x600003, window 0x600003 has to hold 0x600003
  // as well. A stale root value fails here.
  return !onChild.empty() && onChild[0] == onRoot[0];
}

void X11Session::refreshActive() {
  if (!connected()) return;
  XId active = 0;
  if (windowManagerRunning()) {
    const auto value = cardinals(root_, atom("_NET_ACTIVE_WINDOW"), XA_WINDOW);
    if (!value.empty()) active = value[0];
  } else {
    Window focus = 0;
    int revert = 0;
    XGetInputFocus(display_, &focus, &revert);
    // PointerRoot is a mode and not a window, so it counts as no active window, as None does.
    if (focus != PointerRoot) active = focus;
  }
  active_ = active;
  // Our own windows and "none" leave previous_ as it was: after program A and then the timer bar,
  // active_ is the bar and previous_ still A.
  if (active_ != 0 && !isOwn(active_)) previous_ = active_;
}

void X11Session::recordActiveChange(unsigned long time) {
  refreshActive();
  if (!connected()) return;
  // The property holds the value of the latest change: when a later one is
  // already waiting, this one's window is no longer known.
  const XId atomActive = atom("_NET_ACTIVE_WINDOW");
  // The atom is looked up beforehand and passed in, because a predicate must not call Xlib while
  // it searches the queue.
  struct Match {
    XId root;
    XId atom;
    bool found;
  } match{root_, atomActive, false};
  XEvent ignored;
  XCheckIfEvent(
      display_, &ignored,
      // Looks only: never takes an event from the queue.
      // NOLINTNEXTLINE(readability-non-const-parameter)
      [](Display*, XEvent* e, XPointer arg) -> Bool {
        auto* m = reinterpret_cast<Match*>(arg);
        if (e->type == PropertyNotify && e->xproperty.window == m->root &&
            e->xproperty.atom == m->atom) {
          m->found = true;
        }
        return False;
      },
      reinterpret_cast<XPointer>(&match));
  std::optional<XId> window;
  // With changes at 100 and 120 both waiting, the one at 100 is recorded with an unknown window
  // and the one at 120 with active_.
  if (!match.found) window = active_;
  const auto whose =
      window && isOwn(*window) ? SelectionOrigin::Whose::Own : SelectionOrigin::Whose::Other;
  origin_.activated(window, whose, static_cast<SelectionOrigin::Time>(time));
}

// Asks the server now but dispatches nothing: events read along the way wait in Xlib's queue until
// pump() runs.
XId X11Session::activeWindow() {
  refreshActive();
  return active_;
}

bool X11Session::windowExists(XId window, bool mustBeViewable) {
  if (!connected() || window == 0) return false;
  ErrorTrap trap(*this);
  XWindowAttributes attributes{};
  const Status ok = XGetWindowAttributes(display_, window, &attributes);
  if (trap.failed() || ok == 0) return false;
  return !mustBeViewable || attributes.map_state == IsViewable;
}

bool X11Session::previousIsWaylandProgram() const {
  // Zero means that X had no active window then, which in such a session points to a Wayland
  // program. An empty optional, an unknown window, does not match.
  return waylandSession_ && origin_.previous() == std::optional<XId>(0);
}

bool X11Session::madeByWindowManager(XId window) {
  if (window == 0 || !windowManagerRunning()) return false;
  const auto check = cardinals(root_, atom("_NET_SUPPORTING_WM_CHECK"), XA_WINDOW);
  // The check window is the manager's own, so a window from the same client is the manager's too.
  return !check.empty() && sameClient(window, check[0]);
}

XId X11Session::previousWindow() {
  refreshActive();
  // Not the last X window instead: that is another program than the one
  // the user was in.
  if (previousIsWaylandProgram()) return 0;
  const bool managed = windowManagerRunning();
  // Without a manager only a mapped window can take the focus.
  if (windowExists(previous_, !managed)) return previous_;
  previous_ = 0;
  if (!managed) return 0;
  const auto stacking = cardinals(root_, atom("_NET_CLIENT_LIST_STACKING"), XA_WINDOW);
  // The list runs from bottom to top, so walking it backwards finds the topmost foreign window
  // first.
  for (auto it = stacking.rbegin(); it != stacking.rend(); ++it) {
    if (!isOwn(*it) && windowExists(*it, false)) return previous_ = *it;
  }
  return 0;
}

bool X11Session::activate(XId window, Millis timeout) {
  if (!connected() || window == 0) return false;
  if (windowManagerRunning()) {
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = atom("_NET_ACTIVE_WINDOW");
    event.xclient.format = 32;
    event.xclient.data.l[0] = 2;  // source: a pager, which the manager obeys
    // Not the last time this connection saw: under mutter the user's own
    // click on the dial button is newer, and the request would be ignored.
    event.xclient.data.l[1] = static_cast<long>(serverTime());
    event.xclient.data.l[2] = 0;
    XSendEvent(display_, root_, False, SubstructureRedirectMask | SubstructureNotifyMask, &event);
    XFlush(display_);
    // The manager only gets a request and may refuse it. active_ changes when its property event
    // is dispatched during this wait.
    return waitUntil([&] { return active_ == window; }, timeout);
  }
  // Without a manager the focus is set directly. The server refuses it with an error for a window
  // that is not viewable, hence the trap.
  ErrorTrap trap(*this);
  XRaiseWindow(display_, window);
  XSetInputFocus(display_, window, RevertToParent, CurrentTime);
  if (trap.failed()) return false;
  refreshActive();
  return active_ == window;
}

XId X11Session::serverTime() {
  if (!connected()) return 0;
  // An empty append changes nothing but is stamped by the server; only our
  // own notification is taken from the queue, the rest stays for pump().
  const XId stamp = atom("_PIVDOR_SERVER_TIME");
  XChangeProperty(display_, utility_, stamp, XA_INTEGER, 32, PropModeAppend, nullptr, 0);
  struct Match {
    XId window;
    XId atom;
  } match{utility_, stamp};
  XEvent event;
  XIfEvent(
      display_, &event,
      // Xlib's predicate type fixes the parameters, const or not.
      // NOLINTNEXTLINE(readability-non-const-parameter)
      [](Display*, XEvent* e, XPointer arg) -> Bool {
        const auto* m = reinterpret_cast<const Match*>(arg);
        return e->type == PropertyNotify && e->xproperty.window == m->window &&
               e->xproperty.atom == m->atom;
      },
      reinterpret_cast<XPointer>(&match));
  // If the connection broke during the wait, the event holds no usable time.
  if (!connected()) return 0;
  lastTime_ = event.xproperty.time;
  return event.xproperty.time;
}

bool X11Session::awaitProcessed(XId window, Millis timeout) {
  if (!connected()) return false;
  // Makes sure the server has taken in everything sent before, such as typed keys, ahead of any
  // question to the program.
  XSync(display_, False);
  const XId protocols = atom("WM_PROTOCOLS");
  const XId ping = atom("_NET_WM_PING");
  bool answersPing = false;
  {
    ErrorTrap trap(*this);
    Atom* list = nullptr;
    int count = 0;
    if (window != 0 && XGetWMProtocols(display_, window, &list, &count)) {
      answersPing = std::find(list, list + count, ping) != list + count;
    }
    if (list != nullptr) XFree(list);
    if (trap.failed()) answersPing = false;
  }
  if (!answersPing) {
    // Nothing can be asked of this window, so a fixed time passes while events are still handled.
    // True then means only that the time is over.
    waitUntil([] { return false; }, kSettle);
    return true;
  }
  for (int round = 0; round < 2; ++round) {
    const unsigned long serial = kPingBase + ++pingSerial_;
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = protocols;
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(ping);
    event.xclient.data.l[1] = static_cast<long>(serial);
    event.xclient.data.l[2] = static_cast<long>(window);
    ErrorTrap trap(*this);
    XSendEvent(display_, window, False, NoEventMask, &event);
    // Checking the trap also sends the ping out, and stops before the wait when the window is
    // already gone.
    if (trap.failed()) return false;
    if (!waitUntil([&] { return pongSerial_ >= serial; }, timeout)) return false;
  }
  return true;
}

// Meant for comparing with an earlier value: if it was 4 before the keys and is 4 after, nobody
// took the selection. A program that takes it again raises it too. Other selections give 0.
unsigned long X11Session::selectionOwnerChanges(XId selection) const {
  if (selection == primary_) return primaryChanges_;
  if (selection == clipboard_) return clipboardChanges_;
  return 0;
}

int X11Session::addListener(Listener listener) {
  listeners_.emplace_back(nextListener_, std::move(listener));
  return nextListener_++;
}

void X11Session::removeListener(int id) {
  listeners_.erase(std::remove_if(listeners_.begin(), listeners_.end(),
                                  [id](const auto& l) { return l.first == id; }),
                   listeners_.end());
}

// Events already there are handled first, so a condition they meet returns without waiting. On a
// lost connection the answer is the condition as it stands.
bool X11Session::waitUntil(const std::function<bool()>& done, Millis timeout) {
  pump();
  if (done() || !connected()) return done();
  return waits_.wait(done, timeout);
}

void X11Session::pump() {
  if (!connected()) return;
  bool any = false;
  // This mode reads the socket but does not flush our own requests, so a caller must flush or sync
  // before it waits for an answer. The connection is tested each time round, as handling an event
  // can lose it.
  while (connected() && XEventsQueued(display_, QueuedAfterReading) > 0) {
    XEvent event;
    XNextEvent(display_, &event);
    dispatch(event);
    any = true;
  }
  if (!any) return;
  waits_.recheck();
}

void X11Session::dispatch(XEvent& event) {
  if (event.type == PropertyNotify) {
    lastTime_ = event.xproperty.time;
    if (event.xproperty.window == root_ && event.xproperty.atom == atom("_NET_ACTIVE_WINDOW")) {
      recordActiveChange(event.xproperty.time);
    }
  } else if (event.type == ClientMessage && event.xclient.window == root_ &&
             event.xclient.message_type == atom("WM_PROTOCOLS") &&
             static_cast<XId>(event.xclient.data.l[0]) == atom("_NET_WM_PING")) {
    const auto serial = static_cast<unsigned long>(event.xclient.data.l[1]);
    if (serial > kPingBase && serial > pongSerial_) pongSerial_ = serial;
  } else if (fixesEventBase_ >= 0 && event.type == fixesEventBase_ + XFixesSelectionNotify) {
    const auto& fixes = reinterpret_cast<const XFixesSelectionNotifyEvent&>(event);
    lastTime_ = fixes.timestamp;
    if (fixes.selection == primary_) {
      ++primaryChanges_;
      // Both this and recordActiveChange() pass server times to origin_, so highlights and window
      // changes are ordered by one clock.
      origin_.selectionChanged(static_cast<SelectionOrigin::Time>(fixes.timestamp));
    }
    if (fixes.selection == clipboard_) ++clipboardChanges_;
  }
  // Because of the copy, a listener added during this round first hears the next event, and one
  // removed by another listener still hears this one.
  const auto listeners = listeners_;  // a listener may remove itself
  for (const auto& [id, listener] : listeners) listener(event);
}

}  // namespace pivdor
