// A number typed into a dialer's window, timed from outside: this program
// plays the modem on a pseudo-terminal (the settings file names it as COM1)
// and types through XTest. For each run it starts PROGRAM --dir DIR, waits
// for its normal top-level window whose name matches NAME, gives it the
// input focus, sends EXPAND once if it is not "-" (a key that opens the
// field the number is typed into), and then, DIALS times:
//   typed: selects the field's text (Ctrl+A), types the number, waits
//          until the program is idle, sends Return; from that key event
//          sent until the first byte of the initialisation reaches the
//          terminal;
//   bar:   "BUSY<CR><LF>" written after the dial command until the first
//          Damage event of the window that shows it: the same window when
//          BUSYWINDOW is "same", the next normal window of that name to map
//          (a status bar shown by the dial) when it is "next".
// Prints "typed-first <ms>" for a run's first dial, "typed-later <ms>" for
// the others and "bar <ms>" for each "BUSY", one a line.
// Usage: x_typed_dial_timer RUNS DIALS NAME EXPAND BUSYWINDOW -- PROGRAM
//        (on $DISPLAY; EXPAND is a key name such as F5, or -)
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/extensions/Xdamage.h>
#include <X11/keysym.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <regex>
#include <set>
#include <string>

#include "bench/pty_modem.h"
#include "bench/x_window_facts.h"

namespace {

using pivdor::bench::IsDialog;
using pivdor::bench::WindowName;

using pivdor::bench::Clock;
using pivdor::bench::Millis;

void Stop(pid_t child);

// The program under test, stopped when a run fails: left running, its window
// would stay on the screen of the runs that follow.
pid_t running = 0;

[[noreturn]] void Fail(const std::string& why) {
  if (running > 0) Stop(running);
  pivdor::bench::Fail("x_typed_dial_timer", why);
}

// The program's windows as the X server reports them: the first matching
// normal window to map takes the keys; the window that shows "BUSY" is that
// one or the next to map.
class ProgramWindows {
 public:
  ProgramWindows(const char* name, bool busyInNext) : wanted_(name), busyInNext_(busyInNext) {
    display_ = XOpenDisplay(nullptr);
    if (display_ == nullptr) Fail("no X display");
    XSetErrorHandler(pivdor::bench::IgnoreXErrors);
    int error = 0;
    if (!XDamageQueryExtension(display_, &damageEvent_, &error)) Fail("no Damage extension");
    int major = 0;
    int minor = 0;
    if (!XTestQueryExtension(display_, &error, &error, &major, &minor)) Fail("no XTest extension");
    root_ = DefaultRootWindow(display_);
    XSelectInput(display_, root_, SubstructureNotifyMask);
    XSync(display_, False);
  }
  ProgramWindows(const ProgramWindows&) = delete;
  ProgramWindows& operator=(const ProgramWindows&) = delete;
  ~ProgramWindows() { XCloseDisplay(display_); }

  // Forgets the windows of a program that ended.
  void forget() {
    if (damage_ != 0) XDamageDestroy(display_, damage_);
    damage_ = 0;
    created_.clear();
    keys_ = 0;
    busy_ = 0;
    XSync(display_, False);
  }
  Window keys() const { return keys_; }
  Window busy() const { return busy_; }

  // Handles X events until `done` holds or `ms` passed; false on the time.
  // `damaged` is called with the time of each Damage event of the busy window.
  bool pump(int ms, const std::function<bool()>& done,
            const std::function<void(Clock::time_point)>& damaged = nullptr) {
    const Clock::time_point end = Clock::now() + std::chrono::milliseconds(ms);
    while (!done()) {
      if (XPending(display_) == 0) {
        const int left = static_cast<int>(Millis(Clock::now(), end));
        if (left <= 0) return false;
        pollfd readable{ConnectionNumber(display_), POLLIN, 0};
        poll(&readable, 1, left);
        continue;
      }
      XEvent event;
      XNextEvent(display_, &event);
      const Clock::time_point at = Clock::now();
      if (event.type == damageEvent_ + XDamageNotify) {
        if (reinterpret_cast<XDamageNotifyEvent*>(&event)->damage != damage_) continue;
        // Reported once until cleared: cleared at once, each drawing reports.
        XDamageSubtract(display_, damage_, None, None);
        if (damaged) damaged(at);
      } else {
        handle(event);
      }
    }
    return true;
  }

