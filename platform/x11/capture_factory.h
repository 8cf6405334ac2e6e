#pragma once
// Chooses, at run time, how the program reaches the other programs on the
// desktop: under X11 (the xcb platform, XWayland included) keys and
// selections; elsewhere (Wayland alone, offscreen) keys to other programs are
// impossible, so capture gives the clipboard's text and keystrokes do nothing.
#include <memory>

#include "core/keystrokes.h"
#include "platform/x11/x11_session.h"

namespace pivdor {

// Capture that gives the clipboard's text.
class ClipboardCapture : public CaptureService {
 public:
  explicit ClipboardCapture(Clipboard& clipboard) : clipboard_(clipboard) {}
  std::string capture(Mode, CaretTo) override { return clipboard_.text(); }

 private:
  Clipboard& clipboard_;
};

struct DesktopServices {
  std::shared_ptr<X11Session> session;  // null when not on X11
  std::unique_ptr<Keystrokes> keystrokes;
  std::unique_ptr<CaptureService> capture;
};

// Call once, after the QGuiApplication exists and before the user can switch
// away: the previous application is tracked from then on. `clipboard` must
// outlive the services.
DesktopServices makeDesktopServices(Clipboard& clipboard);

std::unique_ptr<CaptureService> makeCaptureService(Clipboard& clipboard,
                                                   std::shared_ptr<X11Session> session);

}  // namespace pivdor
