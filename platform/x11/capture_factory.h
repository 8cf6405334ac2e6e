#pragma once
// Chooses, at run time, how the program reaches the other programs on the
// desktop: in a Wayland session whose compositor lists its toplevels and
// lets us read its selections (wlroots), capture by those protocols, for
// Wayland and X programs alike, whether our windows run on XWayland or not;
// otherwise under X11 (the xcb platform, XWayland included) keys and
// selections; elsewhere (Wayland alone, offscreen) keys to other programs are
// impossible and another program's highlighted text cannot be read, so
// capture gives nothing and keystrokes do nothing. Never the clipboard
// instead: its text is older, perhaps from another program, and a capture
// must not dial a number the user did not just point at.
#include <memory>
#include <optional>
#include <string>

#include "core/keystrokes.h"
#include "core/system_facts.h"
#include "platform/x11/x11_session.h"

namespace pivdor {

// Capture where there is no way to read another program's text: the number
// is empty, and the dial says "Number Not Valid".
class NoCapture : public CaptureService {
 public:
  std::string capture(Mode, CaretTo) override { return {}; }
};

struct DesktopServices {
  std::shared_ptr<X11Session> session;  // null when not on X11
  std::unique_ptr<CaptureService> capture;
  std::unique_ptr<Keystrokes> keystrokes;  // may use `capture`: goes first
  CaptureRoute route = CaptureRoute::Display;
};

// Call once, after the QGuiApplication exists and before the user can switch
// away: the previous application is tracked from then on.
DesktopServices makeDesktopServices();

std::unique_ptr<CaptureService> makeCaptureService(const std::shared_ptr<X11Session>& session);

// The same services with their X11 session opened late: a second connection
// to the X server costs the start-up round trips that nothing needs before
// the keypad window is up. `connect()` opens it (once the keypad is mapped);
// a capture or keystroke before then opens it first. The previous
// application of a session opened late is the topmost other window until
// the user switches.
class LateDesktopServices {
 public:
  void connect();
  CaptureService& capture() { return capture_; }
  // Which way capture reads (connects first).
  CaptureRoute route();
  Keystrokes& keystrokes() { return keystrokes_; }

 private:
  class Capture : public CaptureService {
   public:
    explicit Capture(LateDesktopServices& owner) : owner_(owner) {}
    std::string capture(Mode mode, CaretTo caret) override;
    void whenModifiersReleased(std::function<void(bool released)> then) override;

   private:
    LateDesktopServices& owner_;
  };
  class Keys : public Keystrokes {
   public:
    explicit Keys(LateDesktopServices& owner) : owner_(owner) {}
    void sendWaiting(const std::string& sequence) override;

   private:
    LateDesktopServices& owner_;
  };

  std::optional<DesktopServices> services_;
  Capture capture_{*this};
  Keys keystrokes_{*this};
};

}  // namespace pivdor
