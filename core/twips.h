#pragma once
// Twips (1/1440 inch) against pixels at a logical dpi: 15 twips a pixel at
// 96 dpi. Rounded to the nearest, so that a round trip keeps whole pixels.
namespace pivdor {

inline constexpr int kTwipsPerInch = 1440;

constexpr int TwipsToPixels(int twips, double dpi) {
  const double px = twips * dpi / kTwipsPerInch;
  return static_cast<int>(px < 0 ? px - 0.5 : px + 0.5);
}

constexpr int PixelsToTwips(int pixels, double dpi) {
  const double tw = pixels * kTwipsPerInch / dpi;
  return static_cast<int>(tw < 0 ? tw - 0.5 : tw + 0.5);
}

}  // namespace pivdor
