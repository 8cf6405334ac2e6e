/*
 * Checks the spoken names of the first ten entries in the keypad's own key table, and that an
 * empty caption gives an empty name.
 */
#include "ui/main/spoken_names.h"

#include <gtest/gtest.h>

#include "ui/main/keypad_layout.h"

namespace pivdor {
namespace {

TEST(SpokenNames, KeysSayTheDigitThenTheLetters) {
  const char* expected[] = {"0",     "1",     "2 ABC", "3 DEF", "4 GHI",
                            "5 JKL", "6 MNO", "7 PRS", "8 TUV", "9 WXY"};
  for (int d = 0; d < 10; ++d) {
    EXPECT_EQ(KeypadKeyName(kKeypadKeys[static_cast<std::size_t>(d)].caption), expected[d]);
  }
  EXPECT_EQ(KeypadKeyName(""), "");
}

}  // namespace
}  // namespace pivdor
