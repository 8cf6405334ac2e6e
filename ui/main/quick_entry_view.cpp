#include "ui/main/quick_entry_view.h"

#include <QKeyEvent>

#include "core/key_codes.h"
#include "core/light_grey.h"
#include "core/windows1252_qt.h"
#include "ui/common/key_code_qt.h"

namespace pivdor {
namespace {}  // namespace

int RuleKeyCode(int qtKey, Qt::KeyboardModifiers modifiers) {
  const int code = VirtualKeyCode(qtKey, modifiers);
  return code == kKeyEnter || DigitOfKey(code) >= 0 ? code : 0;
}

QuickEntryView::QuickEntryView(KeypadModel& model, QWidget* parent)
    : QLineEdit(parent), model_(model) {
  setObjectName(QStringLiteral("QuickEntry"));
  setFrame(false);
  setMaxLength(static_cast<int>(kEntryMaxLength));
  setAcceptDrops(false);
  QPalette grey = palette();
  grey.setColor(QPalette::Base, QColor(kLightGrey));
  setPalette(grey);
  connect(this, &QLineEdit::textEdited, this, [this] { report(); });
  connect(this, &QLineEdit::cursorPositionChanged, this, [this] { report(); });
  connect(this, &QLineEdit::selectionChanged, this, [this] { report(); });
}

void QuickEntryView::render() {
  const EntryField& field = model_.entry();
  quiet_ = true;
  const QString shown = FromWindows1252(field.text);
  if (text() != shown) setText(shown);
  const int start = hasSelectedText() ? selectionStart() : cursorPosition();
  const int length = static_cast<int>(selectedText().size());
  const int caret = cursorPosition();
  // The anchor is whichever end of the selection the caret is not at. With 2 to 5 selected, a
  // caret at 2 gives anchor 5 and a caret at 5 gives anchor 2; with no selection the length is 0
  // and both are equal.
  const int anchor = start == caret ? start + length : start;
  if (caret != field.caret || anchor != field.anchor) {
    if (field.caret == field.anchor) {
      setCursorPosition(field.caret);
    } else {
      // The length is negative when the caret lies before the anchor: anchor 5 and caret 2 select
      // -3 from 5, which leaves the caret at 2.
      setSelection(field.anchor, field.caret - field.anchor);
    }
  }
  quiet_ = false;
}

void QuickEntryView::report() {
  if (quiet_) return;
  const int caret = cursorPosition();
  int anchor = caret;
  if (hasSelectedText()) {
    const int start = selectionStart();
    anchor = start == caret ? start + static_cast<int>(selectedText().size()) : start;
  }
  model_.entryEdited(ToWindows1252(text()), caret, anchor);
}

void QuickEntryView::keyPressEvent(QKeyEvent* event) {
  const int code = RuleKeyCode(event->key(), event->modifiers());
  if (code == kKeyEnter) {
    event->accept();
    model_.entryKeyDown(code);
    return;
  }
  // A digit typed without a command modifier reaches the model twice: here as a key code, then
  // below as a character.
  if (code != 0) model_.entryKeyDown(code);

  const QString typed = event->text();
  // Shift is not in the list, so capitals still count as typing.
  const bool command =
      event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
  if (!command && typed.size() == 1 && typed.at(0).isPrint()) {
    const std::string bytes = ToWindows1252(typed);
    event->accept();
    // A character the field's encoding cannot hold is not typed at all.
    if (bytes.size() == 1 && (bytes[0] != '?' || typed == QStringLiteral("?"))) {
      model_.entryCharacter(bytes[0]);
    }
    return;
  }
  // One key can raise several signals, so they are muted and a single report follows once text and
  // caret are both final.
  quiet_ = true;
  QLineEdit::keyPressEvent(event);
  quiet_ = false;
  report();
}

void QuickEntryView::keyReleaseEvent(QKeyEvent* event) {
  const int code = RuleKeyCode(event->key(), event->modifiers());
  if (code != 0) model_.entryKeyUp(code);
  QLineEdit::keyReleaseEvent(event);
}

}  // namespace pivdor
