#pragma once
// The key code a key press carries in the bar's LastKeyCode and key table:
// the virtual-key numbering of the system the settings and rules came from
// (Enter 13, F1 112, letters as their capitals), so that the model compares
// plain numbers and never sees a toolkit key.
#include <Qt>

class QKeyEvent;

namespace pivdor {

// 0 for a key that has no such code (the model treats it as any other key).
int VirtualKeyCode(int qtKey, Qt::KeyboardModifiers modifiers);
int VirtualKeyCode(const QKeyEvent& event);

}  // namespace pivdor
