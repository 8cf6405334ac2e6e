#pragma once
// A modal window that belongs to its owner: transient for it, with neither a
// minimise nor a maximise action offered by the window manager, and never
// left hidden while it blocks the program.
//
// Some window managers (openbox among them) offer minimising on every
// dialog, whatever its Motif hints say; they drop it only for window types
// that never minimise, so the window is announced as a toolbar first and a
// dialog second. A minimised modal window would leave every other window of
// the program waiting for it with nothing to click on: it comes back at once,
// and whenever another window of ours that it blocks is activated (a click on
// the keypad, a second start).
class QWidget;

namespace pivdor {

// Call once, before the window is first shown. `owner` (may be null) is the
// window it belongs to. Off X11 only the return from minimised applies.
void KeepAsOwnedDialog(QWidget& dialog, QWidget* owner);

}  // namespace pivdor
