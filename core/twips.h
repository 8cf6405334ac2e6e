#pragma once
// Twips (1/1440 inch) against pixels at a logical dpi: 15 twips a pixel at
// 96 dpi. Rounded to the nearest, so that a round trip keeps whole pixels.
namespace pivdor {

inline constexpr int kTwipsPerInch = 1440;

// Rounded to the nearest and kept within int: a position read from a
// hand-written settings file may be anything up to INT_MAX twips, and the
// pixels the toolkit reports back for it would overflow a plain int product.
constexpr int RoundedTwipsOrPixels(double v) {
  if (!(v == v)) return 0;  // no dpi yet
  const double r = v < 0 ? v - 0.5 : v + 0.5;
  if (r >= 2147483647.0) return 2147483647;
  if (r <= -2147483648.0) return -2147483647 - 1;
  return static_cast<int>(r);
}

constexpr int TwipsToPixels(int twips, double dpi) {
  return RoundedTwipsOrPixels(twips * dpi / kTwipsPerInch);
}

constexpr int PixelsToTwips(int pixels, double dpi) {
  return RoundedTwipsOrPixels(pixels * static_cast<double>(kTwipsPerInch) / dpi);
}

}  // namespace pivdor
