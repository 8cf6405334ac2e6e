/*
 * Edits the entry field as a caret and anchor over single-byte text. Appending, deleting and
 * setting text finish with the two together at the end, while TypeCharacter sends keypad letters
 * to AppendAtEnd and handles other characters at the caret. Sanitized builds a fresh field from
 * text edited elsewhere.
 */
#include "ui/main/keypad_entry.h"

#include <algorithm>
#include <string_view>

namespace pivdor {
namespace {

// Letters in key order from 2; Q and Z are on no key.
constexpr std::string_view kKeyLetters[] = {"abc", "def", "ghi", "jkl", "mno", "prs", "tuv", "wxy"};

// Controls, and the five bytes the code page leaves undefined (they come
// back from the toolkit as C1 controls).
bool IsControl(char c) {
  // Where char is signed, a byte such as 0xe9 is negative and would pass for a control below 0x20
  // without the cast.
  const auto u = static_cast<unsigned char>(c);
  return u < 0x20 || u == 0x7f || u == 0x81 || u == 0x8d || u == 0x8f || u == 0x90 || u == 0x9d;
}

int Length(const EntryField& field) { return static_cast<int>(field.text.size()); }

void CaretToEnd(EntryField& field) { field.caret = field.anchor = Length(field); }

}  // namespace

std::optional<char> KeypadDigit(char c) {
  if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  for (int key = 0; key < 8; ++key) {
    // Key index 0 is the digit 2, so 's', found at index 5, gives '7'.
    if (kKeyLetters[key].find(c) != std::string_view::npos) return static_cast<char>('2' + key);
  }
  return std::nullopt;
}

void SelectAll(EntryField& field) {
  field.anchor = 0;
  field.caret = Length(field);
}

void SetText(EntryField& field, std::string text) {
  field.text = std::move(text);
  CaretToEnd(field);
}

void TypeCharacter(EntryField& field, char c) {
  if (IsControl(c)) return;
  if (const std::optional<char> digit = KeypadDigit(c)) {
    AppendAtEnd(field, *digit);
    return;
  }
  const int start = field.selectionStart();
  const int length = field.selectionLength();
  // Counts what remains once the selection is gone: 40 characters with one selected leave 39, so
  // the replacement fits.
  if (field.text.size() - static_cast<std::size_t>(length) >= kEntryMaxLength) return;
  field.text.replace(static_cast<std::size_t>(start), static_cast<std::size_t>(length), 1, c);
  field.caret = field.anchor = start + 1;
}

void AppendAtEnd(EntryField& field, char digit) {
  if (field.text.size() < kEntryMaxLength) field.text += digit;
  CaretToEnd(field);
}

void DeleteLast(EntryField& field) {
  if (!field.text.empty()) field.text.pop_back();
  CaretToEnd(field);
}

EntryField Sanitized(std::string text, int caret, int anchor) {
  std::erase_if(text, IsControl);
  if (text.size() > kEntryMaxLength) text.resize(kEntryMaxLength);
  // Taken after dropping and cutting, and before the text is moved from, so both positions are
  // clamped to the final length.
  const int end = static_cast<int>(text.size());
  return EntryField{std::move(text), std::clamp(caret, 0, end), std::clamp(anchor, 0, end)};
}

}  // namespace pivdor
