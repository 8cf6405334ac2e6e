/*
 * Checks the mode lookups and the F9 cycle against literal values, so a changed caption, picture
 * or status text fails here. The cycle is tested as single steps from every mode with either
 * keypad state, then as three presses in a row, each result being the next start. The row loops
 * add a trace, so a failure names its row.
 */
#include "core/call_mode.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/version.h"

namespace pivdor {
namespace {

TEST(CallMode, CaptionsPicturesAndStatusTexts) {
  struct Row {
    CallMode mode;
    std::string caption;
    int picture;
    std::string status;
  };
  const std::vector<Row> rows = {
      {CallMode::ProductTitle, "Pivdor Pro", 3, "AS IS OR LONG DISTANCE.."},
      {CallMode::KeyPad, "KeyPad", 3, "AS IS OR LONG DISTANCE.."},
      {CallMode::Local, "Local", 4, "LOCAL EXCHANGE OPTIONS"},
      {CallMode::CCard, "CCard", 5, "CALLING CARD CALL..."},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.caption);
    EXPECT_EQ(CallModeCaption(row.mode), row.caption);
    EXPECT_EQ(CallModeFromCaption(row.caption), row.mode);
    EXPECT_EQ(CallModePicture(row.mode), row.picture);
    EXPECT_EQ(CallModeStatus(row.mode), row.status);
  }
  // Cutting seven characters, the length of " Set Up", off the settings caption must leave exactly
  // kProductTitle.
  EXPECT_EQ(kProductTitleCaption, std::string(kProductTitle));
}

TEST(CallMode, OtherCaptionsAreNoMode) {
  // The match is exact: letter case, a trailing space and extra words after a valid caption all
  // count.
  for (std::string caption : {"", "local", "CCARD", "Pivdor Pro Set Up", "Pivdor Pro "}) {
    EXPECT_EQ(CallModeFromCaption(caption), std::nullopt) << caption;
  }
}

TEST(CallMode, CycleStepsFromEveryMode) {
  struct Row {
    CallMode from;
    Keypad keypad;
    CallModeStep to;
  };
  const CallModeStep local{CallMode::Local, 4, "LOCAL EXCHANGE OPTIONS"};
  const CallModeStep card{CallMode::CCard, 5, "CALLING CARD CALL..."};
  // Mode and keypad may disagree, as in KeyPad with Collapsed: the keypad state changes the result
  // only on the step out of CCard.
  const std::vector<Row> rows = {
      {CallMode::ProductTitle, Keypad::Collapsed, local},
      {CallMode::ProductTitle, Keypad::Expanded, local},
      {CallMode::KeyPad, Keypad::Collapsed, local},
      {CallMode::KeyPad, Keypad::Expanded, local},
      {CallMode::Local, Keypad::Collapsed, card},
      {CallMode::Local, Keypad::Expanded, card},
      {CallMode::CCard, Keypad::Collapsed, {CallMode::ProductTitle, 3, "AS IS OR LONG DISTANCE.."}},
      {CallMode::CCard, Keypad::Expanded, {CallMode::KeyPad, 3, "AS IS OR LONG DISTANCE.."}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(std::string(CallModeCaption(row.from)) +
                 (row.keypad == Keypad::Expanded ? " expanded" : " collapsed"));
    EXPECT_EQ(CycleCallMode(row.from, row.keypad), row.to);
  }
}

TEST(CallMode, ThreePressesComeBackToTheAsIsMode) {
  for (Keypad keypad : {Keypad::Collapsed, Keypad::Expanded}) {
    // The start is ProductTitle even with the keypad expanded, so the third press then ends on
    // KeyPad, not where it began.
    CallMode mode = CallMode::ProductTitle;
    std::vector<std::string> statuses;
    for (int press = 0; press < 3; ++press) {
      CallModeStep step = CycleCallMode(mode, keypad);
      mode = step.mode;
      statuses.emplace_back(step.status);
    }
    EXPECT_EQ(mode, keypad == Keypad::Expanded ? CallMode::KeyPad : CallMode::ProductTitle);
    EXPECT_EQ(statuses, (std::vector<std::string>{"LOCAL EXCHANGE OPTIONS", "CALLING CARD CALL...",
                                                  "AS IS OR LONG DISTANCE.."}));
  }
}

}  // namespace
}  // namespace pivdor
