/*
 * Maps toolkit keys to virtual-key numbers: function keys, letters and digits by their distance
 * from the first of their run, other keys through a table. The event overload only unpacks key and
 * modifiers for the other one.
 */
#include "ui/common/key_code_qt.h"

#include <QKeyEvent>

#include "core/key_codes.h"

namespace pivdor {
namespace {

struct KeyPair {
  int qt;
  int code;
};

// Codes may repeat: Tab and Backtab both give 9, and both Enter keys give kKeyEnter. The model
// cannot tell such pairs apart by code.
constexpr KeyPair kNamedKeys[] = {
    {Qt::Key_Backspace, 8},      {Qt::Key_Tab, 9},           {Qt::Key_Backtab, 9},
    {Qt::Key_Return, kKeyEnter}, {Qt::Key_Enter, kKeyEnter}, {Qt::Key_Shift, 16},
    {Qt::Key_Control, 17},       {Qt::Key_Alt, 18},          {Qt::Key_Pause, 19},
    {Qt::Key_CapsLock, 20},      {Qt::Key_Escape, 27},       {Qt::Key_Space, 32},
    {Qt::Key_PageUp, 33},        {Qt::Key_PageDown, 34},     {Qt::Key_End, 35},
    {Qt::Key_Home, 36},          {Qt::Key_Left, 37},         {Qt::Key_Up, 38},
    {Qt::Key_Right, 39},         {Qt::Key_Down, 40},         {Qt::Key_Insert, 45},
    {Qt::Key_Delete, 46},
};

}  // namespace

int VirtualKeyCode(int key, Qt::KeyboardModifiers modifiers) {
  if (key >= Qt::Key_F1 && key <= Qt::Key_F24) return kKeyF1 + (key - Qt::Key_F1);
  if (key >= Qt::Key_A && key <= Qt::Key_Z) return 'A' + (key - Qt::Key_A);
  if (key >= Qt::Key_0 && key <= Qt::Key_9) {
    // The numeric keypad's digits have codes of their own.
    const bool keypad = modifiers.testFlag(Qt::KeypadModifier);
    // The toolkit reports one key value for both places, so only the modifier separates them:
    // Key_7 gives kKeyNumPadZero + 7 or kKeyMainRowZero + 7.
    return (keypad ? kKeyNumPadZero : kKeyMainRowZero) + (key - Qt::Key_0);
  }
  for (const KeyPair& pair : kNamedKeys) {
    if (pair.qt == key) return pair.code;
  }
  return 0;
}

int VirtualKeyCode(const QKeyEvent& event) {
  return VirtualKeyCode(event.key(), event.modifiers());
}

}  // namespace pivdor
