#pragma once
// A Wayland compositor for tests, in the test's own process and event loop:
// a seat, the toplevel list, data control and a virtual keyboard (each can
// be left out), with toplevels and selections the test sets. It draws
// nothing and has no clients of its own: the toplevels are names, the
// selections texts it sends when asked.
#include <QTemporaryDir>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace pivdor::testing {

class FakeCompositor {
 public:
  struct Offers {
    bool toplevels = true;
    bool dataControl = true;
    bool virtualKeyboard = true;
  };
  // How a selection's text is sent when a client asks for it.
  enum class Answer { Text, Never, TooLarge };

  // Listens on a socket in a runtime directory of its own, and points
  // $XDG_RUNTIME_DIR and $WAYLAND_DISPLAY at it.
  explicit FakeCompositor(Offers offers);
  ~FakeCompositor();
  FakeCompositor(const FakeCompositor&) = delete;
  FakeCompositor& operator=(const FakeCompositor&) = delete;
  bool listening() const;

  // A new toplevel; returns its number.
  int addToplevel(const std::string& appId);
  // The focus moves to it, as a compositor tells it: the new one active
  // first, the old one no more after.
  void activate(int toplevel);
  int active() const { return active_; }
  // The active toplevel's program highlights `text`.
  void setPrimary(const std::string& text);
  Answer answer = Answer::Text;

  struct Key {
    std::uint32_t code;  // evdev
    bool shift;
  };
  // Keys pressed on virtual keyboards, and what the focused program does
  // with each.
  std::vector<Key> keys;
  std::function<void(const Key&)> onKey;
  // Toplevels the clients asked to activate.
  std::vector<int> activationRequests;

  // Ends at once, as a crash does: every client's connection breaks.
  void crash();

  struct State;

 private:
  std::unique_ptr<State> state_;
  int active_ = -1;
  QTemporaryDir runtime_;
};

}  // namespace pivdor::testing
