/*
 * Checks that stored values parse to the expected font and flag, that they pack back to the same
 * characters, and that whatever a value lacks comes from the built-in font.
 */
#include "ui/logviewer/log_attributes.h"

#include <gtest/gtest.h>

namespace pivdor {
namespace {

TEST(LogAttributes, ReadsBackWhatSaveAttributesWrote) {
  // Read from the right, "Liberation Mono 910 0" is the flag " 0", bold "0", italic "1", the size
  // " 9" and the face. The expected values name bold before italic, the other way round from the
  // text.
  const struct {
    const char* stored;
    LogAttributes expected;
  } cases[] = {
      {"Courier New 700 0", {{"Courier New", 7, false, false}, false}},
      {"Courier New1601-1", {{"Courier New", 16, true, false}, true}},
      {"Liberation Mono 910 0", {{"Liberation Mono", 9, false, true}, false}},
      {"Mono1211-1", {{"Mono", 12, true, true}, true}},
  };
  for (const auto& c : cases) {
    const LogAttributes read = ParseLogAttributes(c.stored);
    EXPECT_EQ(read, c.expected) << c.stored;
    EXPECT_EQ(PackLogAttributes(read), c.stored);
  }
}

// LogFont: face, size, bold, italic.
TEST(LogAttributes, WhatAValueLacksStaysBuiltIn) {
  const LogFont builtIn;
  // "Mono  0 1 0" keeps its bold "1" although its size of 0 is refused: each part is judged by
  // itself.
  const struct {
    const char* stored;
    LogAttributes expected;
  } cases[] = {
      {"", {builtIn, false}},
      {"1", {builtIn, true}},  // too short for a size: only the flag
      {"-1", {builtIn, true}},
      {" 700-1", {{"Courier New", 7, false, false}, true}},                   // no face
      {"Mono  0 1 0", {{"Mono ", kBuiltInLogFontSize, true, false}, false}},  // size 0
      {"Mono xx10 0", {{"Mono ", kBuiltInLogFontSize, false, true}, false}},
  };
  for (const auto& c : cases) EXPECT_EQ(ParseLogAttributes(c.stored), c.expected) << c.stored;
}

TEST(LogAttributes, AFractionalSizeIsStoredAsTheNearestWholeSize) {
  EXPECT_EQ(PackLogAttributes({{"Courier New", 6.75, false, false}, false}), "Courier New 700 0");
  EXPECT_EQ(PackLogAttributes({{"Courier New", 10.4, true, true}, true}), "Courier New1011-1");
  EXPECT_EQ(ClampLogFontSize(6.75), 7);
  EXPECT_EQ(ClampLogFontSize(20), 16);
  EXPECT_EQ(ClampLogFontSize(12), 12);
}

}  // namespace
}  // namespace pivdor
