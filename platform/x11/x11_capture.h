#pragma once
// Capture under X11: the previous application is activated and its
// highlighted text read straight from the PRIMARY selection; for the whole
// line its caret's line is selected first (Home, Shift+End). A program that
// does not offer its selection as PRIMARY gets Ctrl+Insert and its CLIPBOARD
// is read. End is pressed last, as after the copy keystrokes.
//
// Nothing captured (no other window, nothing highlighted, no copy): the
// clipboard's text, unchanged. Text captured from PRIMARY is also put on the
// clipboard, where the copy keystrokes would have left it.
#include <memory>
#include <optional>
#include <string>

#include "core/keystrokes.h"
#include "platform/x11/x11_keystrokes.h"
#include "platform/x11/x11_session.h"

namespace pivdor {

class X11Capture : public CaptureService {
 public:
  X11Capture(std::shared_ptr<X11Session> session, Clipboard& clipboard);
  std::string capture(Mode mode) override;

 private:
  // The selection's text when `target`'s program holds it (not we), and it
  // was set after `changesBefore` when that is given.
  std::optional<QString> readFrom(XId selection, XId target,
                                  std::optional<unsigned long> changesBefore);
  bool pressAndWait(const char* sequence);  // false: the program did not answer
  void awaitOwnerChange(XId selection, unsigned long changesBefore);

  std::shared_ptr<X11Session> session_;
  Clipboard& clipboard_;
  X11Keystrokes keys_;
};

}  // namespace pivdor
