#pragma once
// Which window the user was in when the highlighted text last changed, for a
// desktop where one owner holds the selection on behalf of many programs:
// inside a Wayland session mutter offers every Wayland program's highlighted
// text as X's PRIMARY through a single bridge window of its own, so the owner
// no longer says whose text it is. Each change of the selection is tied to
// the window that was active when it arrived, and the text counts as the
// previous window's only when it arrived during that window's latest turn:
// not before it (an older text), not after our window took over (another
// program's, or one set behind the user's back).
//
// It is fed the server's events in the order they came, with the times they
// carry; it reads no selection and talks to no server.
#include <cstdint>
#include <optional>

namespace pivdor {

class SelectionOrigin {
 public:
  // An X window; 0 is one the X server cannot name (a Wayland program's,
  // or none at all).
  using Window = unsigned long;
  // The server's milliseconds, as events carry them; they wrap.
  using Time = std::uint32_t;
  enum class Whose { Other, Own };

  // `window` became active at `time`; nullopt when the event said a window
  // changed but no longer which (a later change overwrote it before it was
  // read): such a turn is nobody's.
  void activated(std::optional<Window> window, Whose whose, Time time);
  // The selection changed hands at `time`.
  void selectionChanged(Time time);

  // The latest window of another program that was active (the one before
  // ours, or the active one while none of ours is); nullopt when none was
  // seen, or its turn is nobody's.
  std::optional<Window> previous() const;
  // True when the selection's latest change arrived during the latest turn
  // of previous(), which is known.
  bool changedDuringPrevious() const;

 private:
  // Events of the same millisecond keep the order they came in.
  struct Stamp {
    Time time = 0;
    std::uint64_t order = 0;
  };
  struct Turn {
    std::optional<Window> window;
    Stamp start;
    std::optional<Stamp> end;  // when a window of ours took over
  };
  Stamp stamp(Time time) { return {time, ++events_}; }
  static bool Before(const Stamp& a, const Stamp& b);

  std::optional<Turn> other_;  // the latest other program's turn
  std::optional<Stamp> change_;
  std::uint64_t events_ = 0;
};

}  // namespace pivdor
