/*
 * Feeds request bytes cut at arbitrary places into one HandOverLines, where each call builds on
 * what the earlier ones left pending, then checks what breaks a connection.
 */
#include "core/hand_over_lines.h"

#include <gtest/gtest.h>

namespace pivdor {
namespace {

using K = HandOver::Kind;

TEST(HandOverLines, RequestsInAnyPiecesAndTheEndOfABrokenConnection) {
  HandOverLines lines;
  EXPECT_TRUE(lines.feed("acti").empty());
  EXPECT_EQ(lines.feed("vate\r\ndial 555"), std::vector<HandOver>{HandOver{}});
  // Completes the dial begun in the call before and leaves "capt" waiting.
  EXPECT_EQ(lines.feed("-1234\ninvalid\ncapt"),
            (std::vector<HandOver>{{K::Dial, "555-1234"}, {K::NumberNotValid, ""}}));
  EXPECT_EQ(lines.feed("ure\r\n"), (std::vector<HandOver>{{K::DialSelection, ""}}));
  EXPECT_FALSE(lines.broken());

  // What came before a bad line is served; nothing after it.
  EXPECT_EQ(lines.feed("activate\nformat c:\nactivate\n"), std::vector<HandOver>{HandOver{}});
  EXPECT_TRUE(lines.broken());
  EXPECT_TRUE(lines.feed("activate\n").empty());

  HandOverLines endless;
  // 4096 bytes without a line end are still held; one more breaks the connection.
  EXPECT_TRUE(endless.feed(std::string(kMaxHandOverLine, '5')).empty());
  EXPECT_FALSE(endless.broken());
  EXPECT_TRUE(endless.feed("5").empty());
  EXPECT_TRUE(endless.broken());
}

}  // namespace
}  // namespace pivdor
