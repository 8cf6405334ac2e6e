#pragma once
// The progress bar of the installer's progress window: one running
// percentage for the whole run, never above 100, and what the bar shows.
#include <cstdint>
#include <string>
#include <string_view>

#include "installer/app/rgb.h"

namespace pivdor::installer {

struct GaugePicture {
  int fillWidth = 0;  // from the left edge, over the full height
  Rgb fill;
  std::string text;  // "42%"
  int textX = 0;     // the text's top-left corner, centred in the bar
  int textY = 0;
};

class Gauge {
 public:
  // The estimated total as the progress window carries it: decimal text,
  // " 753431". 0 or no number counts as 10000000.
  void setTotal(std::string_view text);

  // Adds this file's share (fractions accumulate) and caps at 100.
  void UpdateGauge(std::int64_t bytes);

  // Whole percents, as shown.
  int percent() const;

  // The bar of `width` × `height` with a text of the measured size: light
  // grey when the installer's logo picture is loaded, dark red otherwise.
  GaugePicture paint(int width, int height, int textWidth, int textHeight, bool logoLoaded) const;

 private:
  std::int64_t total_ = 10'000'000;
  double percent_ = 0;
};

}  // namespace pivdor::installer
