/*
 * Picks the capture and keystroke services from Qt's platform name and from what can be opened.
 * The X11 or do-nothing pair is built first; if the Wayland capture opens, it replaces the capture
 * and wraps the keystrokes, which still handle everything but the switch. LateDesktopServices puts
 * off that choice until first use, its two forwarders connecting before they pass a call on.
 */
#include "platform/x11/capture_factory.h"

#include <QGuiApplication>

#include <utility>

#include "core/key_sequence.h"
#include "platform/wayland/wayland_capture_qt.h"
#include "platform/x11/x11_capture.h"
#include "platform/x11/x11_keystrokes.h"

namespace pivdor {
namespace {

class NoKeystrokes : public Keystrokes {
 public:
  void sendWaiting(const std::string&) override {}
};

// On the Wayland route the previous application is the compositor's
// previous toplevel, which X does not see when it is a Wayland program: the
// switch to it (Alt+Tab) goes there, other keys as before.
class WaylandSwitch : public Keystrokes {
 public:
  WaylandSwitch(WaylandCapture& capture, std::unique_ptr<Keystrokes> others)
      : capture_(capture), others_(std::move(others)) {}
  void sendWaiting(const std::string& sequence) override {
    const ParsedKeys parsed = ParseKeySequence(sequence);
    // Only a sequence that is the switch alone is taken over; one with further keys, or one that
    // does not parse, goes unchanged to the other keystrokes.
    if (!parsed.error && parsed.keys.size() == 1 && IsSwitchToPreviousApp(parsed.keys[0])) {
      capture_.activatePrevious();
      return;
    }
    others_->sendWaiting(sequence);
  }

 private:
  WaylandCapture& capture_;
  std::unique_ptr<Keystrokes> others_;
};

}  // namespace

std::unique_ptr<CaptureService> makeCaptureService(const std::shared_ptr<X11Session>& session) {
  // A session that is null or has lost its connection gives the empty capture, so callers never
  // get null.
  if (session && session->connected()) return std::make_unique<X11Capture>(session);
  return std::make_unique<NoCapture>();
}

DesktopServices makeDesktopServices() {
  DesktopServices services;
  if (QGuiApplication::platformName() == QLatin1String("xcb")) {
    services.session = X11Session::openForQt();
  }
  if (services.session) {
    services.keystrokes = std::make_unique<X11Keystrokes>(services.session);
  } else {
    services.keystrokes = std::make_unique<NoKeystrokes>();
  }
  services.capture = makeCaptureService(services.session);
  const QString platform = QGuiApplication::platformName();
  if (platform == QLatin1String("xcb") || platform.startsWith(QLatin1String("wayland"))) {
    // When this gives null, the services chosen above stay and the route remains Display.
    if (auto wayland = WaylandCapture::open(OwnAppIds())) {
      // The wrapper takes its reference before the pointer moves into `services.capture`; the move
      // leaves the object where it is, so the reference stays good.
      services.keystrokes =
          std::make_unique<WaylandSwitch>(*wayland, std::move(services.keystrokes));
      services.capture = std::move(wayland);
      services.route = CaptureRoute::WlrootsProtocols;
    }
  }
  return services;
}

CaptureRoute LateDesktopServices::route() {
  connect();
  return services_->route;
}

void LateDesktopServices::connect() {
  // The choice is made once; later calls keep the same services.
  if (!services_) services_ = makeDesktopServices();
}

std::string LateDesktopServices::Capture::capture(Mode mode, CaretTo caret) {
  owner_.connect();
  return owner_.services_->capture->capture(mode, caret);
}

void LateDesktopServices::Capture::whenModifiersReleased(std::function<void(bool)> then) {
  owner_.connect();
  owner_.services_->capture->whenModifiersReleased(std::move(then));
}

void LateDesktopServices::Keys::sendWaiting(const std::string& sequence) {
  owner_.connect();
  owner_.services_->keystrokes->sendWaiting(sequence);
}

}  // namespace pivdor
