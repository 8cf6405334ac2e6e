#pragma once
// The blue gradient behind the installer's main window: bands of rising
// blue from the bottom edge, as many as the display's colour depth can
// tell apart, topped by pure blue.
#include <optional>
#include <vector>

#include "installer/app/rgb.h"

namespace pivdor::installer {

// Every band spans the window's whole width.
struct GradientBand {
  int top = 0;
  int height = 0;
  Rgb colour;
};

struct GradientPicture {
  // Set for a selector out of range: the window's background becomes this
  // colour and nothing is painted.
  std::optional<Rgb> background;
  std::vector<GradientBand> bands;  // bottom band first, the pure blue top last
};

// Colour depth in bits of colour: a 32-bit pixel holds 24 bits of colour
// (the rest is alpha or padding), so it counts as 24.
int ColourDepth(int bitsPerPixel, int planes);

// Gradient steps for a colour depth: 256 for 24 bits, 32 for 16 and 15, 64
// for 8 and 4 and for any other depth.
int GradientSteps(int depth);

class Gradient {
 public:
  // `bitsPerPixel` and `planes` are asked for on the first call only; the
  // depth and the steps are kept for the run.
  GradientPicture PaintGradient(int selector, int height, int bitsPerPixel, int planes);

  int steps() const { return steps_; }

 private:
  int depth_ = 0;
  int steps_ = 0;
};

}  // namespace pivdor::installer
