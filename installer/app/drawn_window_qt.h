#pragma once
// Showing a window from a step that does not return to the event loop for a
// while (the installer copies its files in one go): the window is mapped and
// drawn before the step goes on, so that it is seen, not a blank frame or the
// picture of the dialog that stood there before.
#include <QWidget>

namespace pivdor::installer {

// Shows `window` and runs the event loop, without user input, until the
// window has been drawn once on the screen or `limitMs` have passed (a
// window manager that never maps it). Returns whether it was drawn.
bool ShowDrawn(QWidget& window, int limitMs = 2000);

}  // namespace pivdor::installer
