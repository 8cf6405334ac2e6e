#include "platform/x11/x11_selection.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>

namespace pivdor {
namespace {

// A telephone number, or a line holding one: anything longer is not ours to take.
constexpr long kMaxBytes = 64 * 1024;

}  // namespace

SelectionText ReadSelection(X11Session& session, XId selection, Millis timeout) {
  if (!session.connected()) return {};
  Display* display = session.display();
  if (XGetSelectionOwner(display, selection) == None) return {SelectionStatus::NoOwner, {}};
  const Window window = session.utilityWindow();
  const Atom property = session.atom("PIVDOR_SELECTION");
  const Atom utf8 = session.atom("UTF8_STRING");
  for (const Atom target : {utf8, static_cast<Atom>(XA_STRING)}) {
    XDeleteProperty(display, window, property);
    bool answered = false;
    Atom answer = None;
    const int listener = session.addListener([&](const XEvent& event) {
      if (event.type == SelectionNotify && event.xselection.requestor == window &&
          event.xselection.selection == selection && event.xselection.target == target) {
        answered = true;
        answer = event.xselection.property;
      }
    });
    XConvertSelection(display, selection, target, property, window, CurrentTime);
    XFlush(display);
    session.waitUntil([&] { return answered; }, timeout);
    session.removeListener(listener);
    if (!answered || !session.connected()) return {};
    if (answer == None) continue;  // not offered in this form; try the next

    X11Session::ErrorTrap trap(session);
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    XGetWindowProperty(display, window, answer, 0, kMaxBytes / 4, True, AnyPropertyType, &type,
                       &format, &count, &after, &data);
    SelectionText result{SelectionStatus::Refused, {}};
    if (type == session.atom("INCR") || after > 0) {
      result.status = SelectionStatus::TooLarge;
    } else if (data != nullptr && format == 8 && (type == utf8 || type == XA_STRING)) {
      // The selection's own encodings, not the program's: STRING is
      // Latin-1, which differs from Windows-1252 in 0x80-0x9F. The capture
      // turns the text into Windows-1252 once, with the other Qt callers' helper.
      const auto* chars = reinterpret_cast<const char*>(data);
      const auto size = static_cast<qsizetype>(count);
      result = {SelectionStatus::Ok,
                type == utf8 ? QString::fromUtf8(chars, size) : QString::fromLatin1(chars, size)};
    }
    if (data != nullptr) XFree(data);
    XDeleteProperty(display, window, property);
    if (trap.failed()) return {};
    return result;
  }
  return {SelectionStatus::Refused, {}};
}

}  // namespace pivdor
