#pragma once
// The keypad's entry field as text, caret and selection, with the edits the
// window makes to it: a keypad letter typed becomes its digit at the end, a
// keypad key appends its digit, Back drops the last character. Ordinary
// editing (arrows, Backspace, paste) is the toolkit's; what it leaves is
// brought back within the field's rules by Sanitized.
#include <cstddef>
#include <optional>
#include <string>

namespace pivdor {

inline constexpr std::size_t kEntryMaxLength = 40;

// Text in Windows-1252 bytes; the selection runs from anchor to caret.
struct EntryField {
  std::string text;
  int caret = 0;
  int anchor = 0;

  int selectionStart() const { return caret < anchor ? caret : anchor; }
  int selectionLength() const { return caret < anchor ? anchor - caret : caret - anchor; }
  bool operator==(const EntryField&) const = default;
};

// The digit whose key carries the letter (either case); Q and Z have none.
std::optional<char> KeypadDigit(char c);

void SelectAll(EntryField& field);
// A text set by the program: the caret at its end, nothing selected.
void SetText(EntryField& field, std::string text);

// A character typed into the field. A keypad letter appends its digit at the
// end (a selection is kept as text, not replaced) and leaves the caret at the
// end; any other printable character replaces the selection, or goes in at
// the caret, when the field has room for it. Control characters do nothing.
void TypeCharacter(EntryField& field, char c);

// The digit at the end, the caret after it; nothing is added to a full field.
void AppendAtEnd(EntryField& field, char digit);

// The last character removed, the caret at the end.
void DeleteLast(EntryField& field);

// What the toolkit's own editing left, within the field's rules: control
// characters dropped, at most kEntryMaxLength characters, caret and anchor
// inside the text.
EntryField Sanitized(std::string text, int caret, int anchor);

}  // namespace pivdor
