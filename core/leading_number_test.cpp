/*
 * Runs both number readers over tables of texts and expected results; the tables share texts such
 * as 99999999999, which one reader clamps and the other refuses.
 */
#include "core/leading_number.h"

#include <gtest/gtest.h>

#include <climits>
#include <optional>
#include <string>

namespace pivdor {
namespace {

TEST(LeadingNumber, TakesTheLeadingNumericPart) {
  const std::pair<std::string, int> cases[] = {
      {"30", 30},
      {"30 sec", 30},
      {"  7", 7},
      {"-300", -300},
      {"+2", 2},
      {"abc", 0},
      {"", 0},
      {"-", 0},
      {"12.7", 12},
      {"x12", 0},
      {"0002", 2},
      {"99999999999", INT_MAX},
      {"-99999999999", INT_MIN},
  };
  for (const auto& [text, value] : cases) EXPECT_EQ(LeadingNumber(text), value) << text;
}

// A sign, a decimal point or a trailing letter makes the result empty, while "02" is still 2.
TEST(WholeNumber, AcceptsOnlyDigits) {
  const std::pair<std::string, std::optional<int>> cases[] = {
      {"3", 3},
      {" 2", 2},
      {"02", 2},
      {"", std::nullopt},
      {"9", 9},
      {"-1", std::nullopt},
      {"2x", std::nullopt},
      {"1.0", std::nullopt},
      {"99999999999", std::nullopt},
  };
  for (const auto& [text, value] : cases) EXPECT_EQ(WholeNumber(text), value) << text;
}

}  // namespace
}  // namespace pivdor
