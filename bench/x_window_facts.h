#pragma once
// What the timers that watch the X server share: a window's name, whether
// it is a dialog or splash (not the window waited for), and an error handler
// for windows that go while they are looked at.
#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <string>

namespace pivdor::bench {

inline int IgnoreXErrors(Display*, XErrorEvent*) { return 0; }

inline std::string WindowName(Display* display, Window window) {
  char* name = nullptr;
  std::string result;
  if (XFetchName(display, window, &name) && name != nullptr) result = name;
  if (name != nullptr) XFree(name);
  return result;
}

inline bool IsDialog(Display* display, Window window) {
  const Atom type = XInternAtom(display, "_NET_WM_WINDOW_TYPE", False);
  const Atom dialog = XInternAtom(display, "_NET_WM_WINDOW_TYPE_DIALOG", False);
  const Atom splash = XInternAtom(display, "_NET_WM_WINDOW_TYPE_SPLASH", False);
  Atom actual = 0;
  int format = 0;
  unsigned long count = 0;
  unsigned long after = 0;
  unsigned char* data = nullptr;
  bool result = false;
  if (XGetWindowProperty(display, window, type, 0, 16, False, XA_ATOM, &actual, &format, &count,
                         &after, &data) == Success &&
      data != nullptr && format == 32) {
    const auto* atoms = reinterpret_cast<const unsigned long*>(data);
    for (unsigned long i = 0; i < count; ++i) {
      result = result || atoms[i] == dialog || atoms[i] == splash;
    }
  }
  if (data != nullptr) XFree(data);
  return result;
}

}  // namespace pivdor::bench
