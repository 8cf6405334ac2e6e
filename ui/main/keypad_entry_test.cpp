/*
 * Checks the entry field's edits by comparing whole fields, so a wrong caret or anchor fails a
 * case as much as wrong text does. Typing is driven by a table of before and after states and by a
 * long burst against the length limit; the other tests cover the letter mapping, the end-of-text
 * edits and the clean-up of pasted text.
 */
#include "ui/main/keypad_entry.h"

#include <gtest/gtest.h>

#include <string>

namespace pivdor {
namespace {

TEST(KeypadDigitTest, LettersOfEachKeyInEitherCaseQAndZOnNone) {
  std::string lower;
  std::string upper;
  for (char c = 'a'; c <= 'z'; ++c) {
    lower += KeypadDigit(c).value_or('-');
    upper += KeypadDigit(static_cast<char>(c - 'a' + 'A')).value_or('-');
  }
  // One character per letter from a to z, with a dash where KeypadDigit returns nothing: the 17th
  // is q and the 26th z.
  EXPECT_EQ(lower, "2223334445556667-77888999-");
  EXPECT_EQ(upper, lower);
  for (char c : std::string("0123456789 -*#(\xe9")) EXPECT_FALSE(KeypadDigit(c)) << c;
}

struct TypingCase {
  const char* name;
  EntryField before;
  char typed;
  EntryField after;
};

TEST(TypeCharacterTest, KeypadLettersAppendTheirDigitOthersGoInAtTheCaret) {
  // A field at the limit: a digit typed at caret 3 leaves it untouched, while a letter adds
  // nothing yet still moves the caret to 40.
  const std::string full(kEntryMaxLength, '1');
  const TypingCase cases[] = {
      {"letter after the first of three", {"555", 1, 1}, 'a', {"5552", 4, 4}},
      {"q is itself", {"555", 1, 1}, 'q', {"5q55", 2, 2}},
      {"Z is itself", {"555", 1, 1}, 'Z', {"5Z55", 2, 2}},
      {"upper-case letter", {"555", 0, 0}, 'S', {"5557", 4, 4}},
      {"digit replaces the whole selection", {"555", 3, 0}, '7', {"7", 1, 1}},
      {"letter keeps the selected text", {"555", 3, 0}, 'b', {"5552", 4, 4}},
      {"digit replaces part of it", {"12345", 1, 3}, '9', {"1945", 2, 2}},
      {"blank and dash go in", {"555", 3, 3}, '-', {"555-", 4, 4}},
      {"control character does nothing", {"555", 1, 1}, '\x01', {"555", 1, 1}},
      {"full field takes no digit", {full, 3, 3}, '5', {full, 3, 3}},
      {"full field takes no letter digit", {full, 3, 3}, 'a', {full, 40, 40}},
      {"full field replaces a selection", {full, 0, 1}, '5', {"5" + full.substr(1), 1, 1}},
  };
  for (const TypingCase& c : cases) {
    EntryField field = c.before;
    TypeCharacter(field, c.typed);
    EXPECT_EQ(field, c.after) << c.name << ": \"" << field.text << "\" caret " << field.caret
                              << " anchor " << field.anchor;
  }
}

TEST(TypeCharacterTest, FastTypingNeverPassesTheLimit) {
  EntryField field;
  const std::string burst = "5a5b5q5Z9-(x)";
  // Each of the 13 characters adds one, so three rounds give 39 and the fourth reaches 40; the
  // rest must be refused.
  for (int i = 0; i < 20; ++i) {
    for (char c : burst) {
      TypeCharacter(field, c);
      ASSERT_LE(field.text.size(), kEntryMaxLength);
    }
  }
  EXPECT_EQ(field.text.size(), kEntryMaxLength);
}

TEST(EntryEditsTest, AppendAndDeleteLastWorkAtTheEndWhateverTheCaret) {
  EntryField field{"123", 1, 1};
  AppendAtEnd(field, '0');
  EXPECT_EQ(field, (EntryField{"1230", 4, 4}));
  field.caret = field.anchor = 0;
  DeleteLast(field);
  EXPECT_EQ(field, (EntryField{"123", 3, 3}));
  EntryField empty;
  DeleteLast(empty);
  EXPECT_EQ(empty, EntryField{});
}

TEST(SanitizedTest, PastedTextLosesControlCharactersAndIsCutToTheLimit) {
  EXPECT_EQ(Sanitized("555-ABC\r\n12\t34", 14, 14), (EntryField{"555-ABC1234", 11, 11}));
  // The literal is split because a hex escape takes in every hex digit after it, so the second 5
  // would join \x81.
  EXPECT_EQ(Sanitized("5\x81"
                      "5\x9d\x80",
                      0, 0)
                .text,
            "55\x80");  // the euro sign stays
  const EntryField cut = Sanitized(std::string(60, '7'), 60, -5);
  EXPECT_EQ(cut, (EntryField{std::string(kEntryMaxLength, '7'), 40, 0}));
}

}  // namespace
}  // namespace pivdor
