/*
 * Checks twips against pixels in both directions, at several dpi values and at the ends of int,
 * where results must clamp instead of wrapping.
 */
#include "core/twips.h"

#include <gtest/gtest.h>

#include <climits>

namespace pivdor {
namespace {

TEST(Twips, RoundTripsAndStaysWithinInt) {
  struct Case {
    int pixels;
    double dpi;
    int twips;
  } const cases[] = {
      {0, 96, 0},
      {1, 96, 15},
      {-1, 96, -15},
      {640, 96, 9600},
      {7, 120, 84},
      {3, 144, 30},
      {-3, 144, -30},
      // What the toolkit reports for a window placed at INT_MAX twips.
      {143165577, 96, INT_MAX},
      {-143165577, 96, INT_MIN},
  };
  for (const Case& c : cases) {
    // 143165577 pixels times 15 is 2147483655, just above INT_MAX, so the result is held there.
    EXPECT_EQ(PixelsToTwips(c.pixels, c.dpi), c.twips) << c.pixels << " px at " << c.dpi;
  }
  EXPECT_EQ(TwipsToPixels(9600, 96), 640);
  // The exact value is -13.33; negatives round to the nearest too, not downwards.
  EXPECT_EQ(TwipsToPixels(-200, 96), -13);
  EXPECT_EQ(TwipsToPixels(INT_MAX, 96), 143165576);
  EXPECT_EQ(TwipsToPixels(INT_MIN, 96), -143165577);
  EXPECT_EQ(TwipsToPixels(INT_MAX, 1e9), INT_MAX);
  // Zero divided by a dpi of zero is not a number, which must come out as 0.
  EXPECT_EQ(PixelsToTwips(0, 0), 0);
}

}  // namespace
}  // namespace pivdor
