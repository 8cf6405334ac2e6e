#pragma once
// Twips (1440 per logical inch) to pixels at a screen's logical dpi:
// 15 twips per pixel at 96 dpi.

namespace pivdor {

constexpr int TwipsToPixels(int twips, double logicalDpi) {
  const double px = twips * logicalDpi / 1440.0;
  return static_cast<int>(px < 0 ? px - 0.5 : px + 0.5);
}

}  // namespace pivdor
