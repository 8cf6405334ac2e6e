/*
 * Checks the arithmetic of the gradient and of the progress gauge without opening a window. The
 * gradient tests follow the bands from the bottom edge upwards and make sure that they fill the
 * height exactly. The gauge tests concentrate on rounding, since shares are added as fractions but
 * shown as whole percents.
 */
#include <gtest/gtest.h>

#include "installer/app/gauge.h"
#include "installer/app/gradient.h"

namespace pivdor::installer {
namespace {

TEST(Gradient, StepsFollowTheColourDepth) {
  struct Case {
    int bitsPerPixel;
    int planes;
    int steps;
  };
  const Case cases[] = {
      {24, 1, 256}, {32, 1, 256},  // a 32-bit visual holds 24 bits of colour
      {16, 1, 32},  {15, 1, 32},  {8, 1, 64}, {4, 1, 64}, {1, 4, 64}, {1, 1, 64}, {2, 1, 64},
  };
  for (const auto& c : cases) {
    Gradient gradient;
    const int height = 600;
    const GradientPicture picture = gradient.PaintGradient(1, height, c.bitsPerPixel, c.planes);
    ASSERT_EQ(static_cast<int>(picture.bands.size()), c.steps) << c.bitsPerPixel;
    const int step = 256 / c.steps;
    int bottom = height;
    // The last band is left out because it takes whatever height remains. With 256 steps in 600
    // pixels, 255 bands of 2 cover 510 and leave 90 for the top.
    for (int i = 0; i + 1 < c.steps; ++i) {
      const GradientBand& band = picture.bands[static_cast<std::size_t>(i)];
      EXPECT_EQ(band.colour, (Rgb{0, 0, static_cast<std::uint8_t>(i * step)}));
      EXPECT_EQ(band.height, height / c.steps);
      EXPECT_EQ(band.top + band.height, bottom);  // upwards from the bottom edge, no gaps
      bottom = band.top;
    }
    const GradientBand& top = picture.bands.back();
    EXPECT_EQ(top.colour, (Rgb{0, 0, 255}));
    EXPECT_EQ(top.top, 0);
    EXPECT_EQ(top.height, bottom);
  }
}

TEST(Gradient, At256ColoursSixtyThreeBandsOfFourUnderPureBlue) {
  Gradient gradient;
  const auto picture = gradient.PaintGradient(0, 480, 8, 1);
  ASSERT_EQ(picture.bands.size(), 64u);
  // Band 62 is 62 steps of 4 above black; without the separate top band the blue would end at 252.
  EXPECT_EQ(picture.bands[62].colour.blue, 248);
  EXPECT_EQ(picture.bands[63].top, 0);
  // 480 / 64 rounds down to 7, so 63 bands cover 441 pixels and the top gets 39.
  EXPECT_EQ(picture.bands[63].height, 480 - 63 * 7);
  EXPECT_FALSE(picture.background);
}

TEST(Gradient, KeepsTheFirstDepthAndPaintsDarkBlueForOtherSelectors) {
  Gradient gradient;
  gradient.PaintGradient(2, 100, 16, 1);
  // The 16-bit depth of the first call still rules, hence 32 bands and not 256.
  EXPECT_EQ(gradient.PaintGradient(2, 100, 24, 1).bands.size(), 32u);
  for (const int selector : {-1, 3, 100}) {
    const auto picture = gradient.PaintGradient(selector, 100, 24, 1);
    EXPECT_EQ(picture.background, (Rgb{0, 0, 127}));
    EXPECT_TRUE(picture.bands.empty());
  }
  // A window lower than the steps: no band has height, the top fills it.
  const auto low = gradient.PaintGradient(0, 10, 24, 1);
  EXPECT_EQ(low.bands.back().height, 10);
}

TEST(Gauge, NeverShowsMoreThanAHundredPercent) {
  Gauge gauge;
  gauge.setTotal(" 753431");
  gauge.UpdateGauge(376715);
  EXPECT_EQ(gauge.percent(), 49);  // 49.99...: whole percents are shown
  gauge.UpdateGauge(1);
  EXPECT_EQ(gauge.percent(), 50);
  gauge.UpdateGauge(10'000'000);
  EXPECT_EQ(gauge.percent(), 100);
  // Negative sizes are ignored, so the bar never runs backwards.
  gauge.UpdateGauge(-5);
  EXPECT_EQ(gauge.percent(), 100);
  const GaugePicture picture = gauge.paint(305, 17, 30, 13, false);
  EXPECT_EQ(picture.fillWidth, 305);
  EXPECT_EQ(picture.text, "100%");
}

// With the files' lengths as the total, the last file brings the bar to
// 100 %, not to 99 % from the rounding of each share.
TEST(Gauge, TheLastFileOfTheTotalReachesAHundred) {
  // The last length is about 0.1 % of the sum, so the bar stands at 99 before it.
  const std::int64_t lengths[] = {905136, 20480, 61440, 77824, 412, 1530, 30012, 310, 1151};
  std::int64_t total = 0;
  for (const std::int64_t length : lengths) total += length;
  Gauge gauge;
  gauge.setTotal(" " + std::to_string(total));
  for (std::size_t i = 0; i + 1 < std::size(lengths); ++i) gauge.UpdateGauge(lengths[i]);
  EXPECT_LT(gauge.percent(), 100);
  gauge.UpdateGauge(lengths[std::size(lengths) - 1]);
  EXPECT_EQ(gauge.percent(), 100);
  for (const std::int64_t thirds : {std::int64_t{3}, std::int64_t{7}}) {
    Gauge even;
    even.setTotal(std::to_string(thirds));
    // Thirds and sevenths have no exact binary form, so their sum may fall just short of 100.
    for (int i = 0; i < thirds; ++i) even.UpdateGauge(1);
    EXPECT_EQ(even.percent(), 100) << thirds;
  }
}

TEST(Gauge, ATotalOfNothingCountsAsTenMillion) {
  for (const char* total : {"0", "", " x"}) {
    Gauge gauge;
    gauge.setTotal(total);
    gauge.UpdateGauge(5'000'000);
    EXPECT_EQ(gauge.percent(), 50) << total;
  }
}

TEST(Gauge, PaintsTheFillAndTheCentredText) {
  Gauge gauge;
  gauge.setTotal("1000");
  gauge.UpdateGauge(250);
  const GaugePicture red = gauge.paint(305, 17, 24, 13, false);
  // 25 * 305 / 100 is 76.25, cut to 76; the text starts at (305 - 24) / 2, cut to 140.
  EXPECT_EQ(red.fillWidth, 76);
  EXPECT_EQ(red.fill, (Rgb{128, 0, 0}));
  EXPECT_EQ(red.text, "25%");
  EXPECT_EQ(red.textX, 140);
  EXPECT_EQ(red.textY, 2);
  EXPECT_EQ(gauge.paint(305, 17, 24, 13, true).fill, (Rgb{192, 192, 192}));
}

}  // namespace
}  // namespace pivdor::installer
