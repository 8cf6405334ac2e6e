/*
 * Splits a window's height into bands of rising blue, their number taken from the colour depth.
 */
#include "installer/app/gradient.h"

#include <algorithm>

namespace pivdor::installer {

int ColourDepth(int bitsPerPixel, int planes) {
  const int depth = bitsPerPixel * planes;
  return depth == 32 ? 24 : depth;
}

int GradientSteps(int depth) {
  switch (depth) {
    case 24:
      return 256;
    case 16:
    case 15:
      return 32;
    default:
      return 64;
  }
}

GradientPicture Gradient::PaintGradient(int selector, int height, int bitsPerPixel, int planes) {
  // This comes before the selector is checked, so even a call with a bad selector settles the
  // depth for later ones.
  if (steps_ == 0) {
    depth_ = ColourDepth(bitsPerPixel, planes);
    steps_ = GradientSteps(depth_);
  }
  GradientPicture picture;
  if (selector < 0 || selector > 2) {
    picture.background = Rgb{0, 0, 127};
    return picture;
  }
  height = std::max(height, 0);
  const int colourStep = 256 / steps_;
  // Rounded down, with the rest going to the top band: 600 pixels in 32 steps give 31 bands of 18
  // and a top of 42.
  const int bandHeight = height / steps_;
  int bottom = height;
  int intensity = 0;
  for (int band = 0; band < steps_ - 1; ++band) {
    picture.bands.push_back(
        {bottom - bandHeight, bandHeight, Rgb{0, 0, static_cast<std::uint8_t>(intensity)}});
    bottom -= bandHeight;
    intensity += colourStep;
  }
  picture.bands.push_back({0, bottom, Rgb{0, 0, 255}});
  return picture;
}

}  // namespace pivdor::installer