  // Until the busy window went `ms` without drawing (at most `limit` ms),
  // then clears its damage so that the next drawing reports again.
  bool settle(int ms, int limit) {
    Clock::time_point last = Clock::now();
    const Clock::time_point end = last + std::chrono::milliseconds(limit);
    while (Millis(last, Clock::now()) < ms) {
      if (Clock::now() > end) return false;
      pump(
          5, [] { return false; }, [&](Clock::time_point at) { last = at; });
    }
    XDamageSubtract(display_, damage_, None, None);
    XSync(display_, False);
    // Reports queued before that are of drawing done before it.
    XEvent event;
    while (XCheckTypedEvent(display_, damageEvent_ + XDamageNotify, &event)) {
    }
    return true;
  }

  // The keys' window focused: asked of the window manager, then waited for.
  bool focus() {
    const Atom active = XInternAtom(display_, "_NET_ACTIVE_WINDOW", False);
    for (int attempt = 0; attempt < 3; ++attempt) {
      if (focused()) return true;
      XEvent message{};
      message.xclient.type = ClientMessage;
      message.xclient.window = keys_;
      message.xclient.message_type = active;
      message.xclient.format = 32;
      message.xclient.data.l[0] = 2;  // as a pager asks: always honoured
      message.xclient.data.l[1] = CurrentTime;
      XSendEvent(display_, root_, False, SubstructureRedirectMask | SubstructureNotifyMask,
                 &message);
      XFlush(display_);
      const Clock::time_point end = Clock::now() + std::chrono::milliseconds(1000);
      while (Clock::now() < end && !focused()) pump(10, [] { return false; });
    }
    if (focused()) return true;
    // A window manager that would not: the focus set directly.
    XSetInputFocus(display_, keys_, RevertToParent, CurrentTime);
    pump(100, [this] { return focused(); });
    return focused();
  }

  // One key pressed and released (with Control held if asked).
  void key(KeySym sym, bool control = false) {
    const KeyCode code = XKeysymToKeycode(display_, sym);
    if (code == 0) Fail("no key for " + std::string(XKeysymToString(sym)));
    const KeyCode ctrl = XKeysymToKeycode(display_, XK_Control_L);
    if (control) XTestFakeKeyEvent(display_, ctrl, True, CurrentTime);
    XTestFakeKeyEvent(display_, code, True, CurrentTime);
    XTestFakeKeyEvent(display_, code, False, CurrentTime);
    if (control) XTestFakeKeyEvent(display_, ctrl, False, CurrentTime);
  }
  void flush() { XFlush(display_); }
  void sync() { XSync(display_, False); }

 private:
  void handle(const XEvent& event) {
    if (event.type == CreateNotify && event.xcreatewindow.parent == root_) {
      // Its own map event, also once a window manager has framed it.
      const Window window = event.xcreatewindow.window;
      created_.insert(window);
      XSelectInput(display_, window, StructureNotifyMask);
      // Mapped before this client asked to hear of it: taken as mapped now.
      XWindowAttributes attributes{};
      if (XGetWindowAttributes(display_, window, &attributes) &&
          attributes.map_state != IsUnmapped) {
        mapped(window);
      }
      return;
    }
    if (event.type == MapNotify && created_.count(event.xmap.window) != 0) {
      mapped(event.xmap.window);
    }
  }
  void mapped(Window window) {
    if (std::getenv("X_TYPED_DIAL_DEBUG") != nullptr) {
      std::fprintf(stderr, "mapped %lx \"%s\"%s\n", window, WindowName(display_, window).c_str(),
                   IsDialog(display_, window) ? " (dialog)" : "");
    }
    if (!std::regex_search(WindowName(display_, window), wanted_) || IsDialog(display_, window)) {
      return;
    }
    if (keys_ == 0) {
      keys_ = window;
      if (!busyInNext_) watch(window);
    } else if (busyInNext_ && busy_ == 0 && window != keys_) {
      watch(window);
    }
  }
  void watch(Window window) {
    busy_ = window;
    damage_ = XDamageCreate(display_, window, XDamageReportNonEmpty);
  }
  bool focused() {
    Window focus = 0;
    int revert = 0;
    XGetInputFocus(display_, &focus, &revert);
    return focus == keys_ && keys_ != 0;
  }

