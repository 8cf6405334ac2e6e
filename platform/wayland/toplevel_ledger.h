#pragma once
// What the Wayland capture knows of the desktop's windows (toplevels) and of
// its selections, from the compositor's events: which toplevel is active,
// the last active one that is not ours (where the user worked before coming
// to us), and which toplevel was active when each selection arrived, so that
// a capture takes text only from the program the user was in. It reads no
// text and speaks to no compositor (wayland_*_qt.h do).
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace pivdor {

enum class SelectionKind { Primary, Clipboard };

class ToplevelLedger {
 public:
  using Id = std::uint64_t;  // the caller's number for a toplevel, never reused

  // `ownAppIds`: the app ids our own windows carry (on XWayland their X
  // class or instance name).
  explicit ToplevelLedger(std::vector<std::string> ownAppIds);

  // A toplevel's details as of the compositor's "done" for it (new or
  // changed).
  void update(Id id, std::string appId, bool activated);
  void closed(Id id);
  // A new selection arrived (`present`), or it was cleared: it belongs to
  // the toplevel active at this moment, if any.
  void selectionChanged(SelectionKind kind, bool present);
  // A selection whose owner is not known (the one already set when we
  // connected): it belongs to nobody, and is never captured.
  void selectionOfUnknownOwner(SelectionKind kind);

  std::optional<Id> active() const { return active_; }
  // The last toplevel active that is not ours and is still open. Ours are
  // told by their app id when asked, not when activated: a window may be
  // active before it names itself.
  std::optional<Id> previous() const;
  bool isOwn(Id id) const;
  bool isTerminal(Id id) const;

  // Counts the selections of `kind` seen, to tell a fresh one from an old.
  unsigned long changes(SelectionKind kind) const { return state(kind).changes; }
  // True when the current selection of `kind` arrived while `id` was the
  // active toplevel (never ours), and when `changesBefore` is given, after
  // that many changes.
  bool selectionFrom(SelectionKind kind, Id id, std::optional<unsigned long> changesBefore) const;

 private:
  struct Toplevel {
    std::string appId;
    bool activated = false;
  };
  struct Selection {
    bool present = false;
    std::optional<Id> source;
    unsigned long changes = 0;
  };
  const Selection& state(SelectionKind kind) const {
    return kind == SelectionKind::Primary ? primary_ : clipboard_;
  }
  Selection& state(SelectionKind kind) {
    return kind == SelectionKind::Primary ? primary_ : clipboard_;
  }

  std::vector<std::string> ownAppIds_;
  std::map<Id, Toplevel> toplevels_;
  std::optional<Id> active_;
  std::vector<Id> activations_;  // each open toplevel once, the latest last
  Selection primary_;
  Selection clipboard_;
};

}  // namespace pivdor
