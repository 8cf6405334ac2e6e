#pragma once
// Chooses, at run time, how the program reaches the other programs on the
// desktop: under X11 (the xcb platform, XWayland included) keys and
// selections; elsewhere (Wayland alone, offscreen) keys to other programs are
// impossible and another program's highlighted text cannot be read, so
// capture gives nothing and keystrokes do nothing. Never the clipboard
// instead: its text is older, perhaps from another program, and a capture
// must not dial a number the user did not just point at.
#include <memory>

#include "core/keystrokes.h"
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
  std::unique_ptr<Keystrokes> keystrokes;
  std::unique_ptr<CaptureService> capture;
};

// Call once, after the QGuiApplication exists and before the user can switch
// away: the previous application is tracked from then on.
DesktopServices makeDesktopServices();

std::unique_ptr<CaptureService> makeCaptureService(const std::shared_ptr<X11Session>& session);

}  // namespace pivdor
