#pragma once
// Capture under X11: the previous application is activated and its
// highlighted text read straight from the PRIMARY selection; for the whole
// line its caret's line is selected first (Home, Shift+End). A program that
// does not offer its selection as PRIMARY gets Ctrl+Insert and its CLIPBOARD
// is read. End (or Home, for the timer bar's paste) is pressed last, as after
// the copy keystrokes.
//
// Terminal emulators get no keys at all: they would pass them to the shell
// as escape sequences. Their highlight is taken as it stands.
//
// Inside a Wayland session the previous program may be a Wayland one, which
// X can neither activate nor send keys to: its highlight, as the window
// manager offers it under PRIMARY, is taken as it stands in either mode, and
// only when it changed while that program was the active one.
//
// What is dialled is, in this order: the text the keys selected or copied;
// what the user highlighted in that program (keys that leave the selection
// unchanged selected nothing); nothing. Never the clipboard's older text: it
// may be what an earlier capture of ours left there. Text captured from
// PRIMARY is put on the clipboard, where the copy keystrokes would have left
// it.
#include <memory>
#include <optional>
#include <string>

#include "core/keystrokes.h"
#include "platform/x11/held_modifiers.h"
#include "platform/x11/x11_keystrokes.h"
#include "platform/x11/x11_session.h"

namespace pivdor {

class X11Capture : public CaptureService {
 public:
  explicit X11Capture(std::shared_ptr<X11Session> session);
  std::string capture(Mode mode, CaretTo caret) override;
  void whenModifiersReleased(std::function<void(bool released)> then) override;

 private:
  struct Taken {
    QString text;
    bool fromPrimary = false;
  };
  std::optional<Taken> takeByKeys(Mode mode, CaretTo caret, XId target);
  std::optional<Taken> takeFromWaylandProgram();
  std::string finish(Taken taken);
  // The selection's text when `target`'s program holds it (not we), and it
  // was set after `changesBefore` when that is given.
  std::optional<QString> readFrom(XId selection, XId target,
                                  std::optional<unsigned long> changesBefore);
  bool isTerminal(XId window);
  bool pressAndWait(const char* sequence);  // false: the program did not answer
  void awaitOwnerChange(XId selection, unsigned long changesBefore);

  std::shared_ptr<X11Session> session_;
  X11Keystrokes keys_;
  ModifierRelease release_;
};

}  // namespace pivdor
