/*
 * Compares StripFor with twelve-value arrays worked out by hand, without needing an X server: bars
 * at either edge, one at double size and one with a gap above it.
 */
#include "platform/x11/screen_strip.h"

#include <gtest/gtest.h>

namespace pivdor {
namespace {

TEST(ScreenStrip, ReservesTheEdgeTheBarLiesOn) {
  const QRect root(0, 0, 1280, 1024);
  struct Case {
    const char* what;
    QRect bar;
    StripValues expected;
  };
  const Case cases[] = {
      {"top edge", QRect(0, 0, 1280, 22), {0, 0, 22, 0, 0, 0, 0, 0, 0, 1279, 0, 0}},
      {"bottom edge", QRect(0, 1002, 1280, 22), {0, 0, 0, 22, 0, 0, 0, 0, 0, 0, 0, 1279}},
      {"at 2x: device pixels", QRect(0, 0, 2560, 44), {0, 0, 44, 0, 0, 0, 0, 0, 0, 2559, 0, 0}},
      {"a bar not quite at the top keeps the rows above it reserved too",
       QRect(0, 3, 1280, 22),
       {0, 0, 25, 0, 0, 0, 0, 0, 0, 1279, 0, 0}},
  };
  for (const Case& c : cases) {
    // The bar's width picks the root: 2560 is over 1280, so that case gets the doubled screen.
    const QRect screen = c.bar.width() > 1280 ? QRect(0, 0, 2560, 2048) : root;
    EXPECT_EQ(StripFor(c.bar, screen), c.expected) << c.what;
  }
}

}  // namespace
}  // namespace pivdor
