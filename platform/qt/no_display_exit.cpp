/*
 * Holds Qt's messages back while the application object is built, then replays them in order
 * through the handler that was there before. A fatal message instead ends the process with one
 * line and status 1. The state is global because a Qt message handler is a plain function, so
 * guards must not overlap.
 */
#include "platform/qt/no_display_exit.h"

#include <QString>
#include <QtGlobal>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace pivdor {
namespace {

struct HeldMessage {
  QtMsgType type;
  std::string category;
  QString text;
};

const char* g_program = "";
QtMessageHandler g_previous = nullptr;
std::vector<HeldMessage>& Held() {
  static std::vector<HeldMessage> held;
  return held;
}

std::string DisplayNamed() {
  const char* x = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  if ((x == nullptr || *x == '\0') && (wayland == nullptr || *wayland == '\0'))
    return "neither DISPLAY nor WAYLAND_DISPLAY is set";
  // DISPLAY wins when both are set; an empty one counts as unset, so WAYLAND_DISPLAY is named
  // then.
  return std::string("cannot open the display ") + (x != nullptr && *x != '\0' ? x : wayland);
}

void Hold(QtMsgType type, const QMessageLogContext& context, const QString& text) {
  if (type == QtFatalMsg) {
    // The only fatal message of the application's construction: no platform.
    std::fprintf(stderr, "%s: a graphical session is needed (%s)\n", g_program,
                 DisplayNamed().c_str());
    std::fflush(stderr);
    // Runs no destructors or exit handlers while the application is half built.
    std::_Exit(1);
  }
  Held().push_back({type, context.category != nullptr ? context.category : "", text});
}

}  // namespace

NoDisplayExit::NoDisplayExit(const char* program) : active_(true) {
  g_program = program;
  Held().clear();
  g_previous = qInstallMessageHandler(Hold);
}

void NoDisplayExit::release() {
  if (!active_) return;
  active_ = false;
  qInstallMessageHandler(g_previous);
  std::vector<HeldMessage> held;
  // With the old handler back and the list emptied first, a message logged during the replay
  // cannot change the list being walked.
  held.swap(Held());
  for (const HeldMessage& m : held) {
    const QMessageLogContext context(nullptr, 0, nullptr, m.category.c_str());
    if (g_previous != nullptr) {
      g_previous(m.type, context, m.text);
    } else {
      qt_message_output(m.type, context, m.text);
    }
  }
}

}  // namespace pivdor
