#pragma once
// While a modal window of the program is open (the about box, the settings
// panel, a message box, a file, font or printer dialog, the first-run
// notice), it stays above every other window of the program, the
// always-on-top ones (keypad, memory pad, log viewer, timer bar) included,
// and activating or raising any window it blocks brings it forward again.
// Otherwise a click on an always-on-top window lifts that window over the
// box, every further click is ignored, and the program looks frozen.
//
// One watcher for the whole application, so that dialogs the toolkit builds
// itself are covered too. Windows that belong to the modal window (its help,
// its popups, a box it opens) are left alone.
class QApplication;

namespace pivdor {

// Call once, after the application object exists.
void KeepModalWindowsAbove(QApplication& app);

}  // namespace pivdor
