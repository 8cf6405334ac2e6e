#pragma once
// The entry field: a borderless line edit that hands the model the keys and
// characters it rules on (Enter, the digit keys, keypad letters, printable
// characters) and leaves the rest of the editing (caret keys, Backspace,
// Delete, the clipboard, the input method) to the toolkit, reporting what
// that left behind. It shows the model's text, caret and selection.
#include <QLineEdit>

#include "ui/main/keypad_model.h"

namespace pivdor {

// The key code the window's rules use: 13 for Enter, 48-57 for the main-row
// digits, 96-105 for the numeric pad's; 0 for any other key.
int RuleKeyCode(int qtKey, Qt::KeyboardModifiers modifiers);

class QuickEntryView : public QLineEdit {
 public:
  QuickEntryView(KeypadModel& model, QWidget* parent);

  // Shows the model's field; changes nothing that already matches.
  void render();

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void keyReleaseEvent(QKeyEvent* event) override;

 private:
  void report();

  KeypadModel& model_;
  bool quiet_ = false;  // our own changes, and the toolkit's mid-edit ones
};

}  // namespace pivdor
