#pragma once
// Keys sent to the program the user worked in, and the clipboard.
#include <functional>
#include <string>

namespace pivdor {

class Keystrokes {
 public:
  virtual ~Keystrokes() = default;
  // Sends a sequence in the keystroke notation ("%{tab}^{insert}{end}") to
  // the window that is active at that moment and returns once processed.
  virtual void sendWaiting(const std::string& sequence) = 0;
};

class Clipboard {
 public:
  virtual ~Clipboard() = default;
  virtual std::string text() const = 0;  // Windows-1252 bytes; empty when none
  virtual void clear() = 0;
};

// Reads the text another program shows highlighted (or its caret's whole
// line) as the copy keystrokes would have put it on the clipboard.
class CaptureService {
 public:
  virtual ~CaptureService() = default;
  enum class Mode { CopySelection, SelectLineFirst };
  // Where the other program's caret is left: at the end of its line (the
  // dial button's capture) or at its start (the timer bar's paste).
  enum class CaretTo { End, Home };
  // Returns the captured text, or an empty text when nothing was captured
  // (also where other programs cannot be reached at all).
  virtual std::string capture(Mode mode, CaretTo caret) = 0;

  // Before a capture that a key shortcut asked for: its modifier keys may
  // still be held, and the capture's keys would reach the other program with
  // them (Ctrl+Shift+End selects far more than the line). Calls `then` once
  // no modifier key is held (at once when none is, else from the event
  // loop: nothing waits inside this call), with false when they were still
  // held after a few seconds: the capture is then given up. Where no keys
  // can be read or sent, at once.
  // By value: the services that wait keep `then` until the keys are let go.
  // NOLINTNEXTLINE(performance-unnecessary-value-param)
  virtual void whenModifiersReleased(std::function<void(bool released)> then) { then(true); }
};

}  // namespace pivdor
