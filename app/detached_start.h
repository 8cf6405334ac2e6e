#pragma once
// A first start from a tel: link must not hold whoever opened the link (a
// terminal's xdg-open under a plain window manager waits for its handler):
// the process forks before any Qt object exists, the child runs on in a
// session of its own and becomes the running copy, and the parent ends once
// the child has the number in hand. Nothing here knows of Qt or the dialer.
#include <string>
#include <vector>

namespace pivdor {

// True when the command line's number came from a tel: link.
bool StartedByLink(const std::vector<std::string>& args);

// In the parent, never returns: it exits 0 once the child acknowledges, 1
// when the child ends first. Returns in the child (its standard streams on
// /dev/null, a session leader) and, when fork fails, in this process.
void DetachFromCaller();

// What the child tells the parent, once: the number is taken (by this copy
// or one that ran meanwhile), or this start failed. Without a parent waiting,
// nothing happens.
enum class DetachedOutcome { NumberTaken, Failed };
void ReportToCaller(DetachedOutcome outcome);

}  // namespace pivdor
