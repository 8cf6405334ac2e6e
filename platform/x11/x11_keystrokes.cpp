/*
 * Turns parsed key strokes into XTest events on the session's connection. sendWaiting parses a
 * sequence, lets send press the keys or switch applications in order, and then waits for the
 * receiving program, and after a copy for the clipboard as well. send and awaitProcessed can also
 * be called separately by a caller that does its own waiting in between.
 */
#include "platform/x11/x11_keystrokes.h"

#include <QClipboard>
#include <QGuiApplication>

#include <algorithm>
#include <utility>

#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

namespace pivdor {
namespace {

// Upper bounds on the waits. kProcessTimeout applies to each of the session's two ping rounds, so
// a slow program can hold awaitProcessed for almost two seconds.
constexpr Millis kSwitchTimeout{1500};
constexpr Millis kProcessTimeout{1000};
constexpr Millis kCopyTimeout{500};

KeySym SymbolOf(const KeyStroke& key) {
  switch (key.named) {
    case NamedKey::Tab:
      return XK_Tab;
    case NamedKey::Home:
      return XK_Home;
    case NamedKey::End:
      return XK_End;
    case NamedKey::Backspace:
      return XK_BackSpace;
    case NamedKey::Insert:
      return XK_Insert;
    case NamedKey::Enter:
      return XK_Return;
    case NamedKey::Space:
      return XK_space;
    case NamedKey::Plain:
      break;
  }
  // Unsigned, so that 0xE9 stays 233 and passes the upper range test; as a negative number it
  // would fail both.
  const auto c = static_cast<unsigned char>(key.character);
  // Latin-1 key symbols are their code points; 0x80..0x9F have none.
  if ((c >= 0x20 && c < 0x7F) || c >= 0xA0) return c;
  return NoSymbol;
}

}  // namespace

X11Keystrokes::X11Keystrokes(std::shared_ptr<X11Session> session) : session_(std::move(session)) {
  int event = 0, error = 0, major = 0, minor = 0;
  haveXTest_ = session_ && session_->connected() &&
               XTestQueryExtension(session_->display(), &event, &error, &major, &minor);
}

void X11Keystrokes::sendWaiting(const std::string& sequence) {
  const ParsedKeys parsed = ParseKeySequence(sequence);
  if (parsed.error) return;
  // Only Insert with Ctrl and no other modifier counts as a copy.
  const bool copies = std::any_of(parsed.keys.begin(), parsed.keys.end(), [](const KeyStroke& k) {
    return k.named == NamedKey::Insert && k.held == Modifiers{.ctrl = true};
  });
  const XId clipboard = session_ ? session_->atom("CLIPBOARD") : 0;
  // Read before any key goes out; read later, it could already include the change that is waited
  // for.
  const unsigned long before = copies ? session_->selectionOwnerChanges(clipboard) : 0;
  // Qt keeps its own picture of the clipboard, which the caller reads next:
  // it is up to date once Qt has announced the change.
  const bool qtOnX11 = QGuiApplication::platformName() == QLatin1String("xcb");
  // Off xcb no signal is watched, so this starts out true and leaves the wait to the owner count.
  bool qtSawCopy = !qtOnX11;
  QMetaObject::Connection watch;
  if (copies && qtOnX11) {
    watch = QObject::connect(QGuiApplication::clipboard(), &QClipboard::changed,
                             [&](QClipboard::Mode mode) {
                               if (mode == QClipboard::Clipboard) qtSawCopy = true;
                             });
  }
  if (send(parsed.keys) == Sent::All && awaitProcessed() && copies &&
      session_->tracksSelectionOwners()) {
    // A program may answer the pings a moment before its copy is seen: wait
    // for the copy itself.
    session_->waitUntil(
        [&] { return session_->selectionOwnerChanges(clipboard) != before && qtSawCopy; },
        kCopyTimeout);
  }
  // The slot refers to this function's locals and must not outlive them. With no watch made, this
  // does nothing.
  QObject::disconnect(watch);
}

X11Keystrokes::Sent X11Keystrokes::send(const std::vector<KeyStroke>& keys) {
  if (!haveXTest_ || !session_->connected()) return Sent::Stopped;
  for (const KeyStroke& key : keys) {
    if (IsSwitchToPreviousApp(key)) {
      const XId previous = session_->previousWindow();
      if (previous == 0 || !session_->activate(previous, kSwitchTimeout)) return Sent::Stopped;
    } else {
      // The result is not looked at: a key the keyboard lacks is skipped and the rest still go
      // out, so All means the sequence ran to its end.
      press(key);
    }
  }
  XFlush(session_->display());
  return Sent::All;
}

bool X11Keystrokes::awaitProcessed() {
  // The active window is looked up after the keys were sent, so following a switch it is the new
  // program that gets asked.
  return session_->connected() &&
         session_->awaitProcessed(session_->activeWindow(), kProcessTimeout);
}

bool X11Keystrokes::press(const KeyStroke& key) {
  Display* display = session_->display();
  const KeySym symbol = SymbolOf(key);
  const KeyCode code = symbol == NoSymbol ? 0 : XKeysymToKeycode(display, symbol);
  if (code == 0) return false;  // the keyboard map has no such key
  Modifiers held = key.held;
  if (key.named == NamedKey::Plain && XkbKeycodeToKeysym(display, code, 0, 0) != symbol &&
      XkbKeycodeToKeysym(display, code, 0, 1) == symbol) {
    held.shift = true;  // "R" is Shift plus the R key
  }
  std::vector<KeyCode> modifiers;
  if (held.ctrl) modifiers.push_back(XKeysymToKeycode(display, XK_Control_L));
  if (held.alt) modifiers.push_back(XKeysymToKeycode(display, XK_Alt_L));
  if (held.shift) modifiers.push_back(XKeysymToKeycode(display, XK_Shift_L));
  // Modifiers go down before the key and come up after it in reverse order, so that none stays
  // held in the other program.
  for (KeyCode m : modifiers) XTestFakeKeyEvent(display, m, True, CurrentTime);
  XTestFakeKeyEvent(display, code, True, CurrentTime);
  XTestFakeKeyEvent(display, code, False, CurrentTime);
  for (auto it = modifiers.rbegin(); it != modifiers.rend(); ++it) {
    XTestFakeKeyEvent(display, *it, False, CurrentTime);
  }
  return true;
}

}  // namespace pivdor
