/*
 * Turns toplevel and selection events into two answers: which foreign toplevel was active last,
 * and whether the current selection arrived while a given toplevel was active. update() and
 * closed() keep the active id and the activation order, and a new selection is stamped with the id
 * active at that moment. Events must therefore be fed in the order they happened: an activation
 * reported after its selection leaves that selection with the earlier toplevel, or with none.
 */
#include "platform/wayland/toplevel_ledger.h"

#include <algorithm>
#include <utility>

#include "core/terminal_emulators.h"

namespace pivdor {

ToplevelLedger::ToplevelLedger(std::vector<std::string> ownAppIds)
    : ownAppIds_(std::move(ownAppIds)) {}

void ToplevelLedger::update(Id id, std::string appId, bool activated) {
  Toplevel& toplevel = toplevels_[id];
  toplevel.appId = std::move(appId);
  toplevel.activated = activated;
  if (activated) {
    active_ = id;
    // Moves the id to the end rather than listing it twice: activating 1, 4, 1 leaves 4, 1, so
    // closing 1 makes previous() fall back to 4.
    activations_.erase(std::remove(activations_.begin(), activations_.end(), id),
                       activations_.end());
    activations_.push_back(id);
  } else if (active_ == id) {
    // The next one may have said it is active before this one said it is
    // not: only the toplevel that is active now stops being so.
    active_.reset();
  }
}

void ToplevelLedger::closed(Id id) {
  toplevels_.erase(id);
  if (active_ == id) active_.reset();
  activations_.erase(std::remove(activations_.begin(), activations_.end(), id), activations_.end());
  for (Selection* selection : {&primary_, &clipboard_}) {
    // A later toplevel never inherits a closed one's text.
    if (selection->source == id) selection->source.reset();
  }
}

void ToplevelLedger::selectionChanged(SelectionKind kind, bool present) {
  Selection& selection = state(kind);
  selection.present = present;
  // The stamp is not revised when the focus moves on later. Clearing drops it, yet still counts as
  // a change.
  selection.source = present ? active_ : std::nullopt;
  ++selection.changes;
}

void ToplevelLedger::selectionOfUnknownOwner(SelectionKind kind) {
  Selection& selection = state(kind);
  selection.present = true;
  selection.source.reset();
  ++selection.changes;
}

std::optional<ToplevelLedger::Id> ToplevelLedger::previous() const {
  for (auto it = activations_.rbegin(); it != activations_.rend(); ++it) {
    if (!isOwn(*it)) return *it;
  }
  return std::nullopt;
}

bool ToplevelLedger::isOwn(Id id) const {
  const auto it = toplevels_.find(id);
  // An unknown toplevel, or one with no app id yet, counts as foreign.
  if (it == toplevels_.end() || it->second.appId.empty()) return false;
  return std::find(ownAppIds_.begin(), ownAppIds_.end(), it->second.appId) != ownAppIds_.end();
}

bool ToplevelLedger::isTerminal(Id id) const {
  const auto it = toplevels_.find(id);
  return it != toplevels_.end() && IsTerminalAppId(it->second.appId);
}

bool ToplevelLedger::selectionFrom(SelectionKind kind, Id id,
                                   std::optional<unsigned long> changesBefore) const {
  const Selection& selection = state(kind);
  // An empty source equals no id, so a selection without a known owner fails here.
  if (!selection.present || selection.source != id || isOwn(id)) return false;
  return !changesBefore || selection.changes != *changesBefore;
}

}  // namespace pivdor