  Display* display_ = nullptr;
  Window root_ = 0;
  int damageEvent_ = 0;
  std::regex wanted_;
  bool busyInNext_;
  std::set<Window> created_;
  Window keys_ = 0;
  Window busy_ = 0;
  Damage damage_ = 0;
};

void Stop(pid_t child) {
  kill(child, SIGTERM);
  int status = 0;
  for (int i = 0; i < 50 && waitpid(child, &status, WNOHANG) == 0; ++i) usleep(100000);
  if (waitpid(child, &status, WNOHANG) == 0) {
    kill(child, SIGKILL);
    waitpid(child, &status, 0);
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 8 || std::strcmp(argv[6], "--") != 0) {
    Fail("usage: x_typed_dial_timer RUNS DIALS NAME EXPAND same|next -- PROGRAM");
  }
  const int runs = std::atoi(argv[1]);
  const int dials = std::atoi(argv[2]);
  const KeySym expand = std::strcmp(argv[4], "-") == 0 ? NoSymbol : XStringToKeysym(argv[4]);
  if (std::strcmp(argv[4], "-") != 0 && expand == NoSymbol)
    Fail("no key named " + std::string(argv[4]));
  const bool busyInNext = std::strcmp(argv[5], "next") == 0;
  const std::string program = argv[7];
  signal(SIGPIPE, SIG_IGN);

  pivdor::bench::PtyModem modem;
  ProgramWindows screen(argv[3], busyInNext);
  for (int run = 0; run < runs; ++run) {
    const pivdor::bench::DialDirectory directory(modem.slave());
    const pid_t child = pivdor::bench::Spawn({program, "--dir", directory.path().string()});
    running = child;
    if (!screen.pump(30000, [&] { return screen.keys() != 0; })) Fail("no window mapped in 30 s");
    screen.pump(300, [] { return false; });  // drawn, and the loop idle
    if (!screen.focus()) Fail("the window never took the input focus");
    if (expand != NoSymbol) {
      screen.key(expand);
      screen.sync();
      screen.pump(300, [] { return false; });
    }
    modem.drain(50);

    for (int d = 0; d < dials; ++d) {
      const std::string number = "55512" + std::to_string(10 + d);
      if (!screen.focus()) Fail("the window lost the input focus");
      screen.key(XK_a, true);
      for (char digit : number) screen.key(XK_0 + (digit - '0'));
      screen.sync();
      screen.pump(100, [] { return false; });  // the digits handled, as a user's pause
      screen.key(XK_Return);
      screen.flush();
      const Clock::time_point sent = Clock::now();
      Clock::time_point byte;
      if (!modem.waitForByte(10000, &byte)) Fail("no initialisation within 10 s");
      std::printf("%s %.3f\n", d == 0 ? "typed-first" : "typed-later", Millis(sent, byte));
      if (!modem.takeInitialisationAndDial(number)) Fail("no whole dial of " + number);
      if (!screen.pump(5000, [&] { return screen.busy() != 0; })) Fail("no window shows BUSY");
      if (!screen.settle(100, 3000)) Fail("the window that shows BUSY never stops drawing");
      bool drawn = false;
      Clock::time_point paint;
      const Clock::time_point busy = Clock::now();
      modem.write("BUSY\r\n");
      if (!screen.pump(
              5000, [&] { return drawn; },
              [&](Clock::time_point at) {
                if (!drawn) paint = at;
                drawn = true;
              })) {
        Fail("nothing drawn after BUSY");
      }
      std::printf("bar %.3f\n", Millis(busy, paint));
      std::fflush(stdout);
      modem.drain(1500);  // the rest of the hang-up
    }
    Stop(child);
    running = 0;
    screen.forget();
    modem.drain(100);
  }
  return 0;
}
