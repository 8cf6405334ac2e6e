#pragma once
// The installer's small window routines on the toolkit: centring a window
// on the screen and leaving the window manager nothing of its system menu.
class QWidget;

namespace pivdor::installer {

// The top-left corner that centres a window of the given size on a screen.
struct Placement {
  int left = 0;
  int top = 0;
};
Placement CentredPlacement(int screenWidth, int screenHeight, int windowWidth, int windowHeight);

// Centres the window (its frame, when it has one) on its screen, with the
// busy pointer shown meanwhile.
void CenterWindow(QWidget& window);

// The window may be moved and nothing else: no menu, no close, minimise or
// maximise (the Motif hints on X11). False where there is no X11 window.
bool RemoveSystemMenu(QWidget& window);

}  // namespace pivdor::installer
