// Start-up as the user sees it, timed from outside the program: starts
// PROGRAM and watches the X server until a normal top-level window (not a
// dialog or splash) whose name matches NAME is mapped and then first drawn
// (its first Damage event), then reads the program's peak memory and thread
// count and ends it. A dialog-type window of that name mapped before it is
// taken as the splash.
// Prints one line: "<map ms> <paint ms> <peak KiB> <threads> <splash map ms or -1>
// <splash paint ms or -1>".
// Usage: x_start_timer NAME -- PROGRAM [ARGS...]   (on $DISPLAY)
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/Xdamage.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <regex>
#include <set>
#include <string>
#include "bench/x_window_facts.h"

namespace {

using pivdor::bench::IsDialog;
using pivdor::bench::WindowName;

using Clock = std::chrono::steady_clock;

[[noreturn]] void Fail(const std::string& why) {
  std::fprintf(stderr, "x_start_timer: %s\n", why.c_str());
  std::exit(1);
}

double MillisSince(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// VmHWM and Threads of /proc/PID/status.
std::pair<long, long> PeakAndThreads(pid_t pid) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  long peak = -1;
  long threads = -1;
  std::string key;
  while (status >> key) {
    if (key == "VmHWM:") status >> peak;
    if (key == "Threads:") status >> threads;
  }
  return {peak, threads};
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 4 || std::strcmp(argv[2], "--") != 0) Fail("usage: x_start_timer NAME -- PROGRAM");
  const std::regex wanted(argv[1]);
  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr) Fail("no X display");
  XSetErrorHandler(pivdor::bench::IgnoreXErrors);
  int damageEvent = 0;
  int damageError = 0;
  if (!XDamageQueryExtension(display, &damageEvent, &damageError)) Fail("no Damage extension");
  const Window root = DefaultRootWindow(display);
  XSelectInput(display, root, SubstructureNotifyMask);
  XSync(display, False);

  const Clock::time_point start = Clock::now();
  const pid_t child = fork();
  if (child == 0) {
    execvp(argv[3], argv + 3);
    _exit(127);
  }
  if (child < 0) Fail("fork failed");

  std::set<Window> created;
  Window shown = 0;
  Window splash = 0;
  double mapped = -1;
  double splashMapped = -1;
  double splashPainted = -1;
  double painted = -1;
  while (painted < 0) {
    if (XPending(display) == 0) {
      pollfd readable{ConnectionNumber(display), POLLIN, 0};
      if (MillisSince(start) > 30000) {
        kill(child, SIGKILL);
        Fail("no matching window drawn within 30 s");
      }
      poll(&readable, 1, 100);
      if (waitpid(child, nullptr, WNOHANG) == child) Fail("the program ended before it drew");
      continue;
    }
    XEvent event;
    XNextEvent(display, &event);
    if (event.type == CreateNotify && event.xcreatewindow.parent == root) {
      // Its own map event, also once a window manager has framed it; and its
      // drawing watched from before it is mapped, as a program that draws
      // at once could otherwise be done before we asked.
      created.insert(event.xcreatewindow.window);
      XSelectInput(display, event.xcreatewindow.window, StructureNotifyMask);
      XDamageCreate(display, event.xcreatewindow.window, XDamageReportNonEmpty);
    } else if (event.type == MapNotify && shown == 0 && created.count(event.xmap.window) != 0) {
      const std::string name = WindowName(display, event.xmap.window);
      if (std::getenv("X_START_TIMER_DEBUG") != nullptr) {
        std::fprintf(stderr, "mapped %lx \"%s\"%s\n", event.xmap.window, name.c_str(),
                     IsDialog(display, event.xmap.window) ? " (dialog)" : "");
      }
      if (!std::regex_search(name, wanted)) continue;
      if (IsDialog(display, event.xmap.window)) {
        if (splashMapped < 0) {
          splashMapped = MillisSince(start);
          splash = event.xmap.window;
        }
      } else {
        mapped = MillisSince(start);
        shown = event.xmap.window;
      }
    } else if (event.type == UnmapNotify && event.xunmap.window == shown) {
      // A window that went before it drew was not the main window: under
      // load the splash's type can be read too late to tell it apart.
      if (splashMapped < 0) splashMapped = mapped;
      shown = 0;
      mapped = -1;
    } else if (event.type == damageEvent + XDamageNotify && shown != 0 &&
               reinterpret_cast<XDamageNotifyEvent*>(&event)->drawable == shown) {
      painted = MillisSince(start);
    } else if (event.type == damageEvent + XDamageNotify && splash != 0 && splashPainted < 0 &&
               reinterpret_cast<XDamageNotifyEvent*>(&event)->drawable == splash) {
      splashPainted = MillisSince(start);
    }
  }
  const auto [peak, threads] = PeakAndThreads(child);
  kill(child, SIGTERM);
  int status = 0;
  for (int i = 0; i < 50 && waitpid(child, &status, WNOHANG) == 0; ++i) usleep(100000);
  if (waitpid(child, &status, WNOHANG) == 0) {
    kill(child, SIGKILL);
    waitpid(child, &status, 0);
  }
  std::printf("%.2f %.2f %ld %ld %.2f %.2f\n", mapped, painted, peak, threads, splashMapped,
              splashPainted);
  XCloseDisplay(display);
  return 0;
}
