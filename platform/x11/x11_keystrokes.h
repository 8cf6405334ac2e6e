#pragma once
// Keys typed into other X programs through the XTest extension. Alt+Tab is
// not pressed but done: the previous application is activated and waited
// for. Our own fields never get keys from here: their models edit them.
#include <memory>
#include <string>
#include <vector>

#include "core/key_sequence.h"
#include "core/keystrokes.h"
#include "platform/x11/x11_session.h"

namespace pivdor {

class X11Keystrokes : public Keystrokes {
 public:
  explicit X11Keystrokes(std::shared_ptr<X11Session> session);

  // A malformed sequence sends nothing. When the switch to the previous
  // application fails (there is none), the keys after it are not sent:
  // they were meant for another program, not for ours.
  void sendWaiting(const std::string& sequence) override;

  enum class Sent { All, Stopped };
  // Sends without waiting for the keys to be handled.
  Sent send(const std::vector<KeyStroke>& keys);
  // Returns once the active window's program has handled what was sent.
  bool awaitProcessed();  // false: it did not answer in time

 private:
  bool press(const KeyStroke& key);

  std::shared_ptr<X11Session> session_;
  bool haveXTest_ = false;
};

}  // namespace pivdor
