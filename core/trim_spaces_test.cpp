/*
 * Checks trimming on empty, all-blank, padded and already trimmed text. The blank inside "NO
 * CARRIER" must stay, as only the ends are cut.
 */
#include "core/trim_spaces.h"

#include <gtest/gtest.h>

namespace pivdor {
namespace {

TEST(TrimSpaces, DropsOnlyTheOuterWhiteSpace) {
  const std::pair<std::string_view, std::string_view> cases[] = {
      {"", ""},
      {" \t\r\n\v\f", ""},
      {"  NO CARRIER\t", "NO CARRIER"},
      {"\n/dev/ttyS0\r\n", "/dev/ttyS0"},
      {"x", "x"},
  };
  for (const auto& [text, trimmed] : cases) EXPECT_EQ(TrimSpaces(text), trimmed) << text;
}

}  // namespace
}  // namespace pivdor
