#include "core/selection_origin.h"

namespace pivdor {

bool SelectionOrigin::Before(const Stamp& a, const Stamp& b) {
  // The difference read as signed: right across the wrap of the server's
  // clock, every 49.7 days.
  if (a.time != b.time) return static_cast<std::int32_t>(a.time - b.time) < 0;
  return a.order < b.order;
}

void SelectionOrigin::activated(std::optional<Window> window, Whose whose, Time time) {
  const Stamp now = stamp(time);
  if (whose == Whose::Own) {
    if (other_ && !other_->end) other_->end = now;
    return;
  }
  // The same window told again is the same turn: what it highlighted stays
  // its own. An unknown one always begins a turn of nobody's.
  if (window && other_ && !other_->end && other_->window == window) return;
  other_ = Turn{window, now, std::nullopt};
}

void SelectionOrigin::selectionChanged(Time time) { change_ = stamp(time); }

std::optional<SelectionOrigin::Window> SelectionOrigin::previous() const {
  if (!other_) return std::nullopt;
  return other_->window;
}

bool SelectionOrigin::changedDuringPrevious() const {
  if (!other_ || !other_->window || !change_) return false;
  return Before(other_->start, *change_) && (!other_->end || Before(*change_, *other_->end));
}

}  // namespace pivdor
