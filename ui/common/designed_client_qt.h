#pragma once
// The opening of a framed window built to its design: the designed face on
// the whole window, and an empty client widget as its central widget, on
// which the controls stand at their designed places.
//
// What else the keypad, the memory pad and the log viewer have alike is
// alike in shape only, and stays with each window: each constructor binds its
// own model type (with notices of its own, after the widgets exist), each
// header lists its own controls, and each event override does that window's
// work. The shared jobs are here and beside this file: PixelRect,
// MenuActions, AddWindowKeys, RenderGuard, FocusMovedByUser.
class QMainWindow;
class QWidget;

namespace pivdor {

// For a window the user may resize (the log viewer): the client takes
// whatever room the frame gives it.
QWidget* AddDesignedClient(QMainWindow& window);

// For a window whose size only the program sets (the keypad, the memory
// pad): the client is `width` pixels wide, its render sets its height, and
// the frame follows the client's fixed size.
QWidget* AddFixedDesignedClient(QMainWindow& window, int width);

}  // namespace pivdor
