/*
 * Checks the notation parser, mostly through readable text: good sequences are parsed, described
 * and compared with the expected wording. Further tests look at the result directly, for how long
 * a modifier lasts, where an error is reported and which stroke counts as a switch of application.
 */
#include "core/key_sequence.h"

#include <gtest/gtest.h>

#include <string>

namespace pivdor {
namespace {

struct Case {
  const char* sequence;
  const char* keys;
};

// Every sequence the program sends, plus the notation's corners.
const Case kCases[] = {
    {"%{tab}^{insert}{end}", "Alt+Tab Ctrl+Insert End"},
    {"%{tab}{home}+{end}^{insert}{end}", "Alt+Tab Home Shift+End Ctrl+Insert End"},
    {"%{tab}{home}+{end}^{insert}{home}", "Alt+Tab Home Shift+End Ctrl+Insert Home"},
    {"%{tab}^{insert}{home}", "Alt+Tab Ctrl+Insert Home"},
    {"%{tab}", "Alt+Tab"},
    {"%{ }R", "Alt+Space R"},
    {"{bs}{end}", "Backspace End"},
    {"{end}", "End"},
    {"{end}{bs}", "End Backspace"},
    {"%{ }{Enter}", "Alt+Space Enter"},
    {"{TAB}{Home}{eNd}{BS}{INSERT}{enter}", "Tab Home End Backspace Insert Enter"},
    {"^+{end}x", "Ctrl+Shift+End x"},
    {"+ab", "Shift+a b"},
    {"{%}{^}{+}{{}{}}", "% ^ + { }"},
    {"", ""},
};

TEST(KeySequence, ParsesEveryKeyAndModifier) {
  for (const Case& c : kCases) {
    const ParsedKeys parsed = ParseKeySequence(c.sequence);
    // The message is read only when this check fails, which is when an error is present.
    ASSERT_FALSE(parsed.error) << c.sequence << ": " << parsed.error->message;
    EXPECT_EQ(DescribeKeys(parsed.keys), c.keys) << c.sequence;
  }
}

TEST(KeySequence, ModifierHoldsOnlyTheNextKey) {
  const ParsedKeys parsed = ParseKeySequence("+{end}^{insert}{end}");
  ASSERT_EQ(parsed.keys.size(), 3u);
  EXPECT_EQ(parsed.keys[0].held, (Modifiers{.shift = true}));
  EXPECT_EQ(parsed.keys[1].held, (Modifiers{.ctrl = true}));
  // The set is empty again although both keys before it had a modifier.
  EXPECT_EQ(parsed.keys[2].held, Modifiers{});
}

TEST(KeySequence, MalformedSequencesSendNothing) {
  // Brace errors give the offset of the brace, not of the wrong letter: in "%{tab" it is 1, after
  // the percent sign. A modifier left over gives the length of the sequence.
  const struct {
    const char* sequence;
    std::size_t position;
  } bad[] = {
      {"%{tab", 1},       // unclosed brace
      {"{end}{", 5},      // unclosed at the very end
      {"{}", 0},          // no name
      {"{escape}", 0},    // unknown name
      {"{en d}", 0},      // unknown name
      {"^{insert}}", 9},  // stray closing brace
      {"{end}%", 6},      // modifier without a key
  };
  for (const auto& b : bad) {
    const ParsedKeys parsed = ParseKeySequence(b.sequence);
    ASSERT_TRUE(parsed.error) << b.sequence;
    EXPECT_EQ(parsed.error->position, b.position) << b.sequence;
    EXPECT_TRUE(parsed.keys.empty()) << b.sequence;
  }
}

TEST(KeySequence, OnlyPlainAltTabSwitchesApplications) {
  // Four strokes: Alt+Tab, Tab, Alt+Shift+Tab and Ctrl+Tab. Only the first has Alt and nothing
  // else held.
  const ParsedKeys parsed = ParseKeySequence("%{tab}{tab}+%{tab}^{tab}");
  ASSERT_EQ(parsed.keys.size(), 4u);
  EXPECT_TRUE(IsSwitchToPreviousApp(parsed.keys[0]));
  EXPECT_FALSE(IsSwitchToPreviousApp(parsed.keys[1]));
  EXPECT_FALSE(IsSwitchToPreviousApp(parsed.keys[2]));
  EXPECT_FALSE(IsSwitchToPreviousApp(parsed.keys[3]));
}

}  // namespace
}  // namespace pivdor
