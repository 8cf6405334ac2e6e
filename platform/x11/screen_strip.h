#pragma once
// The timer bar as a dock on an EWMH desktop: while it is shown it reserves
// its strip of the screen (_NET_WM_STRUT and _NET_WM_STRUT_PARTIAL), so that
// maximised windows and the work area leave it uncovered, and it stays out of
// task bars and pagers. Its window type stays normal, so that the window
// manager still gives it the keyboard for the recipient field; except under
// mutter inside a Wayland session, which keeps a normal window out of every
// strip reserved, its own included, and so pushes the bar below its own
// strip: there it is a dock, which mutter leaves at its edge and still gives
// the keyboard when asked.
#include <QRect>
#include <array>
#include <cstdint>

class QWidget;

namespace pivdor {

// _NET_WM_STRUT_PARTIAL's twelve values: left, right, top, bottom, then the
// start and end of each edge's strip. The first four are _NET_WM_STRUT.
using StripValues = std::array<std::uint32_t, 12>;

// The strip a bar at `bar` reserves on a root window of `root` (both in
// device pixels): at the top edge when the bar lies in the upper half of the
// screen, else at the bottom.
StripValues StripFor(const QRect& bar, const QRect& root);

// Both do nothing off X11 or before the widget has its native window.
// Reserves the bar's strip from where it stands now and keeps it off task
// bars and pagers; call again after every show, move and flag change.
void ReserveScreenStrip(QWidget& bar);
// Gives the strip back (the bar is hidden).
void ReleaseScreenStrip(QWidget& bar);

}  // namespace pivdor
